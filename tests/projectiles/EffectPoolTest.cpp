// Strike effects from the pool: a clone shown again plays as a new one would, wherever it is shown
// next, and hidden clones wait outside the frame's work until a volley needs them again.
#include "ProjectileFixture.hpp"

#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSimulation.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "projectiles/BlastFlash.hpp"
#include "projectiles/EffectPool.hpp"

#include "support/ScriptStep.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace {

using scenes::kBulletHitTemplate;
using test::Projectiles;

constexpr float kLife = 0.2f;

using Script = test::ScriptStep;

// What a strike effect shows in one frame.
struct Look {
  dr::Vec3 flashScale{0};
  float flashAlpha = 0;
  bool flashShown = false;
  int sparks = 0;
  float sparksFarthest = 0; // from where the effect was shown, units
  bool operator==(const Look&) const = default;
};

class Pool : public Projectiles {
protected:
  // Ticks before every clone, so that a clone shown again ticks after the call in its frame.
  Script* script = nullptr;
  void SetUp() override {
    Projectiles::SetUp();
    script = &app.world.createObject("Script").addComponent<Script>();
    frames(1);
  }
  Look look(const dr::SceneObject& fx, const dr::Vec3& at) const {
    Look l;
    const BlastFlash* flash = fx.getComponentInChildren<BlastFlash>(true);
    const dr::ParticleSystem* sparks = fx.getComponentInChildren<dr::ParticleSystem>(true);
    if (flash) {
      l.flashScale = flash->transform().localScale;
      l.flashAlpha = flash->renderer->material().color.a;
      l.flashShown = flash->object().activeInHierarchy();
    }
    if (sparks) {
      l.sparks = sparks->particleCount();
      for (const dr::Particle& p : sparks->particles())
        l.sparksFarthest = std::max(l.sparksFarthest, glm::length(p.position - at));
    }
    return l;
  }
  // Shows the effect at `at` in a frame tick, as a strike does, and follows it over its life.
  std::vector<Look> play(const dr::Vec3& at, dr::SceneObject** made = nullptr) {
    dr::World& w = app.world;
    dr::SceneObject* fx = nullptr;
    script->action = [&] { fx = EffectPool::Show(w, kBulletHitTemplate, at, dr::eulerToQuat({0, 90, 0}), kLife); };
    frames(1);
    EXPECT_NE(fx, nullptr);
    if (made) *made = fx;
    std::vector<Look> looks;
    for (int i = 0; i < 12 && fx; ++i) {
      looks.push_back(look(*fx, at));
      frames(1);
    }
    return looks;
  }
};

TEST_F(Pool, AShownAgainClonePlaysAsANewOneWhereItIsShown) {
  dr::SceneObject* first = nullptr;
  const std::vector<Look> fresh = play({0, 1, 0}, &first);
  frames(2);
  ASSERT_FALSE(first->activeInHierarchy()) << "hidden once its time is up";
  dr::SceneObject* again = nullptr;
  const std::vector<Look> reused = play({30, 1, -20}, &again);
  EXPECT_EQ(again, first) << "the hidden clone is shown again";
  EXPECT_EQ(made[kBulletHitTemplate], 1);
  ASSERT_EQ(fresh.size(), reused.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(fresh[i].flashScale, reused[i].flashScale) << "frame " << i;
    EXPECT_EQ(fresh[i].flashAlpha, reused[i].flashAlpha) << "frame " << i;
    EXPECT_EQ(fresh[i].flashShown, reused[i].flashShown) << "frame " << i;
    EXPECT_LT(reused[i].sparksFarthest, 3.0f) << "frame " << i << ": sparks fly from the new place only";
  }
  EXPECT_EQ(fresh[1].sparks, reused[1].sparks) << "the burst goes off again";
  EXPECT_GT(reused[1].sparks, 0);
}

TEST_F(Pool, HiddenClonesLeaveTheFrameUntilAVolleyNeedsThemAgain) {
  dr::World& w = app.world;
  frames(1);
  const size_t emitters = w.systemOrAdd<dr::ParticleSimulation>().size();
  const auto volley = [&](float z) {
    for (int i = 0; i < 40; ++i)
      EffectPool::Show(w, kBulletHitTemplate, {static_cast<float>(i), 1, z}, dr::Quat(1, 0, 0, 0), kLife);
  };
  volley(0);
  frames(1);
  EXPECT_EQ(shown(kBulletHitTemplate), 40);
  EXPECT_EQ(w.systemOrAdd<dr::ParticleSimulation>().size(), emitters + 40);
  seconds(kLife + 0.05f);
  EXPECT_EQ(shown(kBulletHitTemplate), 0);
  EXPECT_EQ(w.systemOrAdd<dr::ParticleSimulation>().size(), emitters) << "hidden emitters are not walked";
  volley(5);
  volley(10); // more than were ever shown at once: the pool grows
  frames(1);
  EXPECT_EQ(shown(kBulletHitTemplate), 80);
  EXPECT_EQ(made[kBulletHitTemplate], 80);
  EXPECT_EQ(EffectPool::Show(w, "noSuchEffect", {0, 0, 0}, dr::Quat(1, 0, 0, 0), kLife), nullptr);
}

TEST_F(Pool, GoesWithTheSceneAndStartsAgainInTheNext) {
  dr::World& w = app.world;
  play({0, 1, 0});
  ASSERT_TRUE(w.loadSceneNow("Boot"));
  scenes::registerProjectileTemplates(w);
  dr::SceneObject* fx = EffectPool::Show(w, kBulletHitTemplate, {0, 1, 0}, dr::Quat(1, 0, 0, 0), kLife);
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->activeInHierarchy());
  seconds(kLife + 0.05f);
  EXPECT_FALSE(fx->activeInHierarchy());
}

} // namespace
