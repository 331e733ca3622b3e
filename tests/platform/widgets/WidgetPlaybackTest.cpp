// Widget playback: event and complete callbacks, loops, callbacks that change the tracks, the
// empty animation, track layering and time scales.
#include "WidgetFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dr::test {
namespace {

struct Call {
  std::string what; // event name, or "complete"
  int track;
  float trackTime;
};

struct Log {
  std::vector<Call> calls;
  void attach(AnimationState& state) {
    state.onEvent([this](TrackEntry& e, const WidgetEvent& ev) {
      calls.push_back({ev.name, e.trackIndex(), e.trackTime});
    });
    state.onComplete([this](TrackEntry& e) { calls.push_back({"complete", e.trackIndex(), e.trackTime}); });
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.what);
    return out;
  }
};

// ---- Events and completes ----------------------------------------------------------------------

struct SpeedCase {
  float timeScale;
  float frame;
};

class EventTiming : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(EventTiming, EventsFireOnceInTheFrameThatPassesThem) {
  const auto [timeScale, frame] = GetParam();
  WidgetScene s;
  Log log;
  log.attach(s.state());
  std::vector<const WidgetEvent*> seen;
  s.state().onEvent([&](TrackEntry&, const WidgetEvent& ev) { seen.push_back(&ev); });
  auto e = s.state().setAnimation(0, "show", false);
  e->timeScale = timeScale;
  s.frames(static_cast<int>(3.0f / frame + 0.5f), frame);

  ASSERT_EQ(log.names(), (std::vector<std::string>{"reward", "menu", "end", "complete"}));
  const float times[] = {0.2f, 0.5f, 1.0f, 1.0f};
  const float step = frame * timeScale;
  for (size_t i = 0; i < log.calls.size(); ++i) {
    EXPECT_GE(log.calls[i].trackTime + 1e-5f, times[i]) << log.calls[i].what;
    EXPECT_LT(log.calls[i].trackTime - step, times[i] + 1e-5f) << log.calls[i].what;
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1]->intValue, 7); // the event's values reach the callback
  EXPECT_EQ(seen[1]->floatValue, 0.5f);
  EXPECT_EQ(seen[1]->stringValue, "x");
  EXPECT_TRUE(e->isComplete());
  EXPECT_EQ(s.part("panel").position, Vec2(100, 0)); // holds the last frame
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndFrames, EventTiming,
                         ::testing::Values(SpeedCase{0.5f, 1 / 60.0f}, SpeedCase{1, 1 / 60.0f}, SpeedCase{4, 1 / 60.0f},
                                           SpeedCase{0.5f, 1 / 3.0f}, SpeedCase{1, 1 / 3.0f}, SpeedCase{4, 1 / 3.0f}));

TEST(Loops, EveryLoopOfALongFrameFiresItsEventAndItsComplete) {
  WidgetScene s;
  Log log;
  log.attach(s.state());
  auto e = s.state().setAnimation(0, "tick", true);
  e->timeScale = 4;
  s.frames(1, 1 / 3.0f); // 1.33 s of a 0.1 s loop
  std::vector<std::string> expect;
  for (int i = 0; i < 13; ++i) { // events at 0.05 ... 1.25, loop ends at 0.1 ... 1.3
    expect.push_back("t");
    expect.push_back("complete");
  }
  EXPECT_EQ(log.names(), expect);
  EXPECT_FALSE(e->isComplete()); // a looping entry never ends
}

TEST(Completes, OnlyPlaybackCompletesAnEntry) {
  WidgetScene s;
  Log log;
  log.attach(s.state());
  auto bar = s.state().setAnimation(1, "red", false); // a frozen gauge set to full
  bar->timeScale = 0;
  bar->trackTime = 3.3333333f;
  s.frames(10);
  EXPECT_TRUE(log.calls.empty());
  bar->trackTime = 3; // a jump does not fire the events it skips either
  bar->timeScale = 1;
  s.frames(30);
  EXPECT_EQ(log.names(), (std::vector<std::string>{"complete"}));
  EXPECT_EQ(log.calls[0].track, 1);
}

TEST(Completes, AHandlerMayHideTheWidget) {
  // The challenge pop-up: hide the widget once its track-0 animation completes.
  WidgetScene s;
  s.state().onComplete(
      [&](TrackEntry& e) {
        if (e.trackIndex() == 0) s.object.setActive(false);
      },
      &s.widget);
  auto bar = s.state().setAnimation(1, "red", false);
  bar->timeScale = 0;
  bar->trackTime = 3.3333333f;
  s.state().setAnimation(0, "show", false);
  s.frames(59);
  EXPECT_TRUE(s.object.activeSelf());
  s.frames(2);
  EXPECT_FALSE(s.object.activeSelf());
  s.object.setActive(true); // shown again: plays from where it was told to
  s.state().setAnimation(0, "show", false);
  s.frames(61);
  EXPECT_FALSE(s.object.activeSelf());
}

TEST(Callbacks, OwnedByARemovedComponentAreDropped) {
  WidgetScene s;
  auto& owner = s.world.createObject("listener");
  auto& probe = owner.addComponent<Widget>(); // any component will do as an owner
  int calls = 0;
  s.state().onEvent([&](TrackEntry&, const WidgetEvent&) { ++calls; }, &probe);
  s.state().setAnimation(0, "show", false);
  s.frames(15); // "reward" at 0.2
  EXPECT_EQ(calls, 1);
  s.world.remove(owner);
  s.frames(60);
  EXPECT_EQ(calls, 1);
}

TEST(Callbacks, AnEventHandlerMayReplaceItsOwnTrack) {
  // The day bar: the "Start" event swaps the track to the frozen fill. The replaced entry fires
  // nothing more, not even an event the same frame had already passed.
  WidgetScene s;
  Log log;
  log.attach(s.state());
  TrackEntryPtr fill;
  s.state().onEvent([&](TrackEntry&, const WidgetEvent& ev) {
    if (ev.name != "Start") return;
    fill = s.state().setAnimation(0, "red", false);
    fill->timeScale = 0;
    fill->trackTime = 0;
  });
  s.state().setAnimation(0, "Start", false);
  s.frames(1, 1 / 3.0f); // passes both 0.3 and 0.32 in one frame
  ASSERT_TRUE(fill);
  EXPECT_EQ(s.state().getCurrent(0), fill);
  EXPECT_EQ(s.part("bar").fill, 0);
  s.frames(30);
  EXPECT_EQ(log.names(), (std::vector<std::string>{"Start"}));
}

// ---- Tracks ------------------------------------------------------------------------------------

TEST(Tracks, HigherTracksOverrideOnlyWhatTheyKey) {
  WidgetScene s;
  s.state().setAnimation(0, "show", false);
  s.state().setAnimation(1, "over", false);
  s.frames(30);
  EXPECT_NEAR(s.part("panel").position.x, 50, 1);
  EXPECT_EQ(s.part("panel").color, (Color{1, 0, 0, 1}));
  s.state().clearTrack(1);
  s.frames(1);
  EXPECT_NEAR(s.part("panel").color.a, 0.52f, 0.02f); // track 0's fade shows again
  s.state().clearTracks();
  s.frames(1);
  EXPECT_EQ(s.part("panel").position, Vec2(0, 0)); // the setup pose
  EXPECT_EQ(s.part("bar").fill, 0.5f);
}

TEST(Tracks, EmptyAnimationClearsAtOnceOrFadesToTheSetupPose) {
  WidgetScene s;
  s.state().setAnimation(0, "show", false);
  s.frames(61);
  ASSERT_EQ(s.part("panel").position, Vec2(100, 0));

  s.state().setEmptyAnimation(0, 0.5f);
  s.frames(15); // halfway through the fade
  EXPECT_NEAR(s.part("panel").position.x, 50, 1);
  s.frames(16);
  EXPECT_EQ(s.part("panel").position, Vec2(0, 0));
  EXPECT_EQ(s.state().getCurrent(0), nullptr);

  Log log;
  log.attach(s.state());
  s.state().setAnimation(0, "show", false);
  s.frames(6);
  s.state().setEmptyAnimation(0, 0); // at once
  EXPECT_EQ(s.state().getCurrent(0), nullptr);
  s.frames(1);
  EXPECT_EQ(s.part("panel").position, Vec2(0, 0));
  s.frames(60);
  EXPECT_TRUE(log.calls.empty()); // the emptied animation fires nothing more
}

TEST(Tracks, ReplacingFadesOverTheMixDuration) {
  WidgetScene s(testWidgetData(0.2f));
  auto first = s.state().setAnimation(0, "show", false);
  EXPECT_EQ(first->mixDuration, 0.2f);
  s.frames(60);
  s.state().setAnimation(0, "Start", false); // panel goes from (100, 0) toward (0, -50)...
  s.frames(6);                               // ...and is halfway after 0.1 s
  EXPECT_NEAR(s.part("panel").position.x, 50, 1);
  s.frames(12);
  EXPECT_NEAR(s.part("panel").position.x, 0, 1e-4f);
}

TEST(Tracks, QueuedAnimationFollowsTheCurrentOne) {
  WidgetScene s;
  Log log;
  log.attach(s.state());
  s.state().setAnimation(0, "tick", false);
  auto next = s.state().addAnimation(0, "show", false);
  ASSERT_TRUE(next);
  EXPECT_NE(s.state().getCurrent(0), next);
  s.frames(7); // tick (0.1 s) completes, show takes over
  EXPECT_EQ(s.state().getCurrent(0), next);
  s.frames(70);
  EXPECT_EQ(log.names(), (std::vector<std::string>{"t", "complete", "reward", "menu", "end", "complete"}));
}

TEST(Tracks, UnknownAnimationLeavesTheTrackAlone) {
  WidgetScene s;
  auto e = s.state().setAnimation(0, "show", false);
  EXPECT_EQ(s.state().setAnimation(0, "missing", false), nullptr);
  EXPECT_EQ(s.state().getCurrent(0), e);
}

// ---- Time --------------------------------------------------------------------------------------

TEST(Time, GameTimeScaleZeroFreezesUnlessTheWidgetRunsOnRealTime) {
  WidgetScene s;
  auto& panel = s.world.createObject("pause panel").addComponent<Widget>(testWidgetData());
  panel.useUnscaledTime = true;
  auto frozen = s.state().setAnimation(0, "show", false);
  auto open = panel.state().setAnimation(0, "show", false);
  s.world.time().timeScale = 0;
  s.frames(30);
  EXPECT_EQ(frozen->trackTime, 0);
  EXPECT_NEAR(open->trackTime, 0.5f, 1e-4f);
  EXPECT_NEAR(panel.part("panel")->position.x, 50, 0.1f);
}

TEST(Time, WidgetTimeScaleMultipliesEveryTrack) {
  WidgetScene s;
  auto a = s.state().setAnimation(0, "show", false);
  auto b = s.state().setAnimation(1, "tick", true);
  s.widget.timeScale = 0;
  s.frames(10);
  EXPECT_EQ(a->trackTime, 0);
  s.widget.timeScale = 2;
  b->timeScale = 0.5f;
  s.frames(30);
  EXPECT_NEAR(a->trackTime, 1, 1e-4f);
  EXPECT_NEAR(b->trackTime, 0.5f, 1e-4f);
}

// ---- Definitions -------------------------------------------------------------------------------

TEST(WidgetDataCheck, NamesTheBadEntry) {
  WidgetData d;
  d.parts = {{"icon"}};
  WidgetAnimation a{"glow"};
  a.color("halo", 0, {1, 1, 1, 1});
  d.animations = {a};
  const std::string err = d.build();
  EXPECT_NE(err.find("\"halo\""), std::string::npos) << err;
  EXPECT_NE(err.find("\"glow\""), std::string::npos) << err;
  EXPECT_FALSE(d.built());

  WidgetData ok;
  ok.parts = {{"icon"}};
  WidgetAnimation b{"blink"};
  b.attachment("icon", 0.2f, 3).attachment("icon", 0, 1).event(0.5f, "done");
  ok.animations = {b};
  EXPECT_EQ(ok.build(), "");
  EXPECT_FLOAT_EQ(ok.animations[0].duration, 0.5f);         // covers its keys and events
  EXPECT_EQ(ok.animations[0].timelines[0].keys[0].time, 0); // keys sorted
}

} // namespace
} // namespace dr::test
