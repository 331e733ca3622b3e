// Scenes by name, loads at the end of the frame, survivors, and object templates.
#include "platform/core/World.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

// Checks how a World swaps scenes, copies object templates and looks objects up. Builders
// registered by name in a shared fixture create the objects: loadSceneNow runs one at once, while
// scenes().load queues it until the current step ends. The tests of queued loads therefore step
// the world between the request and the checks on its result.
constexpr float kFrame = 1.0f / 60.0f;

// Asks for its target scene from within an update, in the middle of a frame. The result of load is
// kept, so an accepted request is made once, while a refused one is repeated at the next update.
class Loader : public Component {
public:
  std::string target;
  bool loaded = false;

protected:
  void update() override {
    if (!target.empty() && !loaded) loaded = world().scenes().load(target);
  }
};

struct Scenes {
  World world;
  Scenes() {
    world.scenes().add("A", [](World& w) {
      w.createObject("inA");
      auto& keeper = w.createObject("keeper");
      // The mark is set on keeper alone; keeperChild survives a load because its parent does.
      keeper.markPersistent();
      w.createObject("keeperChild", &keeper);
    });
    world.scenes().add("B", [](World& w) { w.createObject("inB"); });
    world.templates().add("crate", [](World& w) -> SceneObject& {
      auto& root = w.createObject("crate");
      w.createObject("lid", &root).transform().localPosition = Vec3(0, 1, 0);
      return root;
    });
  }
};

TEST(SceneManager, LoadTakesEffectAtTheEndOfTheFrame) {
  Scenes s;
  ASSERT_TRUE(s.world.loadSceneNow("A"));
  auto& l = s.world.createObject("loader").addComponent<Loader>();
  l.target = "B";
  // The load destroys the component during the step, so l dangles afterwards; the Ref can still be
  // tested.
  Ref<Loader> loader(l);
  s.world.step(kFrame);
  EXPECT_FALSE(loader) << "the loader belonged to the old scene";
  EXPECT_EQ(s.world.scenes().activeScene(), "B");
  EXPECT_EQ(s.world.find("inA"), nullptr);
  EXPECT_EQ(s.world.find("loader"), nullptr);
  EXPECT_NE(s.world.find("inB"), nullptr);
  EXPECT_NE(s.world.find("keeper"), nullptr) << "marked objects survive the load";
  EXPECT_NE(s.world.find("keeperChild"), nullptr) << "with their children";
}

TEST(SceneManager, ReloadingTheSameSceneBuildsItAfresh) {
  Scenes s;
  s.world.loadSceneNow("A");
  Ref<SceneObject> first(s.world.find("inA"));
  EXPECT_TRUE(s.world.scenes().load("A"));
  s.world.step(kFrame);
  EXPECT_FALSE(first);
  EXPECT_NE(s.world.find("inA"), nullptr);
  // One load came from loadSceneNow and one from the queued request, so both routes count.
  EXPECT_EQ(s.world.scenes().loadCount(), 2);
}

TEST(SceneManager, UnknownNameChangesNothing) {
  Scenes s;
  s.world.loadSceneNow("A");
  const size_t objects = s.world.objectCount();
  ::test::LogCatcher log;
  EXPECT_FALSE(s.world.scenes().load("Nowhere"));
  s.world.step(kFrame);
  // Counted after the step, so a second message at the end of the frame would fail here too.
  EXPECT_EQ(log.count("Nowhere"), 1) << "refused with one line";
  EXPECT_EQ(s.world.scenes().activeScene(), "A");
  EXPECT_EQ(s.world.objectCount(), objects);
  EXPECT_FALSE(s.world.loadSceneNow("Nowhere"));
  EXPECT_EQ(s.world.scenes().activeScene(), "A");
}

TEST(Templates, CloneAtAPositionAndRotationWithTheirChildren) {
  Scenes s;
  const Quat yaw90 = eulerToQuat(Vec3(0, 90, 0));
  SceneObject* c = s.world.instantiate("crate", Vec3(3, 0, 4), yaw90);
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->transform().position().x, 3, 1e-5);
  SceneObject* lid = c->findChild("lid");
  ASSERT_NE(lid, nullptr);
  // The lid lies on the yaw axis, so the turn does not move it: its world position is (3, 1, 4).
  EXPECT_NEAR(lid->transform().position().y, 1, 1e-5);
  SceneObject* other = s.world.instantiate("crate", Vec3(0, 0, 0));
  EXPECT_NE(other, c) << "each clone is a fresh tree";
  EXPECT_EQ(s.world.instantiate("nothing", Vec3(0, 0, 0)), nullptr);
}

TEST(Find, ByNameAndTagSkipsInactiveObjects) {
  World world;
  auto& a = world.createObject("zombie");
  a.tag = "Enemy";
  auto& b = world.createObject("zombie");
  b.tag = "Enemy";
  b.setActive(false);
  EXPECT_EQ(world.find("zombie"), &a);
  EXPECT_EQ(world.findAllWithTag("Enemy").size(), 1u);
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
}

} // namespace
} // namespace dr::test
