// The title scene's strolling zombie in a small headless scene: a random walk phase per zombie,
// and the jump back to its start on touching an edge volume.
#include "enemies/MenuZombie.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "scenes/LevelEnemies.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Steps a headless world by fixed 1/60 s frames and checks the animator's walk offset and the
// body's position. The fixture registers the zombie template before each test, so a test only
// spawns zombies and steps. One test compares two zombies after a single frame; the other follows
// one along z into a box collider.
constexpr float kFrame = 1.0f / 60.0f;

struct Stroll : ::testing::Test {
  dr::World world{11};
  void SetUp() override { scenes::registerMenuZombieTemplate(world); }
  dr::SceneObject& zombie(dr::Vec3 start) {
    dr::SceneObject* o = world.instantiate(scenes::kMenuZombieTemplate, start);
    // Set before the first step and equal to the spawn position, so a jump back can be checked
    // against `start`.
    o->getComponent<MenuZombie>()->startPos = start;
    return *o;
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) world.step(kFrame);
  }
};

TEST_F(Stroll, EachZombieStartsItsWalkAtItsOwnRandomPhase) {
  dr::SceneObject& a = zombie({0, 0, 0});
  dr::SceneObject& b = zombie({3, 0, 0});
  step(1);
  const float oa = a.getComponent<dr::Animator>()->getFloat("Offset");
  const float ob = b.getComponent<dr::Animator>()->getFloat("Offset");
  EXPECT_GE(oa, 0);
  EXPECT_LE(oa, 1);
  EXPECT_GE(ob, 0);
  EXPECT_LE(ob, 1);
  EXPECT_NE(oa, ob);
  EXPECT_NE(a.getComponent<dr::Animator>()->normalizedTime(), b.getComponent<dr::Animator>()->normalizedTime());
}

TEST_F(Stroll, ItWalksOnAndJumpsBackToItsStartAtAnEdge) {
  const dr::Vec3 start{1, 0, -2};
  dr::SceneObject& z = zombie(start);
  dr::SceneObject& edge = world.createObject("Edge");
  // The edge stands 5 units ahead of the start on z, at the same x, so a straight walk runs into
  // it.
  edge.transform().setPosition({1, 1, 3});
  edge.addComponent<dr::BoxCollider>().size = {6, 2, 0.5f};
  step(60);
  EXPECT_GT(z.transform().position().z, start.z + 0.5f) << "it walks ahead";
  float farthest = start.z;
  bool jumped = false;
  for (int i = 0; i < 60 * 6; ++i) {
    const float before = z.transform().position().z;
    step(1);
    const float now = z.transform().position().z;
    farthest = std::max(farthest, now);
    // Walking only raises z, so a drop of over 1 unit within one frame can only be the jump.
    if (now < before - 1) {
      jumped = true;
      EXPECT_NEAR(now, start.z, 0.05f) << "back at its start (and a frame's walk on)";
    }
  }
  EXPECT_TRUE(jumped);
  EXPECT_LT(farthest, 3.0f) << "it never walks through the edge";
}

} // namespace
