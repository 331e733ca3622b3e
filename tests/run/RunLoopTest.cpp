// The run manager's frame tick and the ends of a day and of the run: the slow-motion stop, the
// won day's heal and reward, the death's way to the end window, regeneration and the shield.
#include "RunFixture.hpp"
#include "enemies/Enemy.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/ui/Image.hpp"
#include "ui/TextAnim.hpp"

#include <algorithm>
#include <array>

namespace {

using test::Run;

// The value starts at -1, which no test here expects, so a failed read shows in the returned
// number as well as in the failed expectation. A null mixer fails the expectation too, and the
// test goes on.
float pitch(GM& gm) {
  float p = -1;
  EXPECT_TRUE(gm.mixer && gm.mixer->getFloat("MasterPitch", p));
  return p;
}

// ---- The slow-motion stop ----------------------------------------------------------------------

TEST_F(Run, WonDayStopGlidesDownNeverBelowATenthAndSnapsBack) {
  gm->StopTime(4, true, false);
  float lowestScale = 1, lowestPitch = 1;
  int frames = 0;
  // The cap of 600 frames is 10 s of real time. A stop that never ended would leave the loop and
  // fail the duration check below instead of hanging the test run.
  while (gm->timeStopped() && frames < 600) {
    app.world.step(kFrame);
    ++frames;
    // The step that ends the stop also puts scale and pitch back, so its frame is left out and the
    // minima come from frames inside the stop.
    if (!gm->timeStopped()) break;
    lowestScale = std::min(lowestScale, app.world.time().timeScale);
    lowestPitch = std::min(lowestPitch, pitch(*gm));
  }
  EXPECT_GE(lowestScale, 0.1f);
  EXPECT_LT(lowestScale, 0.12f) << "it does reach slow motion";
  EXPECT_LT(lowestPitch, 0.12f) << "the pitch glides with it";
  // The tolerance admits 0.95 to 1.25 s, which is 57 to 75 frames.
  EXPECT_NEAR(frames / 60.0f, 1.1f, 0.15f) << "about 1.1 s of real time at speed 4";
  EXPECT_EQ(app.world.time().timeScale, 1.0f);
  EXPECT_EQ(pitch(*gm), 1.0f);
  EXPECT_EQ(gm->showText->targetString, "VICTORY");
}

TEST_F(Run, LeavingTheSceneMidStopRestoresNormalTime) {
  gm->StopTime(4, true, false);
  step(0.3f);
  // The scene must be left while time is really slow: if the scale were still near 1 here, the
  // check for 1 after the load would prove nothing.
  ASSERT_LT(app.world.time().timeScale, 0.9f);
  app.world.scenes().load("Level1");
  app.frames(2);
  EXPECT_EQ(app.world.time().timeScale, 1.0f);
  // The manager is read from the instance again because the fixture's gm was taken before this
  // load.
  EXPECT_EQ(pitch(*GM::instance), 1.0f);
}

// ---- Won day ------------------------------------------------------------------------------------

TEST_F(Run, WonDayPaysTheRewardAfterTwoAndAHalfSecondsOfGameTime) {
  const float days = P->curDays;
  gm->StopTime(4, true, false);
  // The stop takes about 1.1 s of real time and even less game time, so a wait of 2.5 s of game
  // time cannot be over when it ends.
  finishStop();
  EXPECT_FLOAT_EQ(P->curDays, days) << "the reward waits for game time, which ran slow";
  step(2.5f);
  EXPECT_FLOAT_EQ(P->curDays, days + 1);
  EXPECT_EQ(P->level1Days, 1) << "best day of map 1";
  EXPECT_FALSE(windowOpen());
}

// Each map keeps its own best day: a won day raises only the record of the map it was won on,
// and a day below the record leaves it.
class BestDay : public Run, public ::testing::WithParamInterface<int> {};

TEST_P(BestDay, AWonDayRaisesOnlyItsOwnMapsRecord) {
  const int stage = GetParam();
  app.world.scenes().load("Level" + std::to_string(stage));
  app.frames(2);
  // SetUp took gm from "Level1"; after loading another map it has to be fetched again, or the test
  // would drive the earlier scene's manager.
  gm = GM::instance.get();
  ASSERT_EQ(gm->curStage, stage);
  // The three records differ from one another and lie between the two days tried below, 9 and 1.
  // Day 9 therefore beats any of them, day 1 beats none, and a write to the wrong map's record
  // shows.
  P->level1Days = 2;
  P->level2Days = 4;
  P->level3Days = 6;
  auto records = [&] { return std::array<int32_t, 3>{P->level1Days, P->level2Days, P->level3Days}; };
  std::array<int32_t, 3> expected{2, 4, 6};

  gm->spawner->curDay = 9;
  gm->StopTime(4, true, false);
  // Stages count from 1 and the array from 0: on map 2 the expected records become 2, 9, 6.
  expected[static_cast<size_t>(stage - 1)] = 9;
  // No frame is stepped between the call and this check, so the record has to be written inside
  // StopTime itself, not when the stop ends.
  EXPECT_EQ(records(), expected);

  finishStop();
  gm->spawner->curDay = 1;
  gm->StopTime(4, true, false);
  EXPECT_EQ(records(), expected) << "a lower day keeps the record";
}

INSTANTIATE_TEST_SUITE_P(Maps, BestDay, ::testing::Values(1, 2, 3));

struct DayHealCase {
  const char* name;
  float curHP, maxHP, curRecover;
  float expectHP, expectRecover;
  bool killedFirst = false; // a lethal hit comes before the won day
};
class DayHeal : public Run, public ::testing::WithParamInterface<DayHealCase> {};

// Run upgrade 23 with powers[22] = 5 heals 60 % of the maximum, capped, and the recovery
// challenge counts only what was missing.
TEST_P(DayHeal, HealsSixtyPercentCountingOnlyWhatWasMissing) {
  const DayHealCase c = GetParam();
  P->powers.assign(25, 0);
  P->powers[22] = 5;
  // A high target keeps the recovery challenge from completing, which would set curRecover back to
  // 0 and spoil the count checked below.
  P->maxRecover = 1000;
  P->curRecover = c.curRecover;
  gm->dayHeal = true;
  gm->maxHP = c.maxHP;
  gm->curHP = c.curHP;
  // The lethal hit leaves the player at 0 before the day is won, and the won day's heal must not
  // bring a dead player back.
  if (c.killedFirst) gm->HitPlayer(2 * c.maxHP);
  gm->StopTime(4, true, false);
  EXPECT_FLOAT_EQ(gm->curHP, c.expectHP);
  EXPECT_FLOAT_EQ(P->curRecover, c.expectRecover);
}

// Low: 20 + 60 = 80, and all 60 points count. Capped: 70 + 60 would be 130, so health stops at 100
// and the 30 missing points take the count from 5 to 35. Full and Dead gain nothing, so nothing is
// counted.
INSTANTIATE_TEST_SUITE_P(Cases, DayHeal,
                         ::testing::Values(DayHealCase{"Low", 20, 100, 0, 80, 60},
                                           DayHealCase{"Capped", 70, 100, 5, 100, 35},
                                           DayHealCase{"Full", 100, 100, 0, 100, 0},
                                           DayHealCase{"Dead", 50, 100, 0, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Death and the end window -----------------------------------------------------------------

TEST_F(Run, DeathStopShowsTheBannerThenTheWindowTwoSecondsLater) {
  gm->StopTime(4, false, true);
  finishStop();
  EXPECT_EQ(gm->showText->targetString, "YOU DIED");
  EXPECT_FALSE(windowOpen());
  // The two steps bracket the delay counted from the end of the stop: still closed after 1.9 s,
  // open after 2.1 s.
  step(1.9f);
  EXPECT_FALSE(windowOpen());
  step(0.2f);
  EXPECT_TRUE(windowOpen());
  EXPECT_FALSE(gm->spawner->object().activeSelf()) << "no more spawning";
}

// Which outcome a stop ends with when a day's win and the death cross: the death always wins,
// whichever comes first, and no reward follows it.
struct CrossCase {
  const char* name;
  bool deathFirst;
  float gap; // real seconds between the two calls
};
class Crossing : public Run, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(Crossing, TheDeathAlwaysReachesTheEndWindow) {
  const CrossCase c = GetParam();
  const float days = P->curDays;
  gm->StopTime(4, !c.deathFirst, c.deathFirst);
  // A gap of 0.3 s puts the second call inside the first stop, which lasts about 1.1 s. A gap of 2
  // s puts it after that stop but before the window, which is due about 3.1 s after the death.
  step(c.gap);
  gm->StopTime(4, c.deathFirst, !c.deathFirst);
  finishStop();
  EXPECT_EQ(gm->showText->targetString, "YOU DIED");
  // Four seconds outlast both the 2 s wait for the window and the 2.5 s wait for a reward, so a
  // reward still pending would have been paid by now.
  step(4);
  EXPECT_TRUE(windowOpen());
  EXPECT_FLOAT_EQ(P->curDays, days) << "no reward after a death";
  EXPECT_EQ(events("level_fail").size(), 1u);
  // A win that comes first is logged at once and stays in the log even though the death overrides
  // its outcome. A win that comes after the death is not logged.
  EXPECT_EQ(events("level_complete").size(), c.deathFirst ? 0u : 1u);
  EXPECT_EQ(app.world.time().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Crossing,
                         ::testing::Values(CrossCase{"DeathDuringWonDayStop", false, 0.3f},
                                           CrossCase{"WonDayDuringDeathStop", true, 0.3f},
                                           CrossCase{"WonDayWhileTheWindowIsDue", true, 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Run, EndGameKillsThroughTheHitOnlyWhileAlive) {
  gm->canBlock = true;
  gm->revive = 2;
  gm->EndGame();
  EXPECT_FALSE(gm->canBlock);
  EXPECT_EQ(gm->revive, 0);
  EXPECT_EQ(gm->curHP, 0) << "neither the shield nor a revive saves a player who gives up";
  EXPECT_TRUE(gm->runOver());
  EXPECT_EQ(gm->hitsTaken, 0) << "giving up is not a hit taken";
  // The first death's stop has to be over before the second call; otherwise timeStopped() would be
  // true whether or not that call did anything.
  finishStop();
  gm->EndGame();
  EXPECT_FALSE(gm->timeStopped()) << "a dead player is not killed again";
}

// ---- Damage intake -------------------------------------------------------------------------------

struct HitCase {
  const char* name;
  float maxHP, curHP, lessDamage;
  bool shield;
  int revive;
  float damage;
  float hpAfter; // expected
  bool low, dead, shieldAfter;
  int reviveAfter;
};

class HitPlayer : public Run, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitPlayer, AppliesShieldDivisorLowHealthRevivesAndDeath) {
  const HitCase& c = GetParam();
  gm->maxHP = c.maxHP;
  gm->curHP = c.curHP;
  gm->lessDamage = c.lessDamage;
  gm->canBlock = c.shield;
  gm->revive = c.revive;
  gm->HitPlayer(c.damage);
  // Health is compared with a small tolerance because the damage is divided in floating point.
  EXPECT_NEAR(gm->curHP, c.hpAfter, 1e-4);
  EXPECT_EQ(gm->lowHP, c.low);
  EXPECT_EQ(gm->runOver(), c.dead);
  EXPECT_EQ(gm->canBlock, c.shieldAfter);
  EXPECT_EQ(gm->revive, c.reviveAfter);
  EXPECT_TRUE(gm->overlayFading()) << "every hit on a living player flashes the overlay";
}

// Worked rows: 20 / 1.25 = 16 leaves 84 of 100. A hit of 9.5 on 10 leaves 0.5, which is below one
// point and counts as death with health set to 0. Exactly 30 of 100 is already low, 30.5 is not. A
// revive is used up and refills health to the maximum, so the low flag stays off.
INSTANTIATE_TEST_SUITE_P(
    Table, HitPlayer,
    ::testing::Values(
        // clang-format off
        //      name                          max  cur  less   shield rev dmg   after  low    dead   shield rev
        HitCase{"DividedByLessDamage",        100, 100, 1.25f, false, 0,  20,   84,    false, false, false, 0},
        HitCase{"ShieldTakesTheWholeHit",     100, 50,  1,     true,  0,  500,  50,    false, false, false, 0},
        HitCase{"BelowOnePointKills",         100, 10,  1,     false, 0,  9.5f, 0,     true,  true,  false, 0},
        HitCase{"ARevivesRestoresFullHealth", 100, 10,  1,     false, 1,  50,   100,   false, false, false, 0},
        HitCase{"ThirtyIsLow",                100, 40,  1,     false, 0,  10,   30,    true,  false, false, 0},
        HitCase{"ThirtyAndAHalfIsNot",        100, 40,  1,     false, 0,  9.5f, 30.5f, false, false, false, 0}),
    // clang-format on
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Run, ADeadPlayerTakesNoHitAndNoHeal) {
  gm->HitPlayer(2 * gm->maxHP);
  ASSERT_TRUE(gm->runOver());
  finishStop();
  step(2); // the overlay fades back
  // The killing hit flashed the overlay itself, so that fade must be finished before a missing
  // flash can show that the next hit was ignored.
  ASSERT_FALSE(gm->overlayFading());
  gm->HitPlayer(10);
  EXPECT_FALSE(gm->overlayFading()) << "no flash for a dead player";
  gm->Heal(50);
  EXPECT_EQ(gm->curHP, 0);
}

// The soak runs' testing switch: every hit lands and is counted, none takes the last hit point,
// and giving up still ends the run.
TEST_F(Run, TestingInvulnerableKeepsTheLastHitPointOnly) {
  GM::testingInvulnerable.in(app.world) = true;
  // With a revive left, a lethal hit could refill health, and the checks for the last hit point
  // would not test the switch.
  gm->revive = 0;
  gm->HitPlayer(gm->maxHP / 2);
  EXPECT_NEAR(gm->curHP, gm->maxHP / 2, 1e-4) << "a hit that leaves hit points is unchanged";
  for (int i = 0; i < 3; ++i) gm->HitPlayer(10 * gm->maxHP);
  EXPECT_EQ(gm->curHP, 1);
  EXPECT_TRUE(gm->lowHP);
  EXPECT_FALSE(gm->runOver());
  // One hit of half the maximum and three of ten times the maximum make 4, so hits that are held
  // at the last point count as well.
  EXPECT_EQ(gm->hitsTaken, 4);
  step(1);
  EXPECT_FALSE(gm->timeStopped()) << "no death stop";
  gm->EndGame();
  EXPECT_EQ(gm->curHP, 0);
  EXPECT_TRUE(gm->runOver()) << "giving up ends the run";
}

// ---- Analytics -------------------------------------------------------------------------------

TEST_F(Run, DayAndDeathEventsCarryTheMapAndTheDay) {
  gm->spawner->curDay = 3;
  gm->StopTime(4, true, false);
  // The event is read before any frame is stepped: it is sent by the StopTime call, while a
  // death's event waits for its stop to end.
  auto complete = events("level_complete");
  ASSERT_EQ(complete.size(), 1u);
  EXPECT_EQ(complete[0]["level"], 1);
  EXPECT_EQ(complete[0]["attempt"], 1);
  // The map is logged as a number but the day as text, here under levelGroup2 and for a death
  // under missionType, so the comparison needs the string "3".
  EXPECT_EQ(complete[0]["levelGroup2"], "3");
  finishStop();
  EXPECT_TRUE(events("level_fail").empty());

  gm->StopTime(4, false, true);
  EXPECT_TRUE(events("level_fail").empty()) << "sent when the death's stop ends";
  finishStop();
  auto fail = events("level_fail");
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0]["level"], 1);
  EXPECT_EQ(fail[0]["missionType"], "3");
}

// ---- Regeneration, the shield and the overlay --------------------------------------------------

TEST_F(Run, RegenerationHealsOnlyWhileTheDayHasEnemiesLeft) {
  P->maxRecover = 1000;
  P->curRecover = 0;
  gm->hpTimer = 1;
  gm->maxHP = 100;
  gm->curHP = 50;
  gm->enemyLeft = 0;
  step(3);
  EXPECT_FLOAT_EQ(gm->curHP, 50) << "between days";
  gm->enemyLeft = 5;
  // One point a second gives three points in 3 s, and the extra 0.05 s absorbs frame rounding: 50
  // + 3 = 53.
  step(3.05f);
  EXPECT_FLOAT_EQ(gm->curHP, 53);
  EXPECT_FLOAT_EQ(P->curRecover, 3);
  // A dead player heals nothing, yet each step still counts towards the recovery challenge.
  gm->HitPlayer(1000);
  finishStop();
  // The count is taken after the stop, because steps that fall within it may already have added to
  // the challenge.
  const float counted = P->curRecover;
  step(2.02f);
  EXPECT_FLOAT_EQ(gm->curHP, 0);
  EXPECT_FLOAT_EQ(P->curRecover, counted + 2);
}

TEST_F(Run, FlamethrowerSpecialHealsEveryThreeTenthsWhileItBurns) {
  P->curGun = 5;
  gm->maxHP = 100;
  gm->curHP = 50;
  step(1);
  EXPECT_FLOAT_EQ(gm->curHP, 50) << "not while the special is off";
  Enemy::playerSpecialActive = true;
  // Steps at about 0, 0.3, 0.6 and 0.9 s make four points within the second: 50 becomes 54.
  step(1.0f); // the first step comes at once, then one every 0.3 s
  // The flag is static and outlives this test's world, so it is cleared here for the tests that
  // follow.
  Enemy::playerSpecialActive = false;
  EXPECT_FLOAT_EQ(gm->curHP, 54);
  P->curGun = 1;
}

TEST_F(Run, RecoveryChallengeAdvancesWhenItsTargetIsReached) {
  P->s14Current = 0;
  // One point short of the target, a single regeneration step completes the challenge: the stage
  // goes up by one, the count restarts at 0 and the next target is set.
  P->maxRecover = 2;
  P->curRecover = 1;
  gm->hpTimer = 1;
  gm->curHP = 10;
  gm->enemyLeft = 5;
  app.world.step(kFrame); // the countdown starts at 0 without the regeneration perk
  EXPECT_EQ(P->s14Current, 1);
  EXPECT_FLOAT_EQ(P->curRecover, 0);
  EXPECT_FLOAT_EQ(P->maxRecover, 125);
}

TEST_F(Run, BlockShieldRisesOnTheSecondFrameAndReturnsAfterItsRecharge) {
  P->powers.assign(25, 0);
  P->powers[19] = 4;
  gm->TakeBlock();
  app.world.step(kFrame);
  EXPECT_FALSE(gm->canBlock);
  app.world.step(kFrame);
  EXPECT_TRUE(gm->canBlock);
  // The field is cleared directly, without a hit. The frame tick has to notice the missing shield
  // and start the recharge, which is 6 s for a power of 4.
  gm->canBlock = false; // a hit takes the shield
  step(5.9f);
  EXPECT_FALSE(gm->canBlock);
  step(0.2f);
  EXPECT_TRUE(gm->canBlock) << "back after 10 - 4 seconds";
}

TEST_F(Run, DamageOverlayFadesBackAfterItsDelay) {
  dr::SceneObject& o = app.world.createObject("Blood");
  auto& img = o.addComponent<dr::Image>();
  // The overlay is pointed at an image made here, so the test can read the very colour that the
  // fade writes.
  gm->playerBlood = &img;
  gm->FlashOverlay();
  EXPECT_FLOAT_EQ(img.color.a, gm->c2.a);
  // 0.15 s is 9 frames, three short of the 12 frames the flash is held.
  step(0.15f);
  EXPECT_FLOAT_EQ(img.color.a, gm->c2.a) << "held for 0.2 s";
  step(2);
  EXPECT_FALSE(gm->overlayFading());
  EXPECT_NEAR(img.color.a, gm->c1.a, 1e-5f);
}

} // namespace
