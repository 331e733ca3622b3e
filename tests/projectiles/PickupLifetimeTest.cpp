// The two lifetime helpers: Destroyer removes its object after its time, DestroyShield lets a
// shield lie for 2 s, sink 1 unit over the next second and go.
#include "PickupFixture.hpp"
#include "projectiles/DestroyShield.hpp"
#include "projectiles/Destroyer.hpp"

#include <cmath>

namespace {

using Lifetime = PickupFixture;

TEST_F(Lifetime, ADestroyerRemovesItsObjectAfterItsTime) {
  for (float t : {0.0f, 0.5f, 1.25f}) {
    dr::SceneObject& o = world.createObject("Effect");
    o.addComponent<Destroyer>().t = t;
    dr::Ref<dr::SceneObject> ref(&o);
    step(t - 0.05f);
    if (t > 0) {
      EXPECT_TRUE(ref) << "still there just before " << t << " s";
    }
    step(0.1f);
    EXPECT_FALSE(ref) << "gone just after " << t << " s";
  }
}

TEST_F(Lifetime, ADroppedShieldLiesSinksAndGoes) {
  dr::SceneObject& o = world.createObject("Shield");
  o.transform().setPosition({1, 0.07f, 2});
  o.addComponent<DestroyShield>();
  dr::Ref<dr::SceneObject> ref(&o);
  struct Moment {
    float at; // seconds
    float y;  // expected height; NaN: the piece is gone
  };
  // clang-format off
  const Moment moments[] = {
      {1.0f,  0.07f},
      {1.95f, 0.07f},
      {2.5f,  0.07f - 0.5f},
      {2.95f, 0.07f - 0.95f},
      {3.05f, std::nanf("")},
  };
  // clang-format on
  float t = 0;
  for (const Moment& m : moments) {
    step(m.at - t);
    t = m.at;
    if (std::isnan(m.y)) {
      EXPECT_FALSE(ref) << "gone at " << m.at << " s";
    } else {
      ASSERT_TRUE(ref) << "still there at " << m.at << " s";
      EXPECT_NEAR(o.transform().position().y, m.y, 0.02f) << "at " << m.at << " s";
      EXPECT_FLOAT_EQ(o.transform().position().x, 1);
    }
  }
}

} // namespace
