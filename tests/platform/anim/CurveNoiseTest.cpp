// Animation curves (cubic Hermite through keys, clamped outside) and 2D Perlin noise.
#include "platform/anim/AnimationCurve.hpp"
#include "platform/anim/PerlinNoise.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dr::test {
namespace {

TEST(AnimationCurve, PassesThroughKeysAndHoldsOutside) {
  AnimationCurve c({{1, 5, 0, 0}, {0, 0, 0, 2}, {2, 1, -1, 0}}); // unsorted on purpose
  EXPECT_FLOAT_EQ(c.evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.evaluate(1), 5);
  EXPECT_FLOAT_EQ(c.evaluate(2), 1);
  EXPECT_FLOAT_EQ(c.evaluate(-3), 0);
  EXPECT_FLOAT_EQ(c.evaluate(9), 1);
  EXPECT_FLOAT_EQ(AnimationCurve().evaluate(0.5f), 0);
}

TEST(AnimationCurve, TangentsShapeTheSegment) {
  // Matching slopes make the Hermite segment the straight line.
  const AnimationCurve line = AnimationCurve::linear(0, 0, 2, 4);
  for (float t : {0.25f, 0.5f, 1.0f, 1.7f}) EXPECT_NEAR(line.evaluate(t), 2 * t, 1e-5f);
  // Flat ends: symmetric smooth step, slow at the ends, fast in the middle.
  const AnimationCurve ease = AnimationCurve::easeInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(ease.evaluate(0.1f), 0.028f, 1e-4f); // 3t^2 - 2t^3
  EXPECT_NEAR(ease.evaluate(0.9f), 1 - 0.028f, 1e-4f);
  // The slope leaving a key is what the key says: numeric derivative at the start.
  const AnimationCurve kick({{0, 0, 0, 3}, {1, 0, 0, 0}});
  EXPECT_NEAR((kick.evaluate(1e-3f) - kick.evaluate(0)) / 1e-3f, 3, 0.01f);
  EXPECT_FLOAT_EQ(AnimationCurve::constant(0, 1, 0.7f).evaluate(0.4f), 0.7f);
}

TEST(AnimationCurve, AddedKeysKeepTimeOrder) {
  AnimationCurve c;
  c.addKey({1, 10, 0, 0});
  c.addKey({0, 0, 0, 0});
  c.addKey({0.5f, 5, 10, 10});
  ASSERT_EQ(c.keys().size(), 3u);
  EXPECT_EQ(c.keys()[1].time, 0.5f);
  EXPECT_NEAR(c.evaluate(0.5f), 5, 1e-6f);
}

TEST(PerlinNoise, StaysInUnitRangeAndUsesMostOfIt) {
  float lo = 1, hi = 0;
  for (int i = -300; i < 300; ++i)
    for (int j = -20; j < 20; ++j) {
      const float v = perlinNoise(i * 0.173f + 32, j * 0.311f);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  EXPECT_LT(lo, 0.2f);
  EXPECT_GT(hi, 0.8f);
}

TEST(PerlinNoise, IsRepeatableSmoothAndHalfOnTheGrid) {
  EXPECT_EQ(perlinNoise(12.34f, 1), perlinNoise(12.34f, 1));
  EXPECT_FLOAT_EQ(perlinNoise(7, 3), 0.5f);
  EXPECT_FLOAT_EQ(perlinNoise(-7, 0), 0.5f);
  float worst = 0;
  for (int i = 0; i < 2000; ++i) {
    const float x = 32 + i * 0.01f;
    worst = std::max(worst, std::fabs(perlinNoise(x + 0.001f, 1) - perlinNoise(x, 1)));
  }
  EXPECT_LT(worst, 0.01f);
  // Rows 0, 1 and 2 (the three axes of a shake) are not the same signal.
  EXPECT_NE(perlinNoise(32.5f, 0), perlinNoise(32.5f, 1));
  EXPECT_NE(perlinNoise(32.5f, 1), perlinNoise(32.5f, 2));
}

} // namespace
} // namespace dr::test
