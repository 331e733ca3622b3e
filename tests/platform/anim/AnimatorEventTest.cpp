// Clip events: exact timing whatever the frame length and playback speed, once per loop, and
// the operations they reach on the animator's object.
#include "AnimFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace dr::test {
namespace {

// One looping state whose clip (length 1 s) calls "A" at 0.25 s and "B" at 0.75 s, played at
// the speed of the float parameter "rate".
std::shared_ptr<const AnimatorController> loopingController(float length = 1) {
  AnimatorController c;
  c.parameters = {{"rate", AnimatorParameterType::Float, 1}};
  c.clips = {clip("cycle", length, true, {{0.25f * length, "A"}, {0.75f * length, "B"}})};
  AnimatorState s{"Cycle", "cycle"};
  s.speedParameter = "rate";
  c.layers = {{"Base", 1, "Cycle", {s}}};
  return AnimatorController::make(std::move(c));
}

struct EventCase {
  float rate;
  float frame; // seconds per frame; 1/3 is the longest frame the world allows
};

class EventTiming : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventTiming, EachLoopFiresItsEventsOnceInOrder) {
  const auto [rate, frame] = GetParam();
  AnimScene s(loopingController(), {"A", "B"});
  s.animator.setFloat("rate", rate);
  const float seconds = 3.0f;
  s.run(seconds, frame);

  // Clip time covered: seconds * rate. Event instants are n + 0.25 and n + 0.75.
  const double covered = seconds * rate;
  const int expectA = static_cast<int>(std::floor(covered - 0.25)) + 1;
  const int expectB = static_cast<int>(std::floor(covered - 0.75)) + 1;
  EXPECT_EQ(s.recorder.count("A"), expectA);
  EXPECT_EQ(s.recorder.count("B"), expectB);
  const auto names = s.recorder.names();
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], i % 2 == 0 ? "A" : "B") << "call " << i;
  // Each call happens in the frame in which its instant was passed, never earlier.
  for (size_t i = 0; i < s.recorder.calls.size(); ++i) {
    const double instant = (static_cast<double>(i / 2) + (i % 2 == 0 ? 0.25 : 0.75)) / rate;
    const double at = s.recorder.calls[i].second;
    EXPECT_GE(at + 1e-4, instant) << "call " << i;
    EXPECT_LT(at, instant + frame + 1e-4) << "call " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndFrames, EventTiming,
                         ::testing::Values(EventCase{0.5f, 1 / 60.0f}, EventCase{1, 1 / 60.0f}, EventCase{4, 1 / 60.0f},
                                           EventCase{0.5f, 1 / 3.0f}, EventCase{1, 1 / 3.0f}, EventCase{4, 1 / 3.0f},
                                           EventCase{1, 0.25f}, EventCase{4, 0.1f}));

TEST(ClipEvents, SeveralLoopsInOneFrameFireEveryLoop) {
  // A 0.1 s clip played at speed 4 over one 1/3 s frame covers 13.3 loops.
  AnimScene s(loopingController(0.1f), {"A", "B"});
  s.animator.setFloat("rate", 4);
  s.frames(1, 1 / 3.0f);
  EXPECT_EQ(s.recorder.count("A"), 14); // 0.025, 0.125 ... 1.325 of 1.333
  EXPECT_EQ(s.recorder.count("B"), 13);
  const auto names = s.recorder.names();
  for (size_t i = 0; i < names.size(); ++i) ASSERT_EQ(names[i], i % 2 == 0 ? "A" : "B") << "call " << i;
}

TEST(ClipEvents, EventAtTheStartFiresOnEntryAndAtEachLoop) {
  AnimatorController c;
  c.clips = {clip("cycle", 0.5f, true, {{0, "Start"}, {0.5f, "End"}})};
  c.layers = {{"Base", 1, "", {{"Cycle", "cycle"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {"Start", "End"});
  s.frames(1, 0.125f);
  EXPECT_EQ(s.recorder.names(), (std::vector<std::string>{"Start"}));
  s.frames(7, 0.125f); // to 1.0 s: loops end at 0.5 and 1.0, and the next ones start there
  EXPECT_EQ(s.recorder.names(), (std::vector<std::string>{"Start", "End", "Start", "End", "Start"}));
}

TEST(ClipEvents, NonLoopingClipFiresOnceEvenWhenAFrameOverrunsItsEnd) {
  AnimatorController c;
  c.clips = {clip("emerge", 0.5f, false, {{0.2f, "Rise"}, {0.5f, "ShowEnd"}})};
  c.layers = {{"Base", 1, "", {{"Emerge", "emerge"}}}};
  AnimScene s(AnimatorController::make(std::move(c)), {"Rise", "ShowEnd"});
  s.frames(1, 1 / 3.0f);
  EXPECT_EQ(s.recorder.names(), (std::vector<std::string>{"Rise"}));
  s.frames(1, 1 / 3.0f); // past the end in one frame
  s.frames(10, 1 / 3.0f);
  EXPECT_EQ(s.recorder.names(), (std::vector<std::string>{"Rise", "ShowEnd"}));
}

TEST(ClipEvents, ReachEveryComponentWithTheOperationAndStopWhenTheObjectTurnsOff) {
  AnimScene s(loopingController(0.1f), {"A", "B"});
  auto& second = s.object.addComponent<Recorder>(std::vector<std::string>{"A"});
  s.recorder.onCall = [&](const std::string& op) {
    if (op == "B") s.object.setActive(false); // e.g. an event that hides the character
  };
  s.frames(1, 1 / 3.0f); // would cover 3.3 loops
  EXPECT_EQ(s.recorder.names(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(second.count("A"), 1);
}

TEST(ClipEvents, TimeScaleZeroFreezesAndUnscaledAnimatorsKeepPlaying) {
  AnimScene s(loopingController(), {"A", "B"});
  auto& menu = s.world.createObject("pause menu");
  auto& rec = menu.addComponent<Recorder>(std::vector<std::string>{"A", "B"});
  auto& unscaled = menu.addComponent<Animator>(loopingController());
  unscaled.useUnscaledTime = true;

  s.world.time().timeScale = 0;
  s.frames(120);
  EXPECT_TRUE(s.recorder.calls.empty());
  EXPECT_FLOAT_EQ(s.animator.normalizedTime(), 0);
  EXPECT_EQ(rec.count("A"), 2);
  EXPECT_EQ(rec.count("B"), 2);

  s.world.time().timeScale = 0.5f; // slow motion plays at half speed
  s.frames(60);
  EXPECT_NEAR(s.animator.normalizedTime(), 0.5f, 1e-3);
  EXPECT_EQ(s.recorder.names(), (std::vector<std::string>{"A"}));
}

} // namespace
} // namespace dr::test
