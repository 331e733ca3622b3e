// The shooters in their own levels, with the real spawner, templates and profile: the first map's
// ranged zombie and its boss, the second map's boss. Each fires the shot its template names, and
// the shots reach the standing player through GM::HitPlayer.
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "player/Player.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/LevelEnemyShots.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ShooterCase {
  const char* scene;
  int kind;         // the enemy brought in
  const char* shot; // the template its shots come from
  int atLeast;      // shots within 20 s
};

class LevelShooters : public ::testing::TestWithParam<ShooterCase> {};

TEST_P(LevelShooters, FireTheirOwnShotsAtThePlayer) {
  const ShooterCase& c = GetParam();
  test::App app;
  app.boot();
  app.world.scenes().load(c.scene);
  app.frames(2);
  GM& gm = *GM::instance;
  gm.player->Pause(); // it holds its fire: the shooter lives on
  gm.spawner->object().setActive(false);
  gm.maxHP = gm.curHP = 1e6f;
  Spawner& spawner = *gm.spawner;
  if (c.kind == 200) {
    dr::SceneObject* o = app.world.instantiate(spawner.boss2, {0, 0, 0});
    ASSERT_NE(o, nullptr);
    o->getComponent<Enemy>()->SetPoint(nullptr, spawner.curDay);
  } else {
    spawner.AddBonusEnemy(c.kind);
  }
  int shots = 0;
  for (int f = 0; f < 60 * 20; ++f) {
    app.world.step(kFrame);
    for (auto& o : app.world.objects())
      if (o->name == c.shot) {
        ++shots;
        o->name += " (counted)"; // nothing finds shots by name
      }
  }
  EXPECT_GE(shots, c.atLeast) << c.scene << " kind " << c.kind;
  EXPECT_GT(gm.hitsTaken, 0);
  std::printf("%s kind %d: %d shots of %s, %d hits taken\n", c.scene, c.kind, shots, c.shot, gm.hitsTaken);
}

INSTANTIATE_TEST_SUITE_P(Maps, LevelShooters,
                         ::testing::Values(ShooterCase{"Level1", 4, scenes::kEnemyBulletTemplate, 1},
                                           ShooterCase{"Level1", 100, scenes::kBossLaserTemplate, 2},
                                           ShooterCase{"Level2", 200, scenes::kMortarShellTemplate, 4}));

} // namespace
