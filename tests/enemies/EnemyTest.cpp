// Enemy behaviour: day scaling, emergence, eggs, chasing and reach, ranged timing, blinding,
// the corpse, and handles to removed objects.
#include "EnemyFixture.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Checks enemy rules by stepping a bare world at a fixed frame time and reading back the enemy,
// the run manager and the animator parameters. The fixture's spawn places an enemy and applies the
// day through SetPoint; ordinary kinds then need ShowEnd, called or sent by the test in place of
// the emerge clip's event, while snakes and eggs start by themselves. The player stands at the
// origin until a test moves it, so an enemy's position gives its distance. Where walking would
// disturb a check, the test switches the agent off after ShowEnd.
struct DayCase {
  int day;
  float health, factor, boss1ShootCD;
};
class DayScaling : public EnemyFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayScaling, HealthSpeedsDamageAndLaserCooldownFollowTheDay) {
  const DayCase c = GetParam();
  // Kind 100 serves every row because it also has the laser cooldown. The fixture's template gives
  // the unscaled values, agent speed 3 and maxSpeed 6, so day 2 must give 3.24 and 6.48.
  Enemy& e = spawn(100, c.day);
  EXPECT_NEAR(e.maxHP, c.health, 1e-3);
  EXPECT_FLOAT_EQ(e.curHP, e.maxHP);
  EXPECT_NEAR(Enemy::DayFactor(c.day), c.factor, 1e-5);
  EXPECT_NEAR(e.agent->speed, 3 * c.factor, 1e-4);
  EXPECT_NEAR(e.maxSpeed, 6 * c.factor, 1e-4);
  EXPECT_NEAR(e.damage, 15 * c.factor, 1e-4);
  // The cooldown is 4 seconds divided by the day factor. The table rounds it to two decimals (day
  // 4: 4 / 1.24 = 3.226, listed as 3.23), hence the wider tolerance.
  EXPECT_NEAR(e.boss1ShootCD, c.boss1ShootCD, 5e-3);
}

// The factor grows by 0.08 a day from 1 on day 1, so day 5 gives 1 + 4 x 0.08 = 1.32. Health does
// not follow it: day 5 expects 154, not 132.
INSTANTIATE_TEST_SUITE_P(Days, DayScaling,
                         ::testing::Values(DayCase{1, 100, 1.00f, 4.00f}, DayCase{2, 110, 1.08f, 3.70f},
                                           DayCase{4, 130, 1.24f, 3.23f}, DayCase{5, 154, 1.32f, 3.03f},
                                           DayCase{10, 304, 1.72f, 2.33f}, DayCase{20, 754, 2.52f, 1.59f}));

TEST_F(EnemyFixture, SnakeDamageIsAWholeNumberFromThreeToSevenOnAnyDay) {
  std::set<int> seen;
  // Sixty snakes go through days 1 to 20 three times. If the five damage values are equally
  // likely, the chance that one never turns up is about 5 x 0.8^60, below 1 in 100,000.
  for (int i = 0; i < 60; ++i) {
    Enemy& s = spawn(61, 1 + i % 20);
    EXPECT_EQ(s.damage, std::floor(s.damage));
    EXPECT_GE(s.damage, 3);
    EXPECT_LE(s.damage, 7);
    EXPECT_NEAR(s.agent->speed, 3 * Enemy::DayFactor(1 + i % 20), 1e-4) << "speeds still scale";
    seen.insert(static_cast<int>(s.damage));
  }
  EXPECT_EQ(seen.size(), 5u);
}

// Until ShowEnd an enemy neither registers, chases nor takes hits.
TEST_F(EnemyFixture, AnEnemyWaitsForItsEmergence) {
  makeSpawner();
  player->transform().setPosition(dr::Vec3(2, 0, 0));
  Enemy& e = spawn(1, 1, nullptr, dr::Vec3(5, 0, 0));
  step(2);
  EXPECT_FALSE(e.canStart);
  EXPECT_TRUE(gm->enemies.empty());
  EXPECT_FALSE(e.agent->hasDestination());
  // Ten times its health, so a hit that got through before the emergence could not go unnoticed.
  e.Hit(1000, false);
  EXPECT_TRUE(e.isAlive);
  EXPECT_FLOAT_EQ(e.curHP, 100);

  ASSERT_EQ(e.object().sendMessage("ShowEnd"), 1); // the emerge clip's last event
  EXPECT_TRUE(e.canStart);
  ASSERT_EQ(gm->enemies.size(), 1u);
  EXPECT_EQ(gm->enemies[0].get(), &e);
  EXPECT_TRUE(e.agent->hasDestination());
  // No frame runs between the message and this check, so ShowEnd itself must request the first
  // path.
  EXPECT_EQ(e.agent->destination(), player->transform().position());
}

TEST_F(EnemyFixture, ASnakeStartsOnItsOwnAndBurstsOnThePlayer) {
  makeSpawner();
  Enemy& s = spawn(61, 1, nullptr, dr::Vec3(10, 0, 0));
  world.step(kFrame);
  EXPECT_TRUE(s.canStart);
  EXPECT_EQ(gm->enemies.size(), 1u);
  // Taken after the snake has started and before it bursts, so that only a change made by the
  // burst would show.
  const int left = gm->enemyLeft;
  s.transform().setPosition(dr::Vec3(1, 0, 0)); // within reach of the player at the origin
  world.step(kFrame);
  EXPECT_FALSE(s.isAlive);
  EXPECT_TRUE(gm->enemies.empty());
  EXPECT_FLOAT_EQ(hpLost(), s.damage) << "one burst";
  EXPECT_EQ(gm->enemyLeft, left) << "a snake is not one of the day's enemies";
}

TEST_F(EnemyFixture, AnEggRisesStartsAndHatchesThreeSnakes) {
  // The snakes are expected to read their day from the spawner, so it is set here as well as on
  // the egg.
  makeSpawner().curDay = 3;
  world.step(kFrame);
  Enemy& egg = spawn(201, 3, points[0]);
  const dr::Vec3 p = points[0]->transform().position();
  // The point lies at ground height 0: the egg begins 1.2 below it and aims for 0.2 above it.
  EXPECT_NEAR(egg.transform().position().y, -1.2f, 1e-5);
  EXPECT_NEAR(egg.startTargetP.y, 0.2f, 1e-5);
  EXPECT_FALSE(egg.agent->enabled());

  int frames = 0;
  // The limit of 120 frames makes an egg that never starts fail the assertion below instead of
  // looping forever.
  while (!egg.canStart && frames < 120) {
    world.step(kFrame);
    ++frames;
    if (!egg.canStart) {
      // The egg may start only once it has come above the ground, so while it is still waiting its
      // height must not exceed 0.
      EXPECT_LE(egg.transform().position().y, 0.0f);
    }
  }
  ASSERT_TRUE(egg.canStart);
  EXPECT_GT(egg.transform().position().y, 0.0f);
  EXPECT_TRUE(egg.agent->enabled());
  EXPECT_FALSE(points[0]->activeSelf()) << "the point is free again";
  EXPECT_EQ(gm->enemies.size(), 1u);

  // The two steps bracket the hatching: nothing at 4.9 seconds after the start, three snakes by
  // 5.1.
  step(4.9f);
  EXPECT_TRUE(egg.isAlive);
  EXPECT_TRUE(enemiesOfType(61).empty());
  step(0.2f);
  EXPECT_FALSE(egg.isAlive);
  auto snakes = enemiesOfType(61);
  ASSERT_EQ(snakes.size(), 3u);
  for (Enemy* s : snakes) {
    const dr::Vec3 d = s->transform().position() - dr::Vec3(p.x, 0, p.z);
    EXPECT_LE(std::abs(d.x), 1.5f + 1e-3f);
    EXPECT_LE(std::abs(d.z), 1.5f + 1e-3f);
    // Day 3 health is 120, between the 110 of day 2 and the 130 of day 4; snakes left on day 1
    // would have 100.
    EXPECT_NEAR(s->maxHP, 120, 1e-3) << "snakes take the spawner's day";
  }
}

// Path requests are spread: an enemy re-paths only when the physics-tick counter is a multiple
// of its own period, once per such count (a frame without a tick sees the same count again), and
// keeps its last destination in between.
TEST_F(EnemyFixture, ChasersRePathOnlyOnTheirOwnTicks) {
  world.createObject("FixedTime").addComponent<FixedTime>();
  Enemy& e = spawn(1, 1, nullptr, dr::Vec3(30, 0, 0));
  world.step(kFrame);
  e.ShowEnd();
  EXPECT_GE(e.findPlayer, 30);
  EXPECT_LE(e.findPlayer, 49);
  e.agent->setEnabled(false); // keep it out of reach: only the destination matters here
  std::vector<int> ticks;
  // ShowEnd has already set a destination, so the loop must count only the changes after it.
  dr::Vec3 last = e.agent->destination();
  for (int f = 0; f < 600; ++f) {
    // The player moves every frame, so a repeated request would show as a new destination.
    player->transform().setPosition(dr::Vec3(0, 0, 0.01f * static_cast<float>(f + 1)));
    world.step(kFrame);
    if (e.agent->destination() != last) {
      last = e.agent->destination();
      ticks.push_back(FixedTime::fixedFrameRate);
      EXPECT_EQ(FixedTime::fixedFrameRate % e.findPlayer, 0);
    }
  }
  // At 60 frames and 50 ticks a second, some frames see the same count as the frame before. A
  // second request on such a frame would put two equal counts side by side.
  EXPECT_EQ(std::adjacent_find(ticks.begin(), ticks.end()), ticks.end()) << "one request per tick count";
  // 10 seconds are 500 ticks.
  const int multiples = 500 / e.findPlayer;
  // A period of 30 gives 500 / 30 = 16 multiples, so 15 to 17 requests pass. The slack of one
  // covers where in its period the run begins and ends.
  EXPECT_GE(static_cast<int>(ticks.size()), multiples - 1);
  EXPECT_LE(static_cast<int>(ticks.size()), multiples + 1);
}

// An enemy that stopped in reach stays put when the player walks off, until AgentMove.
TEST_F(EnemyFixture, AHaltedEnemyStaysHaltedUntilReleased) {
  Enemy& e = spawn(1, 1, nullptr, dr::Vec3(2, 0, 0));
  world.step(kFrame);
  e.ShowEnd();
  world.step(kFrame);
  EXPECT_TRUE(e.isAttack);
  EXPECT_TRUE(e.agent->isStopped);
  // Facing the player at the origin.
  EXPECT_NEAR(e.transform().forward().x, -1, 1e-3);

  player->transform().setPosition(dr::Vec3(20, 0, 0));
  step(1);
  EXPECT_FALSE(e.isAttack);
  // Losing reach ends the attack but not the halt; only the AgentMove message below lets the agent
  // walk again.
  EXPECT_TRUE(e.agent->isStopped);
  e.object().sendMessage("AgentMove");
  EXPECT_FALSE(e.agent->isStopped);
}

TEST_F(EnemyFixture, TheSecondBossNeitherStopsNorTurnsInReach) {
  Enemy& b = spawn(200, 1, nullptr, dr::Vec3(0, 0, 1));
  world.step(kFrame);
  b.ShowEnd();
  // Taken after ShowEnd, so the comparison covers just the frame in which the boss comes into
  // reach.
  const dr::Quat before = b.transform().rotation();
  world.step(kFrame);
  EXPECT_TRUE(b.isAttack);
  EXPECT_FALSE(b.agent->isStopped);
  EXPECT_EQ(b.transform().rotation(), before);
}

TEST_F(EnemyFixture, MeleeStrikeHurtsOnlyWithinReachAndOnlyWhileAlive) {
  Enemy& e = spawn(1, 2, nullptr, dr::Vec3(3.8f, 0, 0)); // 1.3 x 3 = 3.9
  world.step(kFrame);
  e.CheckHit();
  // Day 2 damage is 15 x 1.08 = 16.2. The loss is a running total, so the same figure after the
  // second strike means that strike did nothing.
  EXPECT_NEAR(hpLost(), 15 * 1.08f, 1e-3);
  e.transform().setPosition(dr::Vec3(4, 0, 0));
  e.CheckHit();
  EXPECT_NEAR(hpLost(), 15 * 1.08f, 1e-3) << "out of reach";
}

// A controller that only declares the enemy parameters, so tests can read them.
std::shared_ptr<const dr::AnimatorController> parameterController() {
  using T = dr::AnimatorParameterType;
  dr::AnimatorController c;
  c.parameters = {{"isAttack", T::Bool}, {"run", T::Bool},      {"idle", T::Bool},     {"speedBonus", T::Float, 1},
                  {"range", T::Trigger}, {"dead1", T::Trigger}, {"dead2", T::Trigger}, {"hit", T::Trigger}};
  dr::AnimationClip idle;
  idle.name = "idle";
  idle.length = 1;
  c.clips = {idle};
  // The single state has no transitions, so nothing in the controller uses up a trigger: once set,
  // it stays readable until a test resets it.
  c.layers = {{"Base", 1, "Idle", {{"Idle", "idle"}}}};
  return dr::AnimatorController::make(std::move(c));
}

TEST_F(EnemyFixture, ARangedZombieFiresOnEnteringItsBandThenEveryReload) {
  Enemy& e = spawn(4, 1, nullptr, dr::Vec3(20, 0, 0));
  auto& anim = e.object().addComponent<dr::Animator>(parameterController());
  e.animator = &anim;
  world.step(kFrame);
  e.ShowEnd();
  e.agent->setEnabled(false); // the test moves it by hand

  // Reads the trigger and clears it, so each shot is counted once; without the reset, one shot
  // would be seen again on every later frame.
  auto shots = [&] {
    const bool fired = anim.getBool("range");
    anim.resetTrigger("range");
    return fired ? 1 : 0;
  };
  int n = 0;
  for (int f = 0; f < 60; ++f) {
    world.step(kFrame);
    n += shots();
  }
  EXPECT_EQ(n, 0) << "20 units away is outside 4 < d < 12";

  e.transform().setPosition(dr::Vec3(8, 0, 0));
  world.step(kFrame);
  EXPECT_EQ(shots(), 1) << "the first shot comes on the first frame inside the band";
  n = 0;
  int framesToNext = 0;
  // The limit of 400 frames lies well past the 300 expected for a 5 second reload, so a missing
  // shot ends the loop and fails the check below.
  for (int f = 1; f <= 400 && n == 0; ++f) {
    world.step(kFrame);
    n += shots();
    framesToNext = f;
  }
  EXPECT_NEAR(framesToNext, 5 * 60, 2);

  // Outside the band the countdown pauses.
  e.transform().setPosition(dr::Vec3(2, 0, 0));
  // Read before any frame runs at the new distance, so even one frame of countdown outside the
  // band would show.
  const float cd = e.shootCD;
  step(1);
  EXPECT_FLOAT_EQ(e.shootCD, cd);
}

// The kinds' ranged rows: kind 4 fires inside 4 < d < 12 every shootReload seconds, kind 100
// inside 2 < d < 14 every boss1ShootCD (day-scaled) seconds, turning to the target as it fires;
// other kinds never start a ranged attack.
struct BandCase {
  int type;
  int day;
  float distance;
  bool fires;
  float cooldown; // shootCD right after the shot
};
class RangedBand : public EnemyFixture, public ::testing::WithParamInterface<BandCase> {};

TEST_P(RangedBand, FiresOnlyInsideItsKindsBand) {
  const BandCase c = GetParam();
  Enemy& e = spawn(c.type, c.day, nullptr, dr::Vec3(0, 0, c.distance));
  auto& anim = e.object().addComponent<dr::Animator>(parameterController());
  e.animator = &anim;
  world.step(kFrame);
  e.ShowEnd();
  e.agent->setEnabled(false);
  // Facing sideways, at right angles to the player, so that a turn towards the player is visible.
  e.transform().setForward(dr::Vec3(1, 0, 0));
  world.step(kFrame);
  EXPECT_EQ(anim.getBool("range"), c.fires) << "kind " << c.type << " at " << c.distance;
  if (!c.fires) return;
  // One frame is about 0.017 seconds, far above the tolerance, so the cooldown must hold the full
  // reload at the end of the firing frame.
  EXPECT_NEAR(e.shootCD, c.cooldown, 1e-4);
  if (c.type == 100) {
    EXPECT_NEAR(e.transform().forward().z, -1, 1e-3) << "the boss turns to the player as it fires";
  }
}

// Distances sit 0.1 either side of each band limit. Kinds 1 and 300 stand at 8, inside both bands,
// so only their kind can keep them from firing. The 0 in rows that do not fire is never compared.
INSTANTIATE_TEST_SUITE_P(Kinds, RangedBand,
                         ::testing::Values(BandCase{4, 1, 3.9f, false, 0}, BandCase{4, 1, 4.1f, true, 5},
                                           BandCase{4, 1, 11.9f, true, 5}, BandCase{4, 1, 12.1f, false, 0},
                                           BandCase{100, 2, 1.9f, false, 0}, BandCase{100, 2, 2.1f, true, 4 / 1.08f},
                                           BandCase{100, 2, 13.9f, true, 4 / 1.08f}, BandCase{100, 2, 14.1f, false, 0},
                                           BandCase{1, 1, 8, false, 0}, BandCase{300, 1, 8, false, 0}));

TEST_F(EnemyFixture, SpeedBonusAndTheMirroredBoolsReachTheController) {
  Enemy& e = spawn(1, 1, nullptr, dr::Vec3(1, 0, 0));
  auto& anim = e.object().addComponent<dr::Animator>(parameterController());
  e.animator = &anim;
  // The SetPoint inside spawn ran before the animator was attached, so it is called again to pass
  // the bonus on. Day 6 gives 1 + 5 x 0.08 = 1.4.
  e.SetPoint(nullptr, 6);
  EXPECT_NEAR(anim.getFloat("speedBonus"), 1.4f, 1e-5);
  world.step(kFrame);
  e.ShowEnd();
  e.run = true;
  world.step(kFrame);
  EXPECT_TRUE(anim.getBool("isAttack"));
  EXPECT_TRUE(anim.getBool("run"));
}

TEST_F(EnemyFixture, TheSniperSpecialBlindsEnemiesAndItsEndReleasesThem) {
  makeSpawner();
  world.createObject("FixedTime").addComponent<FixedTime>();
  Enemy& a = spawn(1, 1, nullptr, dr::Vec3(8, 0, 0));
  world.step(kFrame);
  a.ShowEnd();
  a.ChangeTarget();
  EXPECT_TRUE(a.special);
  EXPECT_TRUE(a.agent->isStopped);
  const dr::Vec3 ahead = a.agent->destination();
  EXPECT_NEAR(glm::length(ahead - a.transform().position()), 1, 1e-4);
  // The player moves so that a new path request would change the destination. Two seconds are 100
  // ticks, and the longest period is 49.
  player->transform().setPosition(dr::Vec3(-5, 0, 3));
  step(2); // more than a whole re-path period
  EXPECT_EQ(a.agent->destination(), ahead) << "a blinded enemy does not re-path";

  // The special blinds newcomers only with the sniper rifle, which needs a profile to tell.
  Enemy::playerSpecialActive = true;
  Enemy& b = spawn(2, 1, nullptr, dr::Vec3(-8, 0, 0));
  world.step(kFrame);
  b.ShowEnd();
  EXPECT_FALSE(b.special) << "without the sniper rifle the special does not blind";

  a.ResetTarget();
  EXPECT_FALSE(a.special);
  EXPECT_FALSE(a.agent->isStopped);
  a.agent->setEnabled(false); // the destination, not the walk, is what is checked
  step(1.2f);                 // 60 ticks: more than one whole re-path period
  EXPECT_EQ(a.agent->destination(), player->transform().position()) << "chasing again";
}

TEST_F(EnemyFixture, KnockBackSlidesBackwardsAndDies) {
  Enemy& e = spawn(1, 1, nullptr, dr::Vec3(0, 0, 10));
  world.step(kFrame);
  e.ShowEnd();
  e.agent->setEnabled(false);
  e.transform().setForward(dr::Vec3(0, 0, -1)); // facing the player
  // Set directly, which skips the roll that Hit makes. Facing -z from z = 10, the enemy must slide
  // towards larger z.
  e.knockPower = 10;
  world.step(kFrame);
  EXPECT_GT(e.transform().position().z, 10.0f);
  EXPECT_LT(e.knockPower, 10.0f);
  step(2);
  EXPECT_LE(e.knockPower, 0.0f);
  const float z = e.transform().position().z;
  step(0.5f);
  EXPECT_FLOAT_EQ(e.transform().position().z, z);
}

TEST_F(EnemyFixture, ACorpseRestsTwoSecondsSinksOneAndGoes) {
  makeSpawner();
  world.step(kFrame);
  Enemy& e = spawn(1, 1, nullptr, dr::Vec3(10, 0, 0));
  world.step(kFrame);
  e.ShowEnd();
  // The handle reads null once the body is removed, whereas the reference e must not be used after
  // that.
  dr::Ref<dr::SceneObject> body(&e.object());
  e.Hit(e.maxHP, false);
  EXPECT_FALSE(e.isAlive);
  EXPECT_TRUE(e.isDead);
  EXPECT_FALSE(e.agent->enabled());
  EXPECT_TRUE(gm->enemies.empty());
  step(1.9f);
  ASSERT_TRUE(body);
  EXPECT_FLOAT_EQ(body->transform().position().y, 0);
  step(0.6f);
  ASSERT_TRUE(body);
  // At 2.5 seconds the body is halfway through its one-second sink of about 1 unit. The tolerance
  // of 0.05 allows for about three frames.
  EXPECT_NEAR(body->transform().position().y, -0.5f, 0.05f);
  step(0.6f);
  EXPECT_FALSE(body) << "removed 3 seconds after death";
}

TEST_F(EnemyFixture, DeathHappensOnceAndLaterHitsDoNothing) {
  makeSpawner();
  world.step(kFrame);
  Enemy& e = spawn(1);
  world.step(kFrame);
  e.ShowEnd();
  const int left = gm->enemyLeft;
  e.Hit(60, false);
  EXPECT_TRUE(e.isAlive);
  EXPECT_FLOAT_EQ(e.curHP, 40);
  // This hit takes the remaining 40, and health ends at 0, not -20. The third hit and Kill must
  // then leave the day's count alone, so it drops by one in all.
  e.Hit(60, false);
  e.Hit(60, false);
  e.Kill();
  EXPECT_FALSE(e.isAlive);
  EXPECT_EQ(e.curHP, 0);
  EXPECT_EQ(gm->enemyLeft, left - 1);
}

// Handles to removed objects read null: a removed player or spawn point is skipped, not touched.
TEST_F(EnemyFixture, RemovedTargetsAndPointsAreLeftAlone) {
  makeSpawner(3);
  world.step(kFrame);
  Enemy& e = spawn(1, 1, points[1], dr::Vec3(0, 0, 0));
  world.remove(*points[1]);
  world.remove(*player);
  world.step(kFrame);
  EXPECT_FALSE(e.curPoint);
  e.ShowEnd();
  step(1);
  EXPECT_FALSE(e.isAttack);
  // The enemy stands where the player was, so distance alone would not stop this strike; the
  // missing player must.
  e.CheckHit();
  EXPECT_EQ(hpLost(), 0);
  EXPECT_NE(spawner->ChooseSpawnPoint(), nullptr) << "two points are left";
}

TEST_F(EnemyFixture, AnEnemyRemovedWithoutDyingLeavesTheRunsList) {
  Enemy& a = spawn(1, 1, nullptr, dr::Vec3(8, 0, 0));
  Enemy& b = spawn(2, 1, nullptr, dr::Vec3(-8, 0, 0));
  world.step(kFrame);
  a.ShowEnd();
  b.ShowEnd();
  a.ShowEnd(); // a second emergence event does not register it twice
  ASSERT_EQ(gm->enemies.size(), 2u);
  world.remove(a.object());
  world.step(kFrame);
  ASSERT_EQ(gm->enemies.size(), 1u);
  EXPECT_EQ(gm->enemies[0].get(), &b);
}

TEST_F(EnemyFixture, AnEggLaidWithoutASpawnPointRisesWhereItStands) {
  // Laid 1.2 below the ground, the depth at which an egg with a spawn point begins, but here the
  // position comes from the caller and x and z must stay as given.
  Enemy& egg = spawn(201, 1, nullptr, dr::Vec3(6, -1.2f, 4));
  step(1);
  EXPECT_TRUE(egg.canStart);
  EXPECT_NEAR(egg.transform().position().x, 6, 1e-4);
  EXPECT_NEAR(egg.transform().position().z, 4, 1e-4);
}

} // namespace
