// Shadow-caster culling: a caster counts when its shadow may fall in view, even from outside it.
#include "platform/gfx/model/Frustum.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace dr {
namespace {

// The game's kind of view: high and behind, looking down at the ground ahead.
Frustum topDownView() {
  const Mat4 view = glm::lookAt(Vec3(0, 15, -12), Vec3(0, 0, 1), Vec3(0, 1, 0));
  return Frustum(glm::perspective(glm::radians(50.0f), 16.0f / 9.0f, 0.3f, 200.0f) * view);
}

TEST(ShadowCull, ACasterCountsWhereItsShadowCanFall) {
  const Frustum f = topDownView();
  const Vec3 towardView = glm::normalize(Vec3(1, -0.35f, 0)); // low sun, travelling toward +x
  const Vec3 awayFromView = glm::normalize(Vec3(-1, -0.35f, 0));
  const Vec3 overhead = glm::normalize(Vec3(0.2f, -1, 0.1f));
  const Vec3 atHorizon = glm::normalize(Vec3(-1, -0.02f, 0));
  const Vec3 inView{0, 1, 0}, leftOfView{-24, 3, 0}, farAway{120, 1, 120};
  ASSERT_TRUE(f.intersectsSphere(inView, 1));
  ASSERT_FALSE(f.intersectsSphere(leftOfView, 1)) << "the caster itself is out of view";
  ASSERT_FALSE(f.intersectsSphere(farAway, 1));
  struct Case {
    Vec3 centre, light;
    bool counts;
  };
  // clang-format off
  const Case cases[] = {
      {inView,     overhead,     true},
      {inView,     awayFromView, true},
      {leftOfView, towardView,   true},  // its long shadow reaches into the view
      {leftOfView, awayFromView, false}, // it falls further out
      {leftOfView, overhead,     false},
      {farAway,    towardView,   false},
      {farAway,    atHorizon,    true},  // too long to bound: kept
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(f.mayHoldShadowOf(c.centre, 1, c.light), c.counts)
        << "caster at " << c.centre.x << ", light " << c.light.x << " " << c.light.y << " " << c.light.z;
}

} // namespace
} // namespace dr
