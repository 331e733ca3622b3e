// The adaptive resolution's steps: down while frames run over their budget, up again only with
// room, its ladder below each level's scale, and vsync's trials with their growing waits.
#include "platform/gfx/model/AdaptiveScale.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dr {
namespace {

constexpr double kBudget = 1000.0 / 60;

// Feeds `frames` frames of `ms` each; returns the steps seen after each frame.
std::vector<int> feed(AdaptiveScale& a, int frames, double ms, bool vsync = false) {
  std::vector<int> steps;
  for (int i = 0; i < frames; ++i) {
    a.frame(ms, kBudget, vsync);
    steps.push_back(a.step());
  }
  return steps;
}

// Past the frames a change holds off, then enough misses for one step down.
void stepDown(AdaptiveScale& a, bool vsync = false) {
  const int was = a.step();
  for (int i = 0; i < a.tuning().holdFrames + a.tuning().missesToStepDown && a.step() == was; ++i)
    a.frame(3 * kBudget, kBudget, vsync);
}

TEST(AdaptiveScale, theLadderRunsFromTheLevelsScaleToTheFloorThenHalvesTheShadows) {
  struct Case {
    float base;
    std::vector<float> scales;
  };
  const Case cases[] = {
      {0.83f, {0.83f, 0.747f, 0.664f, 0.598f, 0.55f, 0.55f}},
      {1.0f, {1.0f, 0.9f, 0.8f, 0.72f, 0.66f, 0.66f}},
      {0.55f, {0.55f, 0.55f}}, // the low level: only its shadows can go
      {0.4f, {0.4f, 0.4f}},    // below the floor already: never lower
  };
  for (const Case& c : cases) {
    AdaptiveScale a;
    a.setBase(c.base);
    ASSERT_EQ(a.steps(), static_cast<int>(c.scales.size())) << c.base;
    feed(a, 1000, 3 * kBudget); // far over: down to the last rung
    EXPECT_EQ(a.step(), a.steps() - 1) << c.base;
    EXPECT_EQ(a.shadowDivisor(), 2) << c.base;
    AdaptiveScale b;
    b.setBase(c.base);
    for (size_t i = 0; i < c.scales.size(); ++i) {
      EXPECT_NEAR(b.scale(), c.scales[i], 1e-3f) << c.base << " rung " << i;
      EXPECT_EQ(b.shadowDivisor(), i + 1 == c.scales.size() ? 2 : 1) << c.base << " rung " << i;
      stepDown(b);
    }
  }
}

TEST(AdaptiveScale, stepsDownOnlyForMissesInCloseSuccession) {
  AdaptiveScale a;
  a.setBase(0.83f);
  // A hitch every second: never a trend.
  for (int i = 0; i < 600; ++i) a.frame(i % 60 == 0 ? 40 : 10, kBudget, false);
  EXPECT_EQ(a.step(), 0);
  // Three misses a few frames apart: one step, and the count starts again for the next.
  feed(a, 1, 20), feed(a, 3, 10), feed(a, 1, 20), feed(a, 3, 10);
  EXPECT_EQ(a.step(), 0);
  feed(a, 1, 20);
  EXPECT_EQ(a.step(), 1);
  // The first frames at the new scale count no miss; after them, two misses are not yet three.
  feed(a, a.tuning().holdFrames, 40);
  feed(a, 2, 20);
  EXPECT_EQ(a.step(), 1);
}

TEST(AdaptiveScale, stepsUpOnlyWhenTheLargerPictureWouldFit) {
  AdaptiveScale a;
  a.setBase(0.83f);
  stepDown(a), stepDown(a);
  ASSERT_EQ(a.step(), 2);
  // 13 ms frames at 0.664: grown by (0.747 / 0.664)^2 they would take 16.5 ms, past 85 % of the
  // budget, so the scale holds however long they go on.
  feed(a, 2000, 13);
  EXPECT_EQ(a.step(), 2);
  // At 8 ms there is room: once the slow frames have left the recent ones, one rung, then the
  // next after a whole settling time, back to the level's own.
  const std::vector<int> steps = feed(a, 3 * a.tuning().settleFrames, 8);
  const auto first = std::find(steps.begin(), steps.end(), 1) - steps.begin();
  const auto second = std::find(steps.begin(), steps.end(), 0) - steps.begin();
  EXPECT_LT(first, a.tuning().settleFrames);
  EXPECT_EQ(second - first, a.tuning().settleFrames);
  EXPECT_EQ(steps.back(), 0);
}

TEST(AdaptiveScale, underVsyncAFrameAtTheRefreshIsNoMissAndAFailedTrialDoublesTheWait) {
  const int settle = AdaptiveScale::Tuning{}.settleFrames;
  AdaptiveScale a;
  a.setBase(0.83f);
  feed(a, 600, kBudget * 1.1, true); // waiting for the display, not late
  EXPECT_EQ(a.step(), 0);
  feed(a, 3, 2 * kBudget, true); // missed refreshes
  ASSERT_EQ(a.step(), 1);
  const int hold = a.tuning().holdFrames;
  // The time cannot show room, so the step up is a trial after the settling time...
  std::vector<int> steps = feed(a, settle, kBudget, true);
  EXPECT_EQ(steps[settle - 2], 1);
  EXPECT_EQ(steps.back(), 0);
  // ...which fails at once: the next trial waits twice as long.
  feed(a, hold, kBudget, true);
  feed(a, 3, 2 * kBudget, true);
  ASSERT_EQ(a.step(), 1);
  steps = feed(a, 2 * settle, kBudget, true);
  EXPECT_EQ(steps[2 * settle - 2], 1);
  EXPECT_EQ(steps.back(), 0);
  // A step up that holds brings the wait back to the settling time.
  feed(a, 2 * settle + 1, kBudget, true);
  stepDown(a, true);
  ASSERT_EQ(a.step(), 1);
  steps = feed(a, settle, kBudget, true);
  EXPECT_EQ(steps.back(), 0);
}

TEST(AdaptiveScale, aNewLevelStartsAgainButForgottenFramesKeepTheStep) {
  AdaptiveScale a;
  a.setBase(0.83f);
  stepDown(a);
  ASSERT_EQ(a.step(), 1);
  const int hold = a.tuning().holdFrames;
  feed(a, hold, 10);
  feed(a, 2, 30);
  a.forgetFrames(); // a scene load: the misses before it and its own slow frames do not add up
  feed(a, hold, 30);
  feed(a, 2, 30);
  EXPECT_EQ(a.step(), 1);
  feed(a, 1, 30);
  EXPECT_EQ(a.step(), 2);
  a.setBase(0.83f); // the same level: nothing changes
  EXPECT_EQ(a.step(), 2);
  a.setBase(1.0f);
  EXPECT_EQ(a.step(), 0);
  EXPECT_FLOAT_EQ(a.scale(), 1.0f);
  a.frame(100, 0, false); // no budget: ignored
  a.frame(100, 0, false);
  a.frame(100, 0, false);
  EXPECT_EQ(a.step(), 0);
}

} // namespace
} // namespace dr
