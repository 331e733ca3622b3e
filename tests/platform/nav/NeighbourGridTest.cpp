// The neighbour grid against a plain search over every item: the same nearest few, in the same
// order, wherever the search starts, for crowds packed, sparse, stacked on one spot and spread
// far enough apart that the grid must coarsen its cells.
#include "platform/nav/NeighbourGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace dr::test {
namespace {

using Found = NeighbourGrid::Found;

std::vector<Found> plainNearest(const std::vector<float>& xs, const std::vector<float>& zs, float x, float z,
                                float range, int max, int self) {
  std::vector<Found> all;
  for (size_t i = 0; i < xs.size(); ++i) {
    const float dx = xs[i] - x, dz = zs[i] - z, d2 = dx * dx + dz * dz;
    if (static_cast<int>(i) != self && d2 <= range * range) all.push_back({static_cast<int>(i), d2});
  }
  std::sort(all.begin(), all.end(), [](const Found& a, const Found& b) {
    return a.distance2 != b.distance2 ? a.distance2 < b.distance2 : a.index < b.index;
  });
  if (all.size() > static_cast<size_t>(max)) all.resize(static_cast<size_t>(max));
  return all;
}

struct Layout {
  const char* what;
  int count;
  float spread; // items lie in a square of this side, units
  float snap;   // positions rounded to this step (0: none), so many share a spot
  float range;
  float cell; // grid cell, units
};

TEST(NeighbourGrid, FindsTheSameNearestAsAPlainSearch) {
  // clang-format off
  const Layout layouts[] = {
      {"packed horde",                  600, 12.0f,   0.0f, 2.5f,   1.0f},
      {"sparse field",                  200, 200.0f,  0.0f, 6.0f,   1.0f},
      {"stacked on a few spots",        300, 4.0f,    1.0f, 3.0f,   1.0f},
      {"far apart: coarser cells",      400, 5000.0f, 0.0f, 900.0f, 50.0f},
  };
  // clang-format on
  std::mt19937 rng(11);
  for (const Layout& l : layouts) {
    std::uniform_real_distribution<float> at(-l.spread / 2, l.spread / 2);
    std::vector<float> xs(static_cast<size_t>(l.count)), zs(xs.size());
    for (size_t i = 0; i < xs.size(); ++i) {
      xs[i] = at(rng);
      zs[i] = at(rng);
      if (l.snap > 0) {
        xs[i] = std::round(xs[i] / l.snap) * l.snap;
        zs[i] = std::round(zs[i] / l.snap) * l.snap;
      }
    }
    NeighbourGrid grid;
    grid.build(xs.data(), zs.data(), l.count, l.cell);
    for (int self = 0; self < l.count; self += 7) {
      const auto expected =
          plainNearest(xs, zs, xs[static_cast<size_t>(self)], zs[static_cast<size_t>(self)], l.range, 6, self);
      for (float hint : {0.0f, 0.2f, 1.5f, 50.0f}) {
        Found out[6];
        const int n = grid.nearest(xs[static_cast<size_t>(self)], zs[static_cast<size_t>(self)], l.range, hint, 6, out,
                                   [&](int i) { return i != self; });
        ASSERT_EQ(n, static_cast<int>(expected.size())) << l.what << ", item " << self << ", hint " << hint;
        for (int j = 0; j < n; ++j)
          EXPECT_EQ(out[j].index, expected[static_cast<size_t>(j)].index)
              << l.what << ", item " << self << ", hint " << hint << ", neighbour " << j;
      }
    }
  }
}

TEST(NeighbourGrid, TheFilterDecidesWhoCountsAndNothingIsFoundInAnEmptyGrid) {
  const std::vector<float> xs = {0, 0.1f, 0.2f, 0.3f, 0.4f, 5.0f}, zs(xs.size(), 0.0f);
  NeighbourGrid grid;
  grid.build(xs.data(), zs.data(), static_cast<int>(xs.size()), 1.0f);
  Found out[3];
  // Odd items only: the nearest odd ones, though even ones stand nearer.
  const int n = grid.nearest(0, 0, 10.0f, 0, 3, out, [](int i) { return i % 2 == 1; });
  ASSERT_EQ(n, 3);
  EXPECT_EQ(out[0].index, 1);
  EXPECT_EQ(out[1].index, 3);
  EXPECT_EQ(out[2].index, 5);
  EXPECT_EQ(grid.nearest(0, 0, 10.0f, 0, 0, out, [](int) { return true; }), 0);

  // From outside the items' bounds: the border cells are searched, so the far side is still found.
  const int far = grid.nearest(-40.0f, 3.0f, 100.0f, 0, 2, out, [](int) { return true; });
  ASSERT_EQ(far, 2);
  EXPECT_EQ(out[0].index, 0);
  EXPECT_EQ(out[1].index, 1);
  EXPECT_EQ(grid.nearest(45.0f, 0, 100.0f, 0, 1, out, [](int) { return true; }), 1);
  EXPECT_EQ(out[0].index, 5);

  grid.build(nullptr, nullptr, 0, 1.0f);
  EXPECT_EQ(grid.nearest(0, 0, 10.0f, 0, 3, out, [](int) { return true; }), 0);
}

} // namespace
} // namespace dr::test
