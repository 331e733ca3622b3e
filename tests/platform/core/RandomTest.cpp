// The game's one random source: both ends of a real range, the integer rule, seeding.
#include "platform/core/Random.hpp"

#include <gtest/gtest.h>

#include <set>

namespace dr::test {
namespace {

TEST(Random, IntegerRangeIncludesBothEndsAndNothingOutside) {
  Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.rangeInclusive(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 7);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(r.rangeInclusive(5, 5), 5);
}

TEST(Random, ExclusiveRangeAndIndexNeverReachTheTop) {
  Random r(7);
  for (int i = 0; i < 20000; ++i) {
    const int v = r.rangeExclusive(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ASSERT_LT(r.index(1), 1);
  }
  EXPECT_EQ(r.rangeExclusive(4, 4), 4) << "an empty range gives its lower end";
}

TEST(Random, RealRangeIncludesBothEnds) {
  // value() draws from a grid that holds 0 and 1 exactly, so range(a, b) can return a and b.
  Random r(1);
  bool low = false, high = false;
  for (int i = 0; i < 40'000'000 && !(low && high); ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    low |= v == 0.0f;
    high |= v == 1.0f;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
  for (int i = 0; i < 1000; ++i) {
    const float v = r.range(-2.5f, 2.5f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 2.5f);
  }
}

TEST(Random, ChanceAndSeeding) {
  Random r(9);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) hits += r.chance(0.25f);
  EXPECT_NEAR(hits, 2500, 200);
  EXPECT_FALSE(r.chance(0));
  EXPECT_TRUE(r.chance(1));
  Random a(123), b(123), c(124);
  for (int i = 0; i < 100; ++i) {
    const auto x = a.nextU64();
    EXPECT_EQ(x, b.nextU64());
    EXPECT_NE(x, c.nextU64());
  }
}

} // namespace
} // namespace dr::test
