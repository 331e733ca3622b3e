// The end window: the experience paid into the profile level, the counters, the double reward,
// the window's events and its two ways out.
#include "RunFixture.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "ui/Transition.hpp"

#include <algorithm>
#include <numeric>

namespace {

using test::Run;

class EndWindow : public Run {
protected:
  EndWnd* wnd = nullptr;
  // The death's stop, its banner and the two seconds up to the window.
  void die() {
    gm->StopTime(4, false, true);
    finishStop();
    step(2.05f);
    wnd = gm->endWnd.get();
    ASSERT_TRUE(wnd && wnd->object().activeInHierarchy());
  }
  int gunsUnlocked() const {
    return static_cast<int>(std::count_if(P->weapons.begin(), P->weapons.end(), [](auto& w) { return w.unlocked; }));
  }
};

TEST_F(EndWindow, StaysHiddenAndLeavesTheProfileAloneUntilTheRunOpensIt) {
  P->curXP = 40;
  step(2);
  EXPECT_FALSE(gm->endWnd->object().activeSelf());
  EXPECT_FLOAT_EQ(P->curXP, 40);
}

struct TransferCase {
  const char* name;
  float curXP, tempXP;
  int32_t levels;     // levels gained
  float minXP, maxXP; // the bar's final content
};
class Transfer : public EndWindow, public ::testing::WithParamInterface<TransferCase> {};

TEST_P(Transfer, PaysTheRunsExperienceIntoTheProfileLevel) {
  const TransferCase c = GetParam();
  P->curLV = 0;
  P->maxXP = 100;
  P->curXP = c.curXP;
  P->skillPoints = 0;
  gm->tempXP = c.tempXP;
  die();
  for (int f = 0; f < 60 * 60 && wnd->transferring(); ++f) app.world.step(kFrame);
  EXPECT_FALSE(wnd->transferring());
  EXPECT_EQ(P->curLV, c.levels);
  EXPECT_EQ(P->skillPoints, c.levels);
  EXPECT_GE(P->curXP, c.minXP);
  EXPECT_LE(P->curXP, c.maxXP);
  EXPECT_FLOAT_EQ(wnd->experienceLeft(), P->curXP);
  EXPECT_EQ(gm->endWnd->levelUI->text, std::to_string(c.levels));
  EXPECT_FLOAT_EQ(gm->endWnd->progressUI->fillAmount, P->curXP / P->maxXP);
}

// An exact fill of the bar pays it off completely: the bar must end empty, never below zero.
INSTANTIATE_TEST_SUITE_P(Cases, Transfer,
                         ::testing::Values(TransferCase{"PartOfABar", 0, 50, 0, 50, 50},
                                           TransferCase{"TopsUpWithoutLevel", 90, 5, 0, 95, 95},
                                           TransferCase{"ExactlyOneBar", 0, 100, 1, 0, 0},
                                           TransferCase{"OverTheTop", 60, 100, 1, 50, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndWindow, SeveralLevelsOneAFrameEachUnlockingAtMostOneGun) {
  P->curLV = 19;
  P->maxXP = 100;
  P->curXP = 0;
  for (auto& w : P->weapons) w.unlocked = false;
  P->weapons[0].unlocked = true;
  gm->tempXP = 5000;
  die();
  int lastLV = P->curLV, lastGuns = gunsUnlocked();
  for (int f = 0; f < 60 * 60 && wnd->transferring(); ++f) {
    app.world.step(kFrame);
    ASSERT_LE(P->curLV - lastLV, 1) << "one level a frame at most";
    ASSERT_LE(gunsUnlocked() - lastGuns, P->curLV - lastLV) << "one gun per level at most";
    lastLV = P->curLV;
    lastGuns = gunsUnlocked();
  }
  EXPECT_GE(P->curLV, 22) << "several levels in a row";
  EXPECT_EQ(gunsUnlocked(), std::min(6, 1 + (P->curLV - 19)));
  EXPECT_GE(P->curXP, 0);
  EXPECT_LT(P->curXP, P->maxXP);
}

TEST_F(EndWindow, EventsBringInTheButtonsAndTheCounters) {
  gm->baseCoins = 120;
  gm->curCoins = 40;
  gm->baseGems = 3;
  gm->curGems = 2;
  die();
  EXPECT_EQ(wnd->coinsUI->text, "120");
  EXPECT_EQ(wnd->gemsUI->text, "3");
  EXPECT_FALSE(wnd->rewardUI->object().activeSelf());
  step(1.2f);
  EXPECT_TRUE(wnd->rewardUI->object().activeSelf());
  EXPECT_TRUE(wnd->restartUI->object().activeSelf());
  EXPECT_TRUE(wnd->menuUI->object().activeSelf());
  step(4);
  EXPECT_EQ(wnd->coinsUI->text, "120 <color=#00FF11>+40</color>");
  EXPECT_EQ(wnd->gemsUI->text, "3 <color=#00FF11>+2</color>");
}

struct RewardCase {
  const char* name;
  float clickAfter; // seconds after the window opens
  int clicks;
};
class DoubleReward : public EndWindow, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(DoubleReward, PaysTheRunsTakeOnceMoreAndTheCountersRunOn) {
  const RewardCase c = GetParam();
  gm->baseCoins = 100;
  gm->curCoins = 37;
  gm->baseGems = 5;
  gm->curGems = 3;
  P->coins = 137; // what the pickups already paid in
  P->gems = 8;
  die();
  step(c.clickAfter);
  for (int i = 0; i < c.clicks; ++i) wnd->callOp("RewardClick");
  step(5);
  EXPECT_EQ(P->coins, 137 + 37);
  EXPECT_EQ(P->gems, 8 + 3);
  EXPECT_EQ(wnd->coinsUI->text, "100 <color=#00FF11>+74</color>");
  EXPECT_EQ(wnd->gemsUI->text, "5 <color=#00FF11>+6</color>");
  EXPECT_FALSE(wnd->rewardAvailable());
  auto clicks = events("rewarded_video_click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0]["placement"], "2xReward");
  EXPECT_EQ(clicks[0]["network"], "unknown");
}

INSTANTIATE_TEST_SUITE_P(Cases, DoubleReward,
                         ::testing::Values(RewardCase{"WhileCounting", 0.8f, 1},
                                           RewardCase{"AfterTheCountersFinished", 5, 1},
                                           RewardCase{"PressedTwice", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndWindow, RestartReloadsTheMapKeepingWhatWasPaidIn) {
  gm->curCoins = 10;
  die();
  step(1.5f);
  wnd->callOp("RewardClick");
  const int32_t coins = P->coins;
  const int loads = app.world.scenes().loadCount();
  wnd->callOp("RestartClick");
  wnd->callOp("RestartClick");
  auto restart = events("level_restart");
  ASSERT_EQ(restart.size(), 1u);
  EXPECT_EQ(restart[0]["level"], 1);
  EXPECT_EQ(restart[0]["missionType"], "1");
  step(0.1f);
  EXPECT_EQ(app.world.scenes().loadCount(), loads) << "the fade's delay comes first";
  step(0.2f);
  ASSERT_TRUE(gm->transition);
  EXPECT_TRUE(gm->transition->covering()) << "then the wipe covers the screen";
  EXPECT_EQ(app.world.scenes().loadCount(), loads);
  step(1.2f); // the cover: about 1.1 s from nothing to complete
  EXPECT_EQ(app.world.scenes().loadCount(), loads + 1);
  EXPECT_EQ(app.world.scenes().activeScene(), "Level1");
  ASSERT_TRUE(GM::instance);
  EXPECT_FALSE(GM::instance->endWnd->object().activeSelf()) << "a fresh run";
  EXPECT_FALSE(GM::instance->runOver());
  EXPECT_EQ(Main::instance->coins, coins);
}

// The menu button leads to the upgrades screen, through the wipe; a second click while the wipe
// covers the screen starts nothing more.
TEST_F(EndWindow, TheMenuButtonLeadsToTheUpgradesScreen) {
  die();
  step(1.5f);
  const int loads = app.world.scenes().loadCount();
  wnd->callOp("MenuClick");
  wnd->callOp("MenuClick");
  step(2.0f);
  EXPECT_EQ(app.world.scenes().activeScene(), "Upgrades");
  EXPECT_EQ(app.world.scenes().loadCount(), loads + 1);
}

// The menu button saves before it leaves: the next start of the app finds the run's payout (the
// experience paid into the level and the doubled coins and gems) in the data folder.
TEST(EndWindowSave, TheMenuButtonSavesTheRunsPayout) {
  test::TempDir dir;
  int32_t level = 0, skillPoints = 0;
  float xp = 0;
  {
    test::App app(false, dir.path);
    Main& P = app.boot();
    app.world.scenes().load("Level1");
    app.frames(2); // the run saves the profile as it starts
    GM& gm = *GM::instance;
    P.coins = 140; // the run's pickups are already in
    P.gems = 9;
    P.curLV = 0;
    P.curXP = 0;
    P.maxXP = 100;
    P.skillPoints = 0;
    gm.curCoins = 40;
    gm.curGems = 3;
    gm.tempXP = 150; // a level and a half

    gm.StopTime(4, false, true);
    for (int f = 0; f < 60 * 10 && !(gm.endWnd && gm.endWnd->object().activeInHierarchy()); ++f) app.frames(1);
    EndWnd& wnd = *gm.endWnd;
    ASSERT_TRUE(wnd.object().activeInHierarchy());
    for (int f = 0; f < 60 * 10 && wnd.transferring(); ++f) app.frames(1);
    ASSERT_FALSE(wnd.transferring());
    wnd.callOp("RewardClick");
    level = P.curLV;
    xp = P.curXP;
    skillPoints = P.skillPoints;
    ASSERT_EQ(level, 1);
    wnd.callOp("MenuClick");
    app.frames(30);
  }
  test::App app(false, dir.path);
  Main& P = app.boot();
  EXPECT_EQ(P.coins, 140 + 40);
  EXPECT_EQ(P.gems, 9 + 3);
  EXPECT_EQ(P.curLV, level);
  EXPECT_EQ(P.skillPoints, skillPoints);
  EXPECT_FLOAT_EQ(P.curXP, xp);
}

} // namespace
