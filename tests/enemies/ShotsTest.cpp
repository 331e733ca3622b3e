// Enemy projectiles on the first map's real templates, hurting the player through the real
// GM::HitPlayer: the straight spit's fixed heading and its lifetime, the mortar shell's landing
// spot and reach, the laser's harmless widening and its hit per contact, shots that outlive their
// shooter and shots whose player has died.
#include "enemies/Boss1Bullet.hpp"
#include "enemies/EnemyBullet.hpp"
#include "enemies/ShotsFixture.hpp"
#include "enemies/SkyBullet.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "scenes/LevelEnemyShots.hpp"

#include <cmath>

namespace {

using test::Shots;

TEST_F(Shots, SpitKeepsItsFirstHeadingAndVanishesAfterThreeSecondsOnASidestep) {
  const dr::Vec3 start = at() + dr::Vec3(8, 1.5f, 0);
  dr::SceneObject* spit = app.world.instantiate(scenes::kEnemyBulletTemplate, start);
  frames(1);
  const dr::Vec3 heading = spit->transform().forward();
  moveTo(at() + dr::Vec3(0, 0, 4)); // out of its line
  frames(60);
  EXPECT_NEAR(glm::dot(spit->transform().forward(), heading), 1, 1e-5f) << "it never turns after the player";
  frames(60 * 3 - 63);
  EXPECT_EQ(count(scenes::kEnemyBulletTemplate), 1);
  frames(4);
  EXPECT_EQ(count(scenes::kEnemyBulletTemplate), 0) << "gone 3 s after its first frame";
  EXPECT_EQ(gm->hitsTaken, 0);
}

TEST_F(Shots, SpitThatReachesThePlayerHitsOnceForFifteenToTwentyFive) {
  app.world.instantiate(scenes::kEnemyBulletTemplate, at() + dr::Vec3(8, 1.5f, 3));
  frames(120);
  EXPECT_EQ(gm->hitsTaken, 1);
  EXPECT_GE(lost(), EnemyBullet::kDamageMin - 1e-3f);
  EXPECT_LE(lost(), EnemyBullet::kDamageMax + 1e-3f);
  EXPECT_EQ(count(scenes::kEnemyBulletTemplate), 0);
}

struct LandingCase {
  float away; // how far the player has walked from the marked spot when the shell lands
  bool hit;
};

class MortarLanding : public Shots, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(MortarLanding, TheShellLandsWhereThePlayerStoodAndReachesThreePointTwo) {
  const dr::Vec3 spot = at();
  dr::SceneObject* shell = app.world.instantiate(scenes::kMortarShellTemplate, spot + dr::Vec3(10, 2, 0));
  frames(1);
  // The player walks off across the shell's line of flight.
  moveTo(spot + dr::Vec3(0, 0, GetParam().away));
  const dr::SceneObject* mark = shell->getComponent<SkyBullet>()->marker();
  ASSERT_NE(mark, nullptr);
  EXPECT_NEAR(glm::length(mark->transform().position() - (spot + dr::Vec3(0, SkyBullet::kMarkerRaise, 0))), 0, 1e-4f);
  const dr::Ref<dr::SceneObject> flying(shell);
  dr::Vec3 last = shell->transform().position();
  for (int i = 0; i < 180 && flying && !flying->pendingRemoval(); ++i) {
    last = flying->transform().position();
    frames(1);
  }
  EXPECT_TRUE(count(scenes::kMortarShellTemplate) == 0);
  EXPECT_LT(glm::length(last - spot), SkyBullet::kLanding + 1.5f) << "it dived onto the marked spot";
  EXPECT_EQ(count(scenes::kMortarBlastTemplate), 1);
  EXPECT_EQ(count(scenes::kMortarMarkTemplate), 0) << "the mark goes with its shell";
  EXPECT_EQ(gm->hitsTaken, GetParam().hit ? 1 : 0);
  if (GetParam().hit) {
    EXPECT_GE(lost(), SkyBullet::kDamageMin - 1e-3f);
    EXPECT_LE(lost(), SkyBullet::kDamageMax + 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Reach, MortarLanding,
                         ::testing::Values(LandingCase{0, true}, LandingCase{3, true}, LandingCase{3.5f, false},
                                           LandingCase{8, false}));

// A laser fired 6 units in front of the player, at the first boss's muzzle height, straight at it.
Boss1Bullet& fireLaser(dr::World& w, dr::Vec3 player, float damage) {
  const dr::Vec3 muzzle = player + dr::Vec3(0, 2.6f, -6);
  dr::SceneObject* o = w.instantiate(scenes::kBossLaserTemplate, muzzle);
  auto& laser = *o->getComponent<Boss1Bullet>();
  laser.damage = damage;
  return laser;
}

TEST_F(Shots, TheLaserIsHarmlessUntilWidthTwoAndHitsOncePerContact) {
  Boss1Bullet& laser = fireLaser(app.world, at(), 20);
  dr::LineRenderer& line = *laser.laser;
  const dr::BoxCollider& box = *laser.object().getComponent<dr::BoxCollider>();
  int widening = 0;
  while (laser.start_ && widening < 60) {
    EXPECT_LT(line.widthMultiplier, Boss1Bullet::kHarmfulWidth);
    EXPECT_FALSE(box.enabled());
    EXPECT_EQ(gm->hitsTaken, 0) << "no harm while it widens, at width " << line.widthMultiplier;
    frames(1);
    ++widening;
  }
  EXPECT_GT(widening, 2) << "the growth is seen over several frames";
  EXPECT_GE(line.widthMultiplier, Boss1Bullet::kHarmfulWidth);
  EXPECT_TRUE(box.enabled());
  frames(2); // the next physics tick meets the player
  EXPECT_EQ(gm->hitsTaken, 1);
  EXPECT_NEAR(lost(), 20, 1e-3f);
  frames(3);
  EXPECT_EQ(gm->hitsTaken, 1) << "standing in it is one contact";

  // Out and back in while it fades: a second contact, a second hit.
  const dr::Vec3 in = at();
  moveTo(in + dr::Vec3(6, 0, 0));
  frames(2);
  moveTo(in);
  frames(2);
  EXPECT_EQ(gm->hitsTaken, 2);
  frames(30);
  EXPECT_EQ(count(scenes::kBossLaserTemplate), 0) << "gone once its width is below 0";
}

// The shot each shooting kind fires, and the shooter gone before it arrives.
struct ShooterCase {
  const char* templ;
  dr::Vec3 offset; // from the player
};

class ShooterRemoved : public Shots, public ::testing::WithParamInterface<ShooterCase> {};

TEST_P(ShooterRemoved, TheShotStillFliesAndHits) {
  Enemy& e = enemy(GetParam().templ, at() + GetParam().offset);
  e.transform().setForward(glm::normalize(-GetParam().offset));
  const float damage = e.damage;
  const bool laser = e.type == 100;
  e.Shoot();
  app.world.remove(e.object());
  frames(60 * 3);
  EXPECT_EQ(gm->hitsTaken, 1) << GetParam().templ;
  if (laser) {
    EXPECT_NEAR(lost(), damage, 1e-3f) << "the laser carries its boss's damage";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShooterRemoved,
                         ::testing::Values(ShooterCase{"Spitter", {7, 0, 0}}, ShooterCase{"Butcher", {0, 0, -6}}));

struct DeadCase {
  const char* templ;
  dr::Vec3 offset;
};

class PlayerDead : public Shots, public ::testing::WithParamInterface<DeadCase> {};

TEST_P(PlayerDead, AShotWhosePlayerHasDiedDisappears) {
  app.world.instantiate(GetParam().templ, at() + GetParam().offset);
  frames(1);
  ASSERT_EQ(count(GetParam().templ), 1);
  gm->player->Death();
  frames(2);
  EXPECT_EQ(count(GetParam().templ), 0);
  EXPECT_EQ(count(scenes::kMortarMarkTemplate), 0);
  EXPECT_EQ(gm->hitsTaken, 0);
}

INSTANTIATE_TEST_SUITE_P(Shots, PlayerDead,
                         ::testing::Values(DeadCase{scenes::kEnemyBulletTemplate, {8, 1.5f, 0}},
                                           DeadCase{scenes::kMortarShellTemplate, {8, 2, 0}},
                                           DeadCase{scenes::kBossLaserTemplate, {0, 2.6f, -6}}));

} // namespace
