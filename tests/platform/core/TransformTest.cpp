// Transforms: world placement through parents, Euler angles, look-at, rotation about own or
// world axes.
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

// Checks the rotation and placement conventions that code using Transform relies on: angles in
// degrees, forward along +z, right along +x and up along +y at rest. Tests set a pose through one
// call and read it back through another, such as Euler angles against direction vectors, or local
// against world position. Expected vectors are worked out by hand and compared per component
// within a tolerance.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Input and result are kept apart because the angles come back wrapped: -90 reads as 270 and 450
// as 90.
struct EulerCase {
  Vec3 set;
  Vec3 read; // what eulerAngles reads back: every angle in [0, 360)
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackInZeroTo360) {
  World world;
  auto& t = world.createObject("o").transform();
  t.setEulerAngles(GetParam().set);
  // The comparison does not wrap, so 359.999 would fail against an expected 0. The tolerance is in
  // degrees here and wider than the default.
  expectNear(t.eulerAngles(), GetParam().read, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerRoundTrip,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, 90, 0}, {0, 90, 0}},
                                           EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{0, 450, 0}, {0, 90, 0}},
                                           EulerCase{{0, 359.5f, 0}, {0, 359.5f, 0}},
                                           EulerCase{{30, 45, 0}, {30, 45, 0}}, EulerCase{{-20, 10, 5}, {340, 10, 5}}));

TEST(Transform, YawNinetyTurnsForwardToPlusX) {
  World world;
  auto& t = world.createObject("o").transform();
  t.setEulerAngles(Vec3(0, 90, 0));
  expectNear(t.forward(), Vec3(1, 0, 0));
  // The same turn that takes +z to +x takes +x to -z.
  expectNear(t.right(), Vec3(0, 0, -1));
  expectNear(t.up(), Vec3(0, 1, 0));
}

TEST(Transform, ChildFollowsParentPositionRotationAndScale) {
  World world;
  auto& p = world.createObject("p");
  auto& c = world.createObject("c", &p);
  p.transform().localPosition = Vec3(10, 0, 0);
  p.transform().setEulerAngles(Vec3(0, 90, 0));
  p.transform().localScale = Vec3(2, 2, 2);
  c.transform().localPosition = Vec3(0, 0, 1);
  // Scale applies first, then rotation, then the parent's position: (0, 0, 1) doubles to (0, 0,
  // 2), yaw turns it to (2, 0, 0), and adding (10, 0, 0) gives 12.
  expectNear(c.transform().position(), Vec3(12, 0, 0));
  c.transform().setPosition(Vec3(10, 4, 0));
  // Backwards through the parent: the offset (0, 4, 0) is unchanged by the yaw, and dividing by
  // the scale of 2 gives a local height of 2.
  expectNear(c.transform().localPosition, Vec3(0, 2, 0));
  // Re-parenting to the root keeps the world placement by default.
  c.transform().setParent(nullptr);
  expectNear(c.transform().position(), Vec3(10, 4, 0));
}

TEST(Transform, LookAtHonoursTheUpVector) {
  World world;
  auto& t = world.createObject("o").transform();
  t.localPosition = Vec3(0, 10, -10);
  t.lookAt(Vec3(0, 0, 0));
  expectNear(t.forward(), glm::normalize(Vec3(0, -1, 1)));
  EXPECT_GT(t.up().y, 0);
  t.localPosition = Vec3(0, 0, 0);
  // The view runs along +x, where up could be any direction across it; the second argument settles
  // it as +z.
  t.lookAt(Vec3(5, 0, 0), Vec3(0, 0, 1));
  expectNear(t.forward(), Vec3(1, 0, 0));
  expectNear(t.up(), Vec3(0, 0, 1));
}

TEST(Transform, RotateInSelfOrWorldSpace) {
  World world;
  auto& a = world.createObject("a").transform();
  auto& b = world.createObject("b").transform();
  a.setEulerAngles(Vec3(0, 0, 90)); // rolled onto its side
  b.setEulerAngles(Vec3(0, 0, 90));
  a.rotate(Vec3(0, 1, 0), 90, Space::Self);
  b.rotate(Vec3(0, 1, 0), 90, Space::World);
  expectNear(b.forward(), Vec3(1, 0, 0));        // turning about world up swings forward to +x
  expectNear(a.forward(), Vec3(0, 1, 0), 1e-3f); // turning about its own up (now -x) tips it up
  a.translate(Vec3(0, 0, 2), Space::Self);
  // Self space moves along the object's own forward, by now world +y, so two units ahead become
  // two units up.
  expectNear(a.position(), Vec3(0, 2, 0), 1e-3f);
}

TEST(MathHelpers, LerpClampsAndSlerpEases) {
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
  // The factor is held to 0..1, so 7 acts as 1 and -1 as 0.
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 7.0f), 4.0f);
  EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
  const Quat a = eulerToQuat(Vec3(0, 0, 0)), b = eulerToQuat(Vec3(0, 90, 0));
  EXPECT_NEAR(angleBetween(slerp(a, b, 0.5f), a), 45, 1e-3);
  // The third argument limits the turn in degrees: 10 of the 90 between a and b.
  EXPECT_NEAR(angleBetween(rotateTowards(a, b, 10), a), 10, 1e-3);
  EXPECT_NEAR(wrapDegrees(370), 10, 1e-4);
  EXPECT_NEAR(wrapDegrees(-10), 350, 1e-4);
}

} // namespace
} // namespace dr::test
