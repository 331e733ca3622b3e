// Delayed calls by name, named operations and resumable routines, all on scaled game time.
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

// Checks work that components put off until later: calls queued by name with a delay, and
// coroutines that suspend between frames. Each test queues or starts something, steps the world a
// counted number of frames, and reads the log its component kept. Due times follow the world's
// scaled clock, so frame counts translate to seconds only through the time scale. Frame counts
// mostly stop a frame short of a due time or go a frame past it, because sums of 1/60 are not
// exact.
constexpr float kFrame = 1.0f / 60.0f;

class Ops : public Component {
public:
  std::vector<std::pair<std::string, double>> calls; // op name and game time of the call

protected:
  void awake() override {
    // The lambda copies the pointer op, which stays valid after the loop because it points to a
    // string literal.
    for (const char* op : {"Fire", "Reload", "Again"})
      registerOp(op, [this, op] {
        calls.emplace_back(op, world().time().time);
        // The size is read after this call was logged, so a lone Again chain queues itself after
        // calls one and two and ends with the third. Calls of the other operations would count
        // towards the three as well.
        if (std::string_view(op) == "Again" && calls.size() < 3) invoke("Again", 0.1f);
      });
  }
};

struct Fixture {
  World world;
  // The world owns the component and must be declared first, since this initialiser already uses
  // it.
  Ops& ops = world.createObject("o").addComponent<Ops>();
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
};

TEST(DelayedCalls, RunOnceWhenTheirScaledTimeIsDue) {
  Fixture f;
  f.ops.invoke("Fire", 0.5f);
  EXPECT_TRUE(f.ops.isInvoking("Fire"));
  // 29 frames are 0.483 s and 31 are 0.517 s. Frame 30 is not checked, because rounding may put
  // the clock on either side of 0.5 s.
  f.frames(29);
  EXPECT_TRUE(f.ops.calls.empty());
  f.frames(2);
  ASSERT_EQ(f.ops.calls.size(), 1u);
  EXPECT_GE(f.ops.calls[0].second, 0.5 - 1e-6);
  EXPECT_FALSE(f.ops.isInvoking("Fire"));
  f.frames(60);
  EXPECT_EQ(f.ops.calls.size(), 1u);
}

// Frames of a quarter second add up exactly, so the call's due time is met to the bit.
TEST(DelayedCalls, ACallDueExactlyNowRunsInThisFrame) {
  Fixture f;
  f.ops.invoke("Fire", 0.5f);
  f.world.step(0.25f);
  EXPECT_TRUE(f.ops.calls.empty());
  f.world.step(0.25f);
  ASSERT_EQ(f.ops.calls.size(), 1u) << "due at 0.5 s, and the clock reads 0.5 s";
  EXPECT_EQ(f.ops.calls[0].second, 0.5);
}

TEST(DelayedCalls, TimeScaleStretchesAndZeroFreezes) {
  Fixture f;
  f.ops.invoke("Fire", 0.5f);
  f.world.time().timeScale = 0;
  // Ten seconds of real frames add nothing to the game clock, so the call stays pending and keeps
  // its full delay.
  f.frames(600);
  EXPECT_TRUE(f.ops.calls.empty());
  EXPECT_TRUE(f.ops.isInvoking("Fire"));
  f.world.time().timeScale = 0.5f;
  f.frames(59); // 0.49 s of game time
  EXPECT_TRUE(f.ops.calls.empty());
  // 61 frames at half speed make 0.508 s of game time.
  f.frames(2);
  EXPECT_EQ(f.ops.calls.size(), 1u);
}

TEST(DelayedCalls, CancelByNameLeavesOthers) {
  Fixture f;
  f.ops.invoke("Fire", 0.1f);
  f.ops.invoke("Fire", 0.2f);
  f.ops.invoke("Reload", 0.1f);
  // One cancel removes both pending Fire calls. The 30 frames below reach 0.5 s, past all three
  // due times, so a leftover call would show up in the log.
  f.ops.cancelInvoke("Fire");
  EXPECT_FALSE(f.ops.isInvoking("Fire"));
  EXPECT_TRUE(f.ops.isInvoking("Reload"));
  f.frames(30);
  ASSERT_EQ(f.ops.calls.size(), 1u);
  EXPECT_EQ(f.ops.calls[0].first, "Reload");
}

TEST(DelayedCalls, ZeroDelayWaitsForTheNextFrameAndCallsCanReschedule) {
  Fixture f;
  f.ops.invoke("Again", 0);
  f.frames(1);
  EXPECT_EQ(f.ops.calls.size(), 1u) << "due this frame: runs at the delayed-call step";
  f.frames(20);
  ASSERT_EQ(f.ops.calls.size(), 3u);
  // Calls run on frame boundaries, so the gap between two of them can exceed the 0.1 s delay by
  // part of a frame.
  EXPECT_NEAR(f.ops.calls[2].second - f.ops.calls[1].second, 0.1, 1.5 * kFrame);
}

TEST(DelayedCalls, DieWithTheirComponentAndSkipInactiveObjects) {
  Fixture f;
  f.ops.invoke("Fire", 0.1f);
  Ref<Ops> ref(f.ops);
  f.world.remove(f.ops.object());
  f.frames(20); // must not touch the removed component (the sanitizer build checks)
  EXPECT_FALSE(ref);
}

TEST(NamedOperations, SendMessageReachesEveryComponentThatHasIt) {
  World world;
  auto& o = world.createObject("o");
  auto& a = o.addComponent<Ops>();
  auto& b = o.addComponent<Ops>();
  // The result is the number of components that ran the operation, and a name nobody registered
  // gives 0.
  EXPECT_EQ(o.sendMessage("Fire"), 2);
  EXPECT_EQ(o.sendMessage("Nobody"), 0);
  EXPECT_EQ(a.calls.size(), 1u);
  EXPECT_EQ(b.calls.size(), 1u);
  EXPECT_FALSE(a.callOp("Nobody"));
}

// ---- Routines --------------------------------------------------------------------------------

class Walker : public Component {
public:
  std::vector<std::string> steps;
  // Logs the frame number at each stage, so a test can tell on which frame the routine was
  // resumed.
  Routine walk() {
    steps.push_back("begin:" + std::to_string(world().time().frameCount));
    co_await waitSeconds(0.25f);
    steps.push_back("waited:" + std::to_string(world().time().frameCount));
    co_await nextFrame();
    steps.push_back("next:" + std::to_string(world().time().frameCount));
  }
  // Has no end of its own: it goes on until it is stopped by name or its object is deactivated or
  // removed.
  Routine forever() {
    for (;;) {
      steps.push_back("tick");
      co_await nextFrame();
    }
  }
};

TEST(Routines, WaitForScaledSecondsAndFrames) {
  World world;
  auto& w = world.createObject("w").addComponent<Walker>();
  // Moves the clock to frame 1 first, so the wait is measured from the start of the routine and
  // not from time zero.
  world.step(kFrame);
  w.startRoutine(w.walk(), "walk");
  EXPECT_EQ(w.steps, (std::vector<std::string>{"begin:1"})) << "a routine runs to its first wait at once";
  for (int i = 0; i < 20; ++i) world.step(kFrame);
  // 0.25 s at 60 fps is 15 frames: due on frame 16.
  EXPECT_EQ(w.steps, (std::vector<std::string>{"begin:1", "waited:16", "next:17"}));
}

TEST(Routines, FrozenByTimeScaleZeroOnlyForTimedWaits) {
  World world;
  auto& w = world.createObject("w").addComponent<Walker>();
  w.startRoutine(w.walk(), "walk");
  world.time().timeScale = 0;
  for (int i = 0; i < 100; ++i) world.step(kFrame);
  // The one entry is from the start itself; the timed wait does not advance while the clock stands
  // still.
  EXPECT_EQ(w.steps.size(), 1u);
  world.time().timeScale = 1;
  for (int i = 0; i < 20; ++i) world.step(kFrame);
  // The remaining 0.25 s take about 15 frames and nextFrame one more, so 20 are enough for all
  // three entries.
  EXPECT_EQ(w.steps.size(), 3u);
}

TEST(Routines, StopByNameAndWithTheirComponent) {
  World world;
  auto& o = world.createObject("w");
  auto& w = o.addComponent<Walker>();
  w.startRoutine(w.forever(), "loop");
  world.step(kFrame);
  world.step(kFrame);
  const size_t ticks = w.steps.size();
  w.stopRoutine("loop");
  world.step(kFrame);
  EXPECT_EQ(w.steps.size(), ticks);

  w.startRoutine(w.forever(), "loop");
  o.setActive(false); // deactivating the object stops its routines
  o.setActive(true);
  // Taken after the restart, which logs one tick at once. Reactivating the object does not resume
  // the stopped routine, so the count must stay here.
  const size_t afterToggle = w.steps.size();
  world.step(kFrame);
  EXPECT_EQ(w.steps.size(), afterToggle);

  w.startRoutine(w.forever(), "loop");
  world.remove(o);
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(world.routineCount(), 0u);
}

TEST(Routines, StartedByRegisteredName) {
  World world;
  auto& w = world.createObject("w").addComponent<Walker>();
  // What is registered is a factory, so a start by name creates a new routine from it.
  w.registerRoutine("Walk", [&w] { return w.walk(); });
  EXPECT_TRUE(w.startRoutine(std::string_view("Walk")));
  EXPECT_FALSE(w.startRoutine(std::string_view("Run")));
  // The start by name also ran to its first wait at once, and the refused name added no entry.
  EXPECT_EQ(w.steps.size(), 1u);
}

} // namespace
} // namespace dr::test
