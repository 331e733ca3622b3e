// The order of component hooks over an object's life, for the cases that usually go wrong:
// objects made during a frame, made inactive, activated later, toggled, removed in their first
// frame, and components added to an object that is already running.
#include "Probe.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

// Drives small worlds step by step and checks which hooks run, when handles go null and how many
// ticks a stretch of time gives. The table-driven part lets each case act on a fresh world while
// its probes write to one log, which must then equal the expected list entry for entry. The later
// tests read handles and counters directly. World::step moves all of them on: starts, ticks and
// end-of-frame removals happen inside it, so what a test does between two steps shows up in the
// next one at the latest.
constexpr float kFrame = 1.0f / 60.0f;

// One row of the table: a script to play and the log it must leave. The script gets the log itself
// too, so it can hand it to probes and add markers of its own.
struct HookCase {
  const char* name;
  // Builds the situation; `frame` marks the log between frames so the expected list reads
  // frame by frame.
  std::function<void(World&, std::vector<std::string>&, const std::function<void()>& frame)> play;
  // Compared whole and in order, so an extra hook fails the case just as a missing one does.
  std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class HookOrder : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookOrder, FollowsTheEngineOrder) {
  std::vector<std::string> log; // outlives the world, whose teardown still logs
  World world;
  auto frame = [&] {
    world.step(kFrame);
    // The bar goes in after the step returns, so disable and destroy hooks from the end-of-frame
    // removal stand before it, within the frame that ran them.
    log.push_back("|");
  };
  GetParam().play(world, log, frame);
  // The world is still alive here, so hooks logged by its teardown come too late to be compared.
  // Cases need not list them.
  EXPECT_EQ(log, GetParam().expected);
}

// The closing lambda makes each case's name part of the test name, so names must be unique and
// hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lifecycle, HookOrder,
                         ::testing::Values(HookCase{"MadeBeforeTheFirstFrame",
                                                    [](World& w, auto& log, auto& frame) {
                                                      w.createObject("a").addComponent<Probe>(log, "a");
                                                      // Start belongs to the first step only; the second
                                                      // frame must show just update and late.
                                                      frame();
                                                      frame();
                                                    },
                                                    {"a:awake", "a:enable", "a:start", "a:update", "a:late", "|",
                                                     "a:update", "a:late", "|"}},
                                           HookCase{"MadeInsideAConstructionScopeWaitsForTheScopeToClose",
                                                    [](World& w, auto& log, auto& frame) {
                                                      {
                                                        // While the scope is open, addComponent leaves the
                                                        // hooks waiting, which is why "scope-open" is logged
                                                        // first. On closing, each component gets its awake
                                                        // and enable as a pair before the next component's
                                                        // turn: a, a, b, b and not both awakes first.
                                                        World::ConstructionScope scope(w);
                                                        auto& o = w.createObject("a");
                                                        o.addComponent<Probe>(log, "a");
                                                        o.addComponent<Probe>(log, "b");
                                                        log.push_back("scope-open");
                                                      }
                                                      frame();
                                                    },
                                                    {"scope-open", "a:awake", "a:enable", "b:awake", "b:enable",
                                                     "a:start", "b:start", "a:update", "b:update", "a:late", "b:late",
                                                     "|"}},
                                           HookCase{"MadeDuringAFrameStartsOnTheNextFrame",
                                                    [](World& w, auto& log, auto& frame) {
                                                      auto& spawner = w.createObject("s").addComponent<Probe>(log, "s");
                                                      // The flag lives inside the stored lambda, hence
                                                      // `mutable`. std::exchange returns its old value:
                                                      // false on the first update, which goes on to create
                                                      // the object, and true on later ones, which return
                                                      // early.
                                                      spawner.onUpdate = [&w, &log, done = false](Probe&) mutable {
                                                        if (std::exchange(done, true)) return;
                                                        // The new object awakes and enables right here, in
                                                        // the middle of the spawner's update, so both
                                                        // entries come before "s:late". It gets no start,
                                                        // update or late in this frame. In the next one its
                                                        // start runs ahead of the spawner's update, although
                                                        // the spawner is older.
                                                        w.createObject("n").addComponent<Probe>(log, "n");
                                                      };
                                                      frame();
                                                      frame();
                                                    },
                                                    {"s:awake", "s:enable", "s:start", "s:update", "n:awake",
                                                     "n:enable", "s:late", "|", "n:start", "s:update", "n:update",
                                                     "s:late", "n:late", "|"}},
                                           HookCase{"MadeInactiveGetsNothingUntilActivated",
                                                    [](World& w, auto& log, auto& frame) {
                                                      auto& o = w.createObject("a");
                                                      // Must come before addComponent: on an active object
                                                      // outside a construction scope, the probe would
                                                      // awake as soon as it is added.
                                                      o.setActive(false);
                                                      o.addComponent<Probe>(log, "a");
                                                      frame();
                                                      // A marker of the script's own, to prove that awake
                                                      // and enable come after the activation and not in
                                                      // the idle frame before it.
                                                      log.push_back("activate");
                                                      o.setActive(true);
                                                      frame();
                                                    },
                                                    {"|", "activate", "a:awake", "a:enable", "a:start", "a:update",
                                                     "a:late", "|"}},
                                           HookCase{"DeactivatedAndReactivatedDoesNotAwakeOrStartAgain",
                                                    [](World& w, auto& log, auto& frame) {
                                                      auto& o = w.createObject("a");
                                                      o.addComponent<Probe>(log, "a");
                                                      frame();
                                                      // Brings one disable and then a frame without ticks.
                                                      // Switching back on brings enable alone, since awake
                                                      // and start happen once in a component's life.
                                                      o.setActive(false);
                                                      frame();
                                                      o.setActive(true);
                                                      frame();
                                                    },
                                                    {"a:awake", "a:enable", "a:start", "a:update", "a:late", "|",
                                                     "a:disable", "|", "a:enable", "a:update", "a:late", "|"}},
                                           HookCase{
                                               "ChildFollowsItsParentsActiveFlag",
                                               [](World& w, auto& log, auto& frame) {
                                                 auto& p = w.createObject("p");
                                                 auto& c = w.createObject("c", &p);
                                                 c.addComponent<Probe>(log, "c");
                                                 // The child's own flag stays on, yet its component
                                                 // is disabled, because an object runs only while its
                                                 // parent is active too. This comes before the first
                                                 // frame, so start is still owed.
                                                 p.setActive(false);
                                                 frame();
                                                 c.setActive(
                                                     false); // own flag off: reactivating the parent must not wake it
                                                 p.setActive(true);
                                                 frame();
                                                 // Now both flags are on, so the child enables, and
                                                 // the start held back since before the first frame
                                                 // finally runs ahead of its first update.
                                                 c.setActive(true);
                                                 frame();
                                               },
                                               {"c:awake", "c:enable", "c:disable", "|", "|", "c:enable", "c:start",
                                                "c:update", "c:late", "|"}},
                                           HookCase{"RemovedInItsOwnFirstFrame",
                                                    [](World& w, auto& log, auto& frame) {
                                                      auto& o = w.createObject("a");
                                                      o.addComponent<Probe>(log, "a");
                                                      w.remove(o);
                                                      frame();
                                                      // A second frame shows that the removal hooks are
                                                      // not repeated.
                                                      frame();
                                                    },
                                                    // Marked before its first frame: it never starts or ticks, but
                                                    // still gets its disable and removal hooks.
                                                    {"a:awake", "a:enable", "a:disable", "a:destroy", "|", "|"}},
                                           HookCase{"RemovedInItsStartStillFinishesThatFrame",
                                                    [](World& w, auto& log, auto& frame) {
                                                      auto& p = w.createObject("a").addComponent<Probe>(log, "a");
                                                      // Removal from inside a hook only marks the object.
                                                      // It had already begun its frame, so update and late
                                                      // still follow, and disable and destroy come at the
                                                      // end of the same step. In the case above the mark
                                                      // was set before the step, and start and ticks were
                                                      // skipped.
                                                      p.onStart = [&w](Probe& self) { w.remove(self.object()); };
                                                      frame();
                                                    },
                                                    {"a:awake", "a:enable", "a:start", "a:update", "a:late",
                                                     "a:disable", "a:destroy", "|"}},
                                           HookCase{"RemovedWhileInactiveNeverAwokeSoNoDestroy",
                                                    [](World& w, auto& log, auto& frame) {
                                                      auto& o = w.createObject("a");
                                                      o.setActive(false);
                                                      o.addComponent<Probe>(log, "a");
                                                      // The probe was never awake, so there is nothing to
                                                      // undo: disable and destroy are both left out and
                                                      // the log holds only the frame mark.
                                                      w.remove(o);
                                                      frame();
                                                    },
                                                    {"|"}},
                                           HookCase{"ComponentAddedToARunningObject",
                                                    [](World& w, auto& log, auto& frame) {
                                                      auto& o = w.createObject("a");
                                                      o.addComponent<Probe>(log, "a");
                                                      frame();
                                                      // The object has already started, but the newcomer
                                                      // still goes through its own awake, enable and
                                                      // start. Its start runs before any update of the
                                                      // frame, so even "a:update" comes after "b:start".
                                                      o.addComponent<Probe>(log, "b");
                                                      frame();
                                                    },
                                                    {"a:awake", "a:enable", "a:start", "a:update", "a:late", "|",
                                                     "b:awake", "b:enable", "b:start", "a:update", "b:update", "a:late",
                                                     "b:late", "|"}},
                                           HookCase{"DisabledComponentAwakesButWaitsForEnable",
                                                    [](World& w, auto& log, auto& frame) {
                                                      SceneObject* o = nullptr;
                                                      {
                                                        World::ConstructionScope scope(w); // as a template builds it
                                                        o = &w.createObject("a");
                                                        // The scope holds back the hooks until the component
                                                        // has been switched off. Without it, addComponent
                                                        // would run awake and enable before
                                                        // setEnabled(false) was reached. Awake depends on
                                                        // the object being active, not on this flag, so it
                                                        // still comes when the scope closes.
                                                        o->addComponent<Probe>(log, "a").setEnabled(false);
                                                      }
                                                      frame();
                                                      // The first enabling brings both enable and the
                                                      // start that was waiting for it; awake is not
                                                      // repeated.
                                                      o->getComponent<Probe>()->setEnabled(true);
                                                      frame();
                                                      o->getComponent<Probe>()->setEnabled(false);
                                                      frame();
                                                    },
                                                    {"a:awake", "|", "a:enable", "a:start", "a:update", "a:late", "|",
                                                     "a:disable", "|"}},
                                           HookCase{"ComponentRemovedAloneLeavesTheObjectRunning",
                                                    [](World& w, auto& log, auto& frame) {
                                                      auto& o = w.createObject("a");
                                                      auto& b = o.addComponent<Probe>(log, "b");
                                                      o.addComponent<Probe>(log, "c");
                                                      frame();
                                                      // Called between frames, so b misses the whole next
                                                      // frame, while its disable and destroy wait until
                                                      // after "c:late".
                                                      w.removeComponent(b);
                                                      frame();
                                                      // One more frame, to show that c keeps its ticks
                                                      // after its neighbour is gone.
                                                      frame();
                                                    },
                                                    // A removed component stops ticking at once and goes at the end of
                                                    // the frame.
                                                    {"b:awake", "b:enable", "c:awake", "c:enable", "b:start", "c:start",
                                                     "b:update", "c:update", "b:late", "c:late", "|", "c:update",
                                                     "c:late", "b:disable", "b:destroy", "|", "c:update", "c:late",
                                                     "|"}}),
                         [](const ::testing::TestParamInfo<HookCase>& info) { return std::string(info.param.name); });

// The plain reference `o` may be used only until the step that removes the object; after that,
// only the handles can be asked.
TEST(Handles, ReadNullOnceTheObjectIsRemovedAtTheEndOfTheFrame) {
  std::vector<std::string> log;
  World world;
  auto& o = world.createObject("a");
  Ref<SceneObject> obj(o);
  Ref<Probe> comp(o.addComponent<Probe>(log, "a"));
  world.remove(o);
  EXPECT_TRUE(obj) << "removal takes effect at the end of the frame, not at once";
  EXPECT_TRUE(o.pendingRemoval());
  world.step(kFrame);
  EXPECT_FALSE(obj);
  // A component's handle goes null with its object, though the component was never removed by
  // itself.
  EXPECT_FALSE(comp);
  EXPECT_EQ(world.objectCount(), 0u);
}

// Only the parent is removed by the test; the child has to go in the same step.
TEST(Handles, RemovingAParentRemovesItsChildren) {
  World world;
  auto& p = world.createObject("p");
  auto& c = world.createObject("c", &p);
  Ref<SceneObject> child(c);
  world.remove(p);
  world.step(kFrame);
  EXPECT_FALSE(child);
}

TEST(Handles, DelayedRemovalCountsScaledTime) {
  World world;
  Ref<SceneObject> obj(world.createObject("a"));
  world.remove(*obj, 0.5f);
  world.time().timeScale = 0;
  // Two seconds of real frames, four times the delay, but at scale 0 none of it counts as game
  // time.
  for (int i = 0; i < 120; ++i) world.step(kFrame);
  EXPECT_TRUE(obj) << "a frozen game must not run out delayed removals";
  world.time().timeScale = 1;
  // 29 frames are about 0.483 s, still short of the 0.5 s delay.
  for (int i = 0; i < 29; ++i) world.step(kFrame);
  EXPECT_TRUE(obj);
  // The 30th frame reaches 0.5 s only up to float rounding, so one more is allowed before the
  // object must be gone.
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_FALSE(obj);
}

// The ten new objects give the world a chance to put one where the old object was. The old handle
// must stay null and not turn into a handle to a stranger.
TEST(Handles, SlotReuseDoesNotRevive) {
  World world;
  Ref<SceneObject> old(world.createObject("a"));
  world.remove(*old);
  world.step(kFrame);
  for (int i = 0; i < 10; ++i) world.createObject("b");
  EXPECT_FALSE(old);
}

class Counter : public Component {
public:
  // Runs on over the whole test, so the tests compare differences between two readings.
  int fixedTicks = 0;

protected:
  void fixedUpdate() override { ++fixedTicks; }
};

TEST(PhysicsTick, FixedStepsFollowScaledTime) {
  World world;
  auto& c = world.createObject("a").addComponent<Counter>();
  world.step(kFrame); // start runs this frame; ticks count from here
  const int before = c.fixedTicks;
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  EXPECT_EQ(c.fixedTicks - before, 50) << "one second of game time is fifty 0.02 s ticks";
  world.time().timeScale = 0.5f;
  const int half = c.fixedTicks;
  // 60 frames at half speed are 0.5 s of game time, and 0.5 / 0.02 gives 25 ticks.
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  EXPECT_EQ(c.fixedTicks - half, 25);
  world.time().timeScale = 0;
  const int frozen = c.fixedTicks;
  for (int i = 0; i < 60; ++i) world.step(kFrame);
  EXPECT_EQ(c.fixedTicks, frozen);
}

TEST(PhysicsTick, ALongFrameIsCappedSoTheGameNeverSpirals) {
  World world;
  auto& c = world.createObject("a").addComponent<Counter>();
  world.step(kFrame);
  const int before = c.fixedTicks;
  world.step(5.0f); // a stall of five seconds
  // The cap is on the frame's time itself, so per-frame code sees the shortened delta as well.
  EXPECT_NEAR(world.time().unscaledDeltaTime, 1.0f / 3.0f, 1e-6);
  // A third of a second holds 16 whole ticks of 0.02 s, and time left over from the frame before
  // can add one more. Uncapped, five seconds would ask for 250.
  EXPECT_LE(c.fixedTicks - before, 17);
}

// A frame hook overridden in a class between a component and Component ticks for every class
// below it.
struct TickOnly : Component {
  int frames = 0;

protected:
  void update() override { ++frames; }
};
// Leaves update to its base on purpose: the trait and the frame loop must both find the inherited
// override.
struct TickAndLate : TickOnly {
  int lateFrames = 0;

protected:
  void lateUpdate() override { ++lateFrames; }
};

struct NoTicks : Component {};
// Component itself declares these hooks, so the trait has to tell an override from the inherited
// base version. Checked at compile time: a wrong answer stops the build.
static_assert(!detail::TickHooks<NoTicks>::kUpdate && !detail::TickHooks<NoTicks>::kLateUpdate &&
              !detail::TickHooks<NoTicks>::kFixedUpdate);
static_assert(detail::TickHooks<TickOnly>::kUpdate && !detail::TickHooks<TickOnly>::kLateUpdate);
static_assert(detail::TickHooks<TickAndLate>::kUpdate && detail::TickHooks<TickAndLate>::kLateUpdate &&
              !detail::TickHooks<TickAndLate>::kFixedUpdate);

// Two components on one object, one with its own override and one that inherits it. Three steps
// give exactly three updates, so the first frame, in which start runs, already counts.
TEST(FrameTicks, AHookInheritedFromAnOverridingBaseStillTicks) {
  World world;
  SceneObject& o = world.createObject("a");
  auto& leaf = o.addComponent<TickAndLate>();
  auto& plain = o.addComponent<TickOnly>();
  for (int i = 0; i < 3; ++i) world.step(kFrame);
  EXPECT_EQ(leaf.frames, 3);
  EXPECT_EQ(leaf.lateFrames, 3);
  EXPECT_EQ(plain.frames, 3);
}

} // namespace
} // namespace dr::test
