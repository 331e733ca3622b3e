// The broadphase must find exactly the pairs a brute-force check finds.
#include "platform/physics/BroadphaseGrid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace dr::test {
namespace {

std::vector<BroadphaseGrid::Pair> bruteForce(const std::vector<Aabb>& boxes) {
  std::vector<BroadphaseGrid::Pair> out;
  for (uint32_t i = 0; i < boxes.size(); ++i)
    for (uint32_t j = i + 1; j < boxes.size(); ++j)
      if (boxes[i].overlaps(boxes[j])) out.emplace_back(i, j);
  return out;
}

std::vector<BroadphaseGrid::Pair> sorted(std::vector<BroadphaseGrid::Pair> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(BroadphaseGrid, FindsExactlyTheOverlappingPairs) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-30, 30), size(0.1f, 1.5f);
  std::vector<Aabb> boxes;
  for (int i = 0; i < 400; ++i) {
    Vec3 c(pos(rng), pos(rng) * 0.05f, pos(rng)), h(size(rng), size(rng), size(rng));
    boxes.push_back({c - h, c + h});
  }
  // Long beams along each axis, two boxes too big for the grid (overlapping each other), one
  // with broken bounds, a box touching another face to face and two sharing a corner cell.
  boxes.push_back({{-25, 0, 0}, {25, 0.2f, 0.2f}});
  boxes.push_back({{3, 0, -25}, {3.2f, 0.2f, 25}});
  boxes.push_back({{-30, -1, -30}, {30, 0.01f, 30}});
  boxes.push_back({{-10, -5, -10}, {40, -0.5f, 40}});
  boxes.push_back({{NAN, 0, 0}, {1, 1, 1}});
  boxes.push_back({{100, 0, 0}, {101, 1, 1}});
  boxes.push_back({{101, 0, 0}, {102, 1, 1}});
  boxes.push_back({{100, 0, 5}, {100.5f, 1, 6}});

  BroadphaseGrid sap;
  std::vector<BroadphaseGrid::Pair> pairs;
  sap.findPairs(boxes, pairs);
  for (auto& [a, b] : pairs) ASSERT_LT(a, b);
  EXPECT_EQ(sorted(pairs), bruteForce(boxes));

  // Run again with the same input: same pairs in the same order (the reused buffers carry no state).
  std::vector<BroadphaseGrid::Pair> again;
  sap.findPairs(boxes, again);
  EXPECT_EQ(again, pairs);
}

// Groups that do not meet are never paired, however densely they pack; the rest are found as by
// brute force. Group 0 does not meet itself (a crowd), 1 meets 0 and itself, 2 meets everything.
TEST(BroadphaseGrid, PairsOnlyGroupsThatMeet) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-6, 6), size(0.2f, 1.0f);
  std::vector<Aabb> boxes;
  std::vector<uint8_t> groups;
  for (int i = 0; i < 300; ++i) {
    Vec3 c(pos(rng), 0, pos(rng)), h(size(rng), 1, size(rng));
    boxes.push_back({c - h, c + h});
    groups.push_back(static_cast<uint8_t>(i % 7 == 0 ? 1 : i % 11 == 0 ? 2 : 0));
  }
  boxes.push_back({{-50, -1, -50}, {50, 1, 50}}); // too big for the grid: compared directly
  groups.push_back(1);
  BroadphaseGrid::Meets meets{};
  meets[0] = 0b110;
  meets[1] = 0b111;
  meets[2] = 0b111;

  std::vector<BroadphaseGrid::Pair> expected;
  for (auto [a, b] : bruteForce(boxes))
    if ((meets[groups[a]] >> groups[b]) & 1) expected.emplace_back(a, b);
  ASSERT_GT(expected.size(), 100u);

  BroadphaseGrid grid;
  std::vector<BroadphaseGrid::Pair> pairs;
  grid.findPairs(boxes, groups, meets, pairs);
  EXPECT_EQ(sorted(pairs), expected);
}

TEST(BroadphaseGrid, FewerThanTwoBoxesGiveNoPairs) {
  BroadphaseGrid sap;
  std::vector<BroadphaseGrid::Pair> pairs{{0, 1}};
  sap.findPairs({}, pairs);
  EXPECT_TRUE(pairs.empty());
  sap.findPairs({Aabb{{0, 0, 0}, {1, 1, 1}}}, pairs);
  EXPECT_TRUE(pairs.empty());
}

} // namespace
} // namespace dr::test
