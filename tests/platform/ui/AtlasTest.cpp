/*
 * Checks the two shared texture atlases on the CPU side, without drawing anything. The picture
 * tests read the atlas's RGBA pixels inside a picture's uv rectangle and judge the alpha there,
 * first as a share of inked texels, then as a centre of weight. The glyph tests only look up
 * entries by code point and weight, once in the shared atlas and once in one built from a font set
 * whose folder does not exist.
 */
#include "platform/ui/FontSet.hpp"
#include "platform/ui/GlyphAtlas.hpp"
#include "platform/ui/PictureAtlas.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

// Alpha coverage of a picture: the share of its texels with any ink.
float coverage(const PictureAtlas& atlas, const Picture& p) {
  // Uvs are fractions of the atlas, so multiplying by its size gives texel bounds; x1 and y1 are
  // exclusive.
  const int x0 = static_cast<int>(p.uv0.x * atlas.width()), y0 = static_cast<int>(p.uv0.y * atlas.height());
  const int x1 = static_cast<int>(p.uv1.x * atlas.width()), y1 = static_cast<int>(p.uv1.y * atlas.height());
  int inked = 0, total = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++total)
      inked += atlas.pixels()[(static_cast<size_t>(y) * atlas.width() + x) * 4 + 3] > 128;
  // An empty rectangle counts as 0, so a zero-sized white picture would fail the 0.99 check below.
  return total ? static_cast<float>(inked) / total : 0;
}

TEST(PictureAtlas, EveryPictureHasInkAndRoomAroundIt) {
  const PictureAtlas& atlas = PictureAtlas::shared();
  const char* names[] = {"circle",     "ring",      "roundedRect",     "roundedFrame", "bar",        "coin",
                         "gem",        "heart",     "skull",           "lock",         "star",       "arrowLeft",
                         "arrowRight", "arrowUp",   "arrowDown",       "check",        "cross",      "plus",
                         "pause",      "gear",      "shield",          "bolt",         "gunPistols", "gunShotgun",
                         "gunSMG",     "gunSniper", "gunFlamethrower", "gunLauncher"};
  for (const char* n : names) {
    const Picture* p = atlas.find(n);
    // ASSERT rather than EXPECT, because the pointer is dereferenced on the next line.
    ASSERT_NE(p, nullptr) << n;
    const float c = coverage(atlas, *p);
    EXPECT_GT(c, 0.05f) << n << " is (nearly) empty";
    EXPECT_LT(c, 0.98f) << n << " fills its whole cell";
  }
  EXPECT_EQ(atlas.find("nothing"), nullptr);
  EXPECT_GT(coverage(atlas, atlas.white()), 0.99f);
}

TEST(PictureAtlas, ArrowsPointTheirWay) {
  const PictureAtlas& atlas = PictureAtlas::shared();
  // Alpha-weighted mean offset from the cell's middle, in texels. The cell is taken as square,
  // size.x on a side. Offsets use texel indices, so a symmetric shape gives -0.5, not 0: with n =
  // 64 the mean index is 31.5, less 32. The limits of 1 and -1 lie beyond that bias.
  auto inkCentre = [&](const char* name) {
    const Picture& p = *atlas.find(name);
    const int x0 = static_cast<int>(p.uv0.x * atlas.width()), y0 = static_cast<int>(p.uv0.y * atlas.height());
    const int n = static_cast<int>(p.size.x);
    Vec2 sum{0, 0};
    float w = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float a = atlas.pixels()[(static_cast<size_t>(y0 + y) * atlas.width() + x0 + x) * 4 + 3] / 255.0f;
        sum += a * Vec2(x - n / 2.0f, y - n / 2.0f);
        w += a;
      }
    // A blank picture would give 0 / 0, a NaN that fails every comparison below.
    return sum / w;
  };
  // The head holds more ink than the shaft, so the ink's centre leans toward the point.
  EXPECT_GT(inkCentre("arrowRight").x, 1);
  EXPECT_LT(inkCentre("arrowLeft").x, -1);
  // Up is positive, so later pixel rows are higher on the picture.
  EXPECT_GT(inkCentre("arrowUp").y, 1);
  EXPECT_LT(inkCentre("arrowDown").y, -1);
}

TEST(GlyphAtlas, CoversPrintableTextInBothWeights) {
  const GlyphAtlas& atlas = GlyphAtlas::shared();
  for (bool bold : {false, true}) {
    for (uint32_t c = 33; c < 127; ++c) EXPECT_NE(atlas.find(c, bold), nullptr) << c;
    EXPECT_EQ(atlas.find(' ', bold), nullptr) << "blank glyphs have no quad";
    EXPECT_NE(atlas.find(0xE9, bold), nullptr);
  }
  // A code point outside the set shows as '?'.
  EXPECT_EQ(atlas.find(0x4E00, false), atlas.find('?', false));
}

TEST(GlyphAtlas, TheBuiltInFontBuildsAWorkingAtlas) {
  // Declared before the atlas built from it, so it is also destroyed after it.
  auto fonts = FontSet::load("/nonexistent-font-folder");
  GlyphAtlas atlas(*fonts);
  const GlyphAtlasEntry* a = atlas.find('A', false);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->x1, a->x0);
  EXPECT_GT(a->y1, a->y0);
  EXPECT_NE(atlas.find(0xE9, false), nullptr) << "unknown letters fall back to '?'";
}

} // namespace
} // namespace dr
