// Ray casts through the physics world: nearest hit, layer mask, maximum distance, and which
// colliders a ray can see at all.
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

constexpr int kGround = 12;
constexpr uint32_t kGroundMask = 1u << kGround;

// A camera-like ray looking down on a small level: the ground plane on layer 12, a wall, an
// enemy capsule and a trigger sphere in front of the wall.
struct Level : ::testing::Test {
  World world;
  SceneObject* ground;
  SceneObject* wall;
  SceneObject* enemy;
  SceneObject* pickup;

  Level() {
    ground = &world.createObject("ground");
    ground->layer = kGround;
    ground->addComponent<PlaneCollider>();

    wall = &world.createObject("wall");
    wall->layer = 1;
    wall->transform().localPosition = {0, 1, 10};
    auto& w = wall->addComponent<BoxCollider>();
    w.size = {10, 2, 1};
    w.isTrigger = false;

    enemy = &world.createObject("enemy");
    enemy->layer = 9;
    enemy->transform().localPosition = {0, 0, 6};
    enemy->addComponent<CapsuleCollider>().center = {0, 1, 0};

    pickup = &world.createObject("pickup");
    pickup->layer = 10;
    pickup->transform().localPosition = {0, 1, 3};
    pickup->addComponent<SphereCollider>().radius = 0.25f;
  }
  Physics& physics() { return Physics::of(world); }
};

struct CastCase {
  const char* name;
  Vec3 origin, direction;
  float maxDistance;
  uint32_t mask;
  const char* expected; // object name, or "" for no hit
  float distance;
};
void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

class LevelCasts : public Level, public ::testing::WithParamInterface<CastCase> {};

TEST_P(LevelCasts, NearestHitOnTheMaskedLayersWithinReach) {
  const CastCase& c = GetParam();
  RaycastHit hit;
  const bool any = physics().raycast(Ray{c.origin, c.direction}, c.maxDistance, c.mask, hit);
  if (!*c.expected) {
    EXPECT_FALSE(any) << "hit " << hit.object->name;
    return;
  }
  ASSERT_TRUE(any);
  EXPECT_EQ(hit.object->name, c.expected);
  EXPECT_EQ(hit.collider->object().name, c.expected);
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  const Vec3 unit = glm::normalize(c.direction);
  EXPECT_NEAR(glm::distance(hit.point, c.origin + unit * c.distance), 0.0f, 1e-4f);
  EXPECT_LT(glm::dot(hit.normal, unit), 0.0f) << "the normal faces back along the ray";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelCasts,
    ::testing::Values(
        // Along z at height 1: pickup (front at 2.75), enemy (front at 5.5), wall (front at 9.5).
        CastCase{"NearestOfAll", {0, 1, 0}, {0, 0, 1}, 100, Physics::kAllLayers, "pickup", 2.75f},
        CastCase{"MaskSkipsNearerLayers", {0, 1, 0}, {0, 0, 1}, 100, 1u << 1, "wall", 9.5f},
        CastCase{"MaskOfTwoLayersTakesTheNearer", {0, 1, 0}, {0, 0, 1}, 100, (1u << 1) | (1u << 9), "enemy", 5.5f},
        CastCase{"MaxDistanceStopsShort", {0, 1, 0}, {0, 0, 1}, 9, 1u << 1, "", 0},
        CastCase{"UnnormalisedDirectionMeasuresInUnits", {0, 1, 0}, {0, 0, 7}, 100, 1u << 1, "wall", 9.5f},
        CastCase{"EmptyMaskHitsNothing", {0, 1, 0}, {0, 0, 1}, 100, 0, "", 0},
        CastCase{"ZeroDirectionHitsNothing", {0, 1, 0}, {0, 0, 0}, 100, Physics::kAllLayers, "", 0},
        // The mouse ray: from a camera above and behind, against the ground only, past the enemy.
        CastCase{
            "CameraRayFindsTheGround", {0, 20, -14}, {0, -20, 20}, 100, kGroundMask, "ground", 20 * std::sqrt(2.0f)},
        CastCase{"GroundBeyondReach", {0, 20, -14}, {0, -20, 20}, 28, kGroundMask, "", 0}));

TEST_F(Level, DisabledInactiveAndRemovedCollidersAreNotHit) {
  const Ray ray{{0, 1, 0}, {0, 0, 1}};
  RaycastHit hit;
  pickup->getComponent<SphereCollider>()->setEnabled(false);
  enemy->setActive(false);
  ASSERT_TRUE(physics().raycast(ray, hit));
  EXPECT_EQ(hit.object.get(), wall);

  world.remove(*wall); // marked: already out of every cast
  EXPECT_FALSE(physics().raycast(ray, 100, ~kGroundMask, hit));

  enemy->setActive(true);
  ASSERT_TRUE(physics().raycast(ray, hit));
  EXPECT_EQ(hit.object.get(), enemy);
}

TEST_F(Level, CastFromInsideAVolumeSeesPastIt) {
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast(Ray{{0, 1, 3}, {0, 0, 1}}, hit)); // starts inside the pickup
  EXPECT_EQ(hit.object.get(), enemy);
}

TEST_F(Level, MovedObjectIsHitWhereItIsNow) {
  pickup->transform().localPosition = {5, 1, 3};
  RaycastHit hit;
  ASSERT_TRUE(physics().raycast(Ray{{0, 1, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.object.get(), enemy);
}

TEST_F(Level, MissLeavesTheResultUntouchedAndHitHandleGoesNullAfterRemoval) {
  RaycastHit hit;
  hit.distance = -1;
  EXPECT_FALSE(physics().raycast(Ray{{0, 1, 0}, {0, 0, -1}}, 100, ~kGroundMask, hit));
  EXPECT_EQ(hit.distance, -1);

  ASSERT_TRUE(physics().raycast(Ray{{0, 1, 0}, {0, 0, 1}}, hit));
  world.remove(*pickup);
  world.step(1.0f / 60);
  EXPECT_FALSE(hit.object);
  EXPECT_FALSE(hit.collider);
}

} // namespace
} // namespace dr::test
