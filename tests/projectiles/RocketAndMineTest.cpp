// Falling rockets and bombs: where and when they strike, their radius and damage (3 x GM::damage,
// never critical, none of the roll's factors), their challenges, sounds, blasts and lives; and the
// rule every blast keeps: a kill inside it does not spare the enemy listed after.
#include "ProjectileFixture.hpp"
#include "projectiles/GroundMarker.hpp"
#include "projectiles/Mine.hpp"
#include "projectiles/Rocket.hpp"
#include "projectiles/Strikes.hpp"

#include <cmath>

namespace {

using test::Projectiles;

// Where a rocket called above `hitPoint` first goes below height 0, stepping 60 frames a second.
dr::Vec3 strikePoint(const dr::Vec3& hitPoint) {
  const dr::Vec3 flight = glm::normalize(scenes::kRocketFlight);
  dr::Vec3 p = hitPoint + strikes::kRocketOffset;
  while (p.y >= 0) p += flight * (Rocket::kSpeed / 60.0f);
  return p;
}

Rocket& rocketAbove(dr::World& w, const dr::Vec3& hitPoint) {
  dr::SceneObject* o = strikes::SpawnAsTemplate(w, scenes::kRocketTemplate, hitPoint + strikes::kRocketOffset);
  return *o->getComponent<Rocket>();
}

TEST_F(Projectiles, TheRocketTemplateFliesOntoTheStruckPoint) {
  const Rocket& r = rocketAbove(app.world, {0, 1, 0});
  const dr::Vec3 up = r.transform().up();
  EXPECT_NEAR(glm::length(up - glm::normalize(dr::Vec3(10.1f, -17.11f, 0))), 0, 1e-5f);
}

// A rocket called above an enemy standing at height 1 strikes the frame it goes below 0, every
// enemy within 7 of the rocket, for 3 x GM::damage whatever the roll's factors say.
struct RadiusCase {
  const char* name;
  float distance; // from the rocket where it strikes to the bystander's own position
  bool struck;
};
class RocketRadius : public Projectiles, public ::testing::WithParamInterface<RadiusCase> {};

TEST_P(RocketRadius, StrikesBelowHeightZeroWithinSeven) {
  gm->damage = 20;
  gm->moreDamage = 3;
  gm->critChange = 2;
  gm->canLowHP = gm->lowHP = true;
  Enemy& target = enemy({0, 1, 0});
  const dr::Vec3 at = strikePoint({0, 2, 0});
  const float side = std::sqrt(GetParam().distance * GetParam().distance - at.y * at.y);
  Enemy& bystander = enemy({at.x, 0, at.z + side});
  const float crits = P->curCritHits;
  Rocket& r = rocketAbove(app.world, {0, 2, 0});
  int frame = 0;
  while (!r.struck() && frame < 120) {
    frames(1);
    ++frame;
    if (!r.struck()) {
      ASSERT_GE(r.transform().position().y, 0);
      ASSERT_FLOAT_EQ(lost(target), 0);
    }
  }
  ASSERT_TRUE(r.struck());
  EXPECT_NEAR(glm::length(r.transform().position() - at), 0, 1e-3f);
  EXPECT_FLOAT_EQ(lost(target), 60);
  EXPECT_FLOAT_EQ(lost(bystander), GetParam().struck ? 60 : 0);
  EXPECT_FLOAT_EQ(P->curCritHits, crits) << "never critical";
  frames(20);
  EXPECT_FLOAT_EQ(lost(target), 60) << "it strikes once";
}

INSTANTIATE_TEST_SUITE_P(Table, RocketRadius,
                         ::testing::Values(RadiusCase{"Inside", 6.9f, true}, RadiusCase{"Outside", 7.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Projectiles, ARocketCountsWhooshesBlastsAndGoesASecondAfterItsStrike) {
  const float rockets = P->curRockets;
  Rocket& r = rocketAbove(app.world, {0, 1, 0});
  const dr::Ref<dr::SceneObject> obj(&r.object());
  frames(1);
  EXPECT_FLOAT_EQ(P->curRockets, rockets + 1) << "counted at its first frame, striking or not";
  EXPECT_TRUE(P->soundManager->rocketWhoosh->isPlaying());
  EXPECT_FALSE(P->soundManager->explosion->isPlaying());
  while (!r.struck()) frames(1);
  EXPECT_TRUE(P->soundManager->explosion->isPlaying());
  EXPECT_EQ(made[scenes::kExplosionTemplate], 1);
  seconds(0.95f);
  EXPECT_TRUE(obj);
  seconds(0.1f);
  EXPECT_FALSE(obj);
  seconds(2);
  EXPECT_EQ(live(scenes::kExplosionTemplate), 0) << "the blast removes itself";
}

TEST_F(Projectiles, TheLandingMarkLiesWhereTheRocketWillStrikeUntilItDoes) {
  rocketAbove(app.world, {4, 1, -3});
  frames(1);
  dr::SceneObject* mark = app.world.find("LandingMark");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->parent(), nullptr);
  const dr::Vec3 at = strikePoint({4, 1, -3});
  EXPECT_NEAR(mark->transform().position().x, at.x, 0.7f) << "within one frame's flight";
  EXPECT_NEAR(mark->transform().position().z, -3, 1e-4f);
  EXPECT_LT(mark->transform().position().y, 0.1f);
  seconds(1);
  EXPECT_EQ(app.world.find("LandingMark"), nullptr);
}

TEST_F(Projectiles, ARocketThatNeverComesDownLeavesThePlayfield) {
  // Cloned without its template's turn, it flies straight up.
  dr::SceneObject* o = app.world.instantiate(scenes::kRocketTemplate, {0, 5, 0});
  const dr::Ref<dr::SceneObject> obj(o);
  seconds(7);
  EXPECT_FALSE(obj);
}

// ---- Bombs -------------------------------------------------------------------------------------

TEST_F(Projectiles, ABombLiesTurnedAtRandomAndCounts) {
  const float bombs = P->curBombs;
  dr::SceneObject& a = shoot(scenes::kMineTemplate, {0, 0, 0}, 0);
  dr::SceneObject& b = shoot(scenes::kMineTemplate, {5, 0, 0}, 0);
  frames(1);
  EXPECT_FLOAT_EQ(P->curBombs, bombs + 2);
  EXPECT_NEAR(glm::length(a.transform().up() - dr::kUp), 0, 1e-5f) << "turned about its vertical only";
  EXPECT_GT(std::abs(a.transform().eulerAngles().y - b.transform().eulerAngles().y), 1e-3f);
}

TEST_F(Projectiles, ABombWhereNoEnemyComesStays) {
  enemy({2, 0, 0}); // exactly 2 away: not within
  dr::SceneObject& bomb = shoot(scenes::kMineTemplate, {0, 0, 0}, 0);
  const dr::Ref<dr::SceneObject> obj(&bomb);
  seconds(60);
  EXPECT_TRUE(obj);
  EXPECT_FALSE(bomb.getComponent<Mine>()->triggered());
}

struct BombCase {
  const char* name;
  float distance; // from the bomb to the bystander's own position
  bool struck;
};
class BombBlast : public Projectiles, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombBlast, GoesOffTheFrameAfterAnEnemyComesWithinTwo) {
  gm->damage = 20;
  gm->critChange = 2;
  gm->moreDamage = 2;
  Enemy& comer = enemy({5, 0, 0});
  Enemy& bystander = enemy({0, 0, GetParam().distance});
  dr::SceneObject& bomb = shoot(scenes::kMineTemplate, {0, 0, 0}, 0);
  const dr::Ref<dr::SceneObject> obj(&bomb);
  Mine& m = *bomb.getComponent<Mine>();
  frames(2);
  EXPECT_FALSE(m.triggered());
  comer.transform().setPosition({1.99f, 0, 0});
  frames(1);
  EXPECT_TRUE(m.triggered());
  EXPECT_FLOAT_EQ(lost(comer), 0) << "not yet";
  EXPECT_EQ(made[scenes::kExplosionTemplate], 0);
  frames(1);
  EXPECT_FLOAT_EQ(lost(comer), 60);
  EXPECT_FLOAT_EQ(lost(bystander), GetParam().struck ? 60 : 0);
  EXPECT_EQ(made[scenes::kExplosionTemplate], 1);
  EXPECT_TRUE(P->soundManager->explosion->isPlaying());
  EXPECT_FALSE(obj);
}

INSTANTIATE_TEST_SUITE_P(Table, BombBlast,
                         ::testing::Values(BombCase{"Inside", 5.9f, true}, BombCase{"AtTheRadius", 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Every blast -------------------------------------------------------------------------------

// Three enemies close together, the second one blow from death: whatever the blast, the third is
// struck as well, though the kill takes the second out of the run's list in the middle of it.
enum class Source { Grenade, FireBurst, Rocket, Mine };
struct ChainCase {
  const char* name;
  Source source;
  float third; // what the third enemy loses
};
class BlastChain : public Projectiles, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(BlastChain, AKillInsideABlastSparesNoOne) {
  const ChainCase c = GetParam();
  dr::Vec3 at(0, 0, 0);
  if (c.source == Source::Rocket) at = strikePoint({0, 1, 0}) * dr::Vec3(1, 0, 1);
  // The first stands apart from the blast's centre so that only the blast reaches the others.
  Enemy& first = enemy(at);
  Enemy& second = enemy(at + dr::Vec3(0.5f, 0, 0.5f), 1);
  Enemy& third = enemy(at + dr::Vec3(-0.5f, 0, 0.5f));
  switch (c.source) {
  case Source::Grenade:
    bullet(scenes::kLauncherRocketTemplate, at + dr::Vec3(0, 1, 0));
    break;
  case Source::FireBurst:
    P->curGun = 2;
    player->special = true;
    bullet(scenes::kShotgunBulletTemplate, at + dr::Vec3(0, 1, 0));
    break;
  case Source::Rocket:
    rocketAbove(app.world, {0, 1, 0});
    break;
  case Source::Mine:
    shoot(scenes::kMineTemplate, at + dr::Vec3(0, 0, -1), 0);
    break;
  }
  seconds(1);
  EXPECT_GT(lost(first), 0);
  EXPECT_FALSE(second.isAlive);
  EXPECT_NEAR(lost(third), c.third, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, BlastChain,
                         ::testing::Values(ChainCase{"Grenade", Source::Grenade, 10},
                                           ChainCase{"FireBurst", Source::FireBurst, 10 / 1.5f},
                                           ChainCase{"Rocket", Source::Rocket, 30},
                                           ChainCase{"Mine", Source::Mine, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
