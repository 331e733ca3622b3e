// Trigger contacts delivered after physics ticks: when pairs begin and end, volumes switched off
// and on, volumes carried by moving parents, removed and inactive objects, layers.
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace dr::test {
namespace {

using Log = std::vector<std::string>;
constexpr float kTick = 0.02f; // one frame of this length runs exactly one physics tick

// Writes "name>other" on enter and "name<other" on exit.
class Recorder : public Component {
public:
  explicit Recorder(Log& log) : log_(log) {}
  std::function<void(SceneObject& other)> onEnter;

protected:
  void onTriggerEnter(SceneObject& other) override {
    log_.push_back(object().name + ">" + other.name);
    if (onEnter) onEnter(other);
  }
  void onTriggerExit(SceneObject& other) override { log_.push_back(object().name + "<" + other.name); }

private:
  Log& log_;
};

struct Contacts : ::testing::Test {
  Log log; // outlives the world
  World world;

  SceneObject& sphere(const char* name, const Vec3& at, float radius = 0.5f, SceneObject* parent = nullptr) {
    SceneObject& o = world.createObject(name, parent);
    o.transform().localPosition = at;
    o.addComponent<SphereCollider>().radius = radius;
    o.addComponent<Recorder>(log);
    return o;
  }
  SceneObject& box(const char* name, const Vec3& at, const Vec3& size, SceneObject* parent = nullptr) {
    SceneObject& o = world.createObject(name, parent);
    o.transform().localPosition = at;
    o.addComponent<BoxCollider>().size = size;
    o.addComponent<Recorder>(log);
    return o;
  }
  // Runs one physics tick and returns what it delivered.
  Log tick() {
    log.clear();
    world.step(kTick);
    return log;
  }
};

TEST_F(Contacts, EnterWhenOverlapBeginsAndExitWhenItEnds) {
  sphere("a", {0, 0, 0});
  SceneObject& b = sphere("b", {3, 0, 0});
  EXPECT_EQ(tick(), Log{});
  b.transform().localPosition = {0.9f, 0, 0};
  EXPECT_EQ(tick(), (Log{"a>b", "b>a"}));
  EXPECT_EQ(tick(), Log{}) << "a lasting overlap is reported once";
  b.transform().localPosition = {0.5f, 0, 0};
  EXPECT_EQ(tick(), Log{});
  b.transform().localPosition = {1.0f, 0, 0}; // touching is not overlapping
  EXPECT_EQ(tick(), (Log{"a<b", "b<a"}));
  EXPECT_EQ(Physics::of(world).contactCount(), 0u);
}

TEST_F(Contacts, ContactsComeOnlyFromPhysicsTicks) {
  sphere("a", {0, 0, 0});
  sphere("b", {0.5f, 0, 0});
  log.clear();
  world.step(0.01f); // half a tick: no physics yet
  EXPECT_EQ(log, Log{});
  world.step(0.01f);
  EXPECT_EQ(log, (Log{"a>b", "b>a"}));
}

// Moves its object one step along x in each physics tick.
class TickMover : public Component {
protected:
  void fixedUpdate() override { transform().localPosition.x += 1; }
};

TEST_F(Contacts, TestedAfterThePhysicsTickHooksMovedThings) {
  sphere("a", {0, 0, 0});
  SceneObject& bullet = sphere("bullet", {-1.5f, 0, 0}, 0.1f);
  bullet.addComponent<TickMover>();
  world.step(1.0f / 60); // first frame: start hooks run, but this frame has no physics tick yet
  log.clear();
  world.step(kTick); // the move to x = -0.5 and the contact happen in the same tick
  EXPECT_EQ(log, (Log{"a>bullet", "bullet>a"}));
}

TEST_F(Contacts, VolumeEnabledAgainMeetsWhatIsInsideAnew) {
  SceneObject& flame = box("flame", {0, 0, 2}, {1, 1, 4});
  sphere("zombie", {0, 0, 3});
  auto& col = *flame.getComponent<BoxCollider>();
  EXPECT_EQ(tick(), (Log{"flame>zombie", "zombie>flame"}));

  // Off for a tick: the pair ends, then begins again.
  col.setEnabled(false);
  EXPECT_EQ(tick(), (Log{"flame<zombie", "zombie<flame"}));
  EXPECT_EQ(tick(), Log{});
  col.setEnabled(true); // rejoins after the zombie, so the zombie is told first
  EXPECT_EQ(tick(), (Log{"zombie>flame", "flame>zombie"}));

  // Off and on again between two ticks (two animation events in one frame) still strikes again.
  col.setEnabled(false);
  col.setEnabled(true);
  EXPECT_EQ(tick(), (Log{"zombie<flame", "flame<zombie", "zombie>flame", "flame>zombie"}));
}

TEST_F(Contacts, VolumeOnAChildIsTestedWhereItsParentCarriesIt) {
  SceneObject& player = world.createObject("player");
  box("beam", {0, 0, 2}, {1, 1, 1}, &player);
  sphere("zombie", {2, 0, 0}, 0.3f);
  EXPECT_EQ(tick(), Log{});
  player.transform().localRotation = angleAxis(90, kUp); // the beam swings round to +x
  EXPECT_EQ(tick(), (Log{"beam>zombie", "zombie>beam"}));
  player.transform().localPosition = {0, 0, 5};
  EXPECT_EQ(tick(), (Log{"beam<zombie", "zombie<beam"}));
}

TEST_F(Contacts, VolumeScalesWithItsHierarchy) {
  SceneObject& holder = world.createObject("holder");
  box("box", {0, 0, 0}, {1, 1, 1}, &holder);
  sphere("near", {1.2f, 0, 0}, 0.1f);
  EXPECT_EQ(tick(), Log{});
  holder.transform().localScale = {3, 3, 3}; // half size 1.5
  EXPECT_EQ(tick(), (Log{"box>near", "near>box"}));
}

TEST_F(Contacts, RemovedObjectTakesPartInNothing) {
  sphere("beam", {0, 0, 0}, 2);
  SceneObject& z = sphere("zombie", {1, 0, 0});
  EXPECT_EQ(tick(), (Log{"beam>zombie", "zombie>beam"}));
  world.remove(z);
  EXPECT_EQ(tick(), Log{}) << "no exit with an object that is going away";
  EXPECT_EQ(tick(), Log{});
  EXPECT_EQ(Physics::of(world).contactCount(), 0u);
  EXPECT_EQ(Physics::of(world).colliderCount(), 1u);

  // An object marked for removal before it ever met anything never meets.
  SceneObject& late = sphere("late", {0.5f, 0, 0});
  world.remove(late);
  EXPECT_EQ(tick(), Log{});
}

TEST_F(Contacts, HandlerRemovingTheOtherStopsThatPairsCalls) {
  SceneObject& bullet = sphere("bullet", {0, 0, 0});
  sphere("zombie", {0.5f, 0, 0});
  bullet.getComponent<Recorder>()->onEnter = [&](SceneObject& other) { world.remove(other); };
  EXPECT_EQ(tick(), Log{"bullet>zombie"});
  EXPECT_EQ(tick(), Log{});
}

TEST_F(Contacts, HandlerSwitchingOffItsVolumeCancelsItsOtherNewPairs) {
  // A bullet that strikes once: its first contact turns its volume off, so the second zombie it
  // overlapped in the same tick is never struck, and never gets an exit either.
  SceneObject& bullet = sphere("bullet", {0, 0, 0});
  sphere("z1", {0.5f, 0, 0});
  sphere("z2", {-0.5f, 0, 0});
  bullet.getComponent<Recorder>()->onEnter = [&](SceneObject&) {
    bullet.getComponent<SphereCollider>()->setEnabled(false);
  };
  EXPECT_EQ(tick(), (Log{"bullet>z1", "z1>bullet"}));
  EXPECT_EQ(tick(), (Log{"bullet<z1", "z1<bullet"}));
  EXPECT_EQ(tick(), Log{});
}

TEST_F(Contacts, InactiveObjectLeavesAndIsNotCalled) {
  sphere("flame", {0, 0, 0});
  SceneObject& z = sphere("zombie", {0.5f, 0, 0});
  tick();
  z.setActive(false);
  EXPECT_EQ(tick(), Log{"flame<zombie"});
  EXPECT_EQ(tick(), Log{});
  z.setActive(true);
  EXPECT_EQ(tick(), (Log{"flame>zombie", "zombie>flame"}));
}

TEST_F(Contacts, LayersToldApartDoNotMeet) {
  SceneObject& a = sphere("a", {0, 0, 0});
  SceneObject& b = sphere("b", {0.5f, 0, 0});
  a.layer = 8;
  b.layer = 9;
  Physics::of(world).setLayersCollide(8, 9, false);
  EXPECT_FALSE(Physics::of(world).layersCollide(9, 8));
  EXPECT_EQ(tick(), Log{});
  b.layer = 8;
  EXPECT_EQ(tick(), (Log{"a>b", "b>a"}));
  b.layer = 9; // changing layer mid-contact ends the pair
  EXPECT_EQ(tick(), (Log{"a<b", "b<a"}));
}

TEST_F(Contacts, OnlyTriggerVolumesOfDifferentObjectsMeet) {
  SceneObject& a = sphere("a", {0, 0, 0});
  a.addComponent<CapsuleCollider>(); // a second volume on the same object
  SceneObject& wall = box("wall", {0.5f, 0, 0}, {1, 3, 1});
  wall.getComponent<BoxCollider>()->isTrigger = false;
  SceneObject& ground = world.createObject("ground");
  ground.addComponent<PlaneCollider>().isTrigger = true; // endless: ignored as a trigger
  ground.addComponent<Recorder>(log);
  EXPECT_EQ(tick(), Log{});
}

TEST_F(Contacts, PairsAreDeliveredInTheOrderTheirVolumesJoined) {
  // Three volumes meeting in one tick: pairs go in the order the volumes joined, whatever their
  // positions along the sweep axis.
  sphere("c", {2, 0, 0}, 1.5f);
  sphere("a", {0, 0, 0}, 1.5f);
  sphere("b", {1, 0, 0}, 1.5f);
  EXPECT_EQ(tick(), (Log{"c>a", "a>c", "c>b", "b>c", "a>b", "b>a"}));
}

// An animation event that switches a flame on runs inside the animation system's step, which is
// where the physics system may be made on first use.
class FlameLighter : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Test;

  void animate(World& w) override {
    if (lit_) return;
    lit_ = true;
    w.createObject("flame").addComponent<SphereCollider>();
  }

private:
  bool lit_ = false;
};

class Idle : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Test;
};

TEST(PhysicsSystem, VolumeFirstEnabledFromAnotherSystemsStepJoins) {
  World world;
  world.addSystem<FlameLighter>();
  world.addSystem<Idle>(); // a system after it in the list: the step must not lose its place
  world.step(kTick);
  world.step(kTick);
  EXPECT_EQ(Physics::of(world).colliderCount(), 1u);
}

} // namespace
} // namespace dr::test
