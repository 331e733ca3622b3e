// The game's icon at the installed sizes: the shape of the tile, the hand on it, and the SVG twin.
#include "app/IconPainter.hpp"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

struct Px {
  int r, g, b, a;
};
Px at(const dr::Pixels& p, float u, float v) {
  const int x = static_cast<int>(u * p.width), y = static_cast<int>(v * p.height);
  const uint8_t* d = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return {d[0], d[1], d[2], d[3]};
}

TEST(IconPainterTest, everySizeShowsThePaleHandOnItsDarkTileWithClearCorners) {
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    SCOPED_TRACE(size);
    const dr::Pixels p = icon::paint(size);
    ASSERT_EQ(p.width, size);
    ASSERT_EQ(p.height, size);
    ASSERT_EQ(p.rgba.size(), static_cast<size_t>(size) * size * 4);
    EXPECT_EQ(at(p, 0.0f, 0.0f).a, 0); // outside the rounded tile
    EXPECT_EQ(at(p, 0.99f, 0.99f).a, 0);
    const Px palm = at(p, 0.5f, 0.55f);
    EXPECT_EQ(palm.a, 255);
    EXPECT_GT(palm.g, 150); // pale green
    EXPECT_GT(palm.g, palm.b + 30);
    const Px sky = at(p, 0.5f, 0.12f - 0.5f / size); // above the fingers: the blue-black tile
    EXPECT_EQ(sky.a, 255);
    EXPECT_LT(sky.r + sky.g + sky.b, 160);
    EXPECT_GE(sky.b, sky.r);
    const Px glow = at(p, 0.2f, 0.8f); // beside the wrist, above the ground: red-orange
    EXPECT_GT(glow.r, glow.b + 40);
  }
}

TEST(IconPainterTest, theSvgDrawsTheSameStrokesTwiceOverTheTile) {
  const std::string svg = icon::svg();
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 512 512\""), std::string::npos);
  int lines = 0;
  for (size_t at = svg.find("<line "); at != std::string::npos; at = svg.find("<line ", at + 1)) ++lines;
  // The ground, then the hand's outline and its fill: one stroke per shape each time.
  EXPECT_EQ(lines % 2, 1);
  EXPECT_GE(lines, 11);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

} // namespace
} // namespace app
