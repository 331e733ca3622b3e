// The special ability in a real Level1 run: the charge per kill for each gun and the gauge that
// shows it, the ready animation, the 6.67 s drain and the restart from 0, skin 2's bar that never
// empties, each gun's effect that this HUD switches (the Sniper's blinding, the Flamethrower's
// heals and healing effect), the requests that must do nothing, and phone mode's button.
#include "ui/Special.hpp"
#include "enemies/Enemy.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/ui/Pressables.hpp"
#include "platform/widgets/Widget.hpp"
#include "player/Player.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"
#include "ui/SpecialButton.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSpecialFrames = 400; // 100 / 15 s = 6.67 s at 60 frames a second

// Each test calls start first, because kills, readyTrack and runOut follow pointers that are null
// until then. Kills are simulated by calling RegenSpecial directly, ClickSpecial asks for the
// special, and time passes only through frames or runOut, so charge and time can be checked apart.
class SpecialRun : public ::testing::Test {
protected:
  test::App app;
  Main* P = nullptr;
  GM* gm = nullptr;
  Player* player = nullptr;
  Special* gauge = nullptr;

  void SetUp() override { P = &app.boot(); }

  // Level1 with gun `gun` and skin `skin`. The character's shots do no damage and the horde
  // cannot hurt it, so only the test's own kills charge the special.
  void start(int gun, int skin = 1, bool mobile = false) {
    // Gun, skin and phone mode are set before the load because the level takes them up as it
    // starts; changing them afterwards would leave the gauge with the old gun's look.
    P->curGun = gun;
    P->curSkin = skin;
    P->isMobile = mobile;
    app.world.input().setScreenSize(1280, 720);
    app.world.scenes().load("Level1");
    app.frames(2);
    gm = GM::instance.get();
    // ASSERT macros return without a value, so start must be void and hands its results over in
    // members.
    ASSERT_NE(gm, nullptr);
    player = gm->player.get();
    ASSERT_NE(player, nullptr);
    gauge = player->specialSkill.get();
    ASSERT_NE(gauge, nullptr) << "the HUD hands its gauge to the player";
    gm->damage = 0;
    gm->lessDamage = 1e9f;
  }
  void kills(int n) {
    // Each call adds the gun's chargeFactor times GM.charge at once, with no frame in between. For
    // the pistols that is 0.65 x 10 = 6.5.
    for (int i = 0; i < n; ++i) player->RegenSpecial();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app.world.step(kFrame);
  }
  // Null while the track is empty, which is how the tests see that no ready look plays. It is a
  // different track from the progress animation's track 0, so the two can play together.
  dr::TrackEntryPtr readyTrack() const { return gauge->sk->state().getCurrent(Special::kReadyTrack); }
  // Steps until the running special ends; the frames it took.
  int runOut() {
    int n = 0;
    // The limit of 800 frames keeps a special that never ends from hanging the test; the caller's
    // own checks then fail. With no special running the result is 0.
    while (player->special && n < 2 * kSpecialFrames) {
      app.world.step(kFrame);
      ++n;
    }
    return n;
  }
};

// ---- Charging --------------------------------------------------------------------------------

struct ChargeCase {
  const char* name;
  int gun;
  float charge; // GM.charge: 10 at a run's start, 13 after card 14 with its power at 0
  // The smallest count whose sum reaches 100. The pistols at 10 stand at 97.5 after 15 kills and
  // at 104 after 16; at 13 a kill gives 8.45, so 11 make 92.95 and 12 make 101.4.
  int killsToFill;
  // Matched exactly, including case: the Launcher's names begin with a small letter, unlike the
  // others.
  const char *progress, *ready, *ready2;
};

class SpecialCharge : public SpecialRun, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(SpecialCharge, FillsOnTheGunsKillAndTheGaugePlaysTheGunsAnimations) {
  const ChargeCase& c = GetParam();
  start(c.gun);
  // Overwrites the run's own value, so a row can stand for a run with the card without drawing it.
  // It has to come before the first kill, since each kill reads it.
  gm->charge = c.charge;
  EXPECT_EQ(gauge->progressName(), c.progress);
  EXPECT_EQ(gauge->readyName(), c.ready);
  EXPECT_EQ(gauge->readyName2(), c.ready2);
  ASSERT_NE(gauge->sk->state().getCurrent(0), nullptr) << "the widget has the gun's progress animation";
  EXPECT_EQ(gauge->sk->state().getCurrent(0)->animationName(), c.progress);

  kills(c.killsToFill - 1);
  EXPECT_FALSE(player->specialCharged()) << "one kill short";
  EXPECT_FALSE(gm->fullSpecial);
  EXPECT_LT(player->specialCharge(), Special::kFullCharge);
  kills(1);
  EXPECT_TRUE(player->specialCharged());
  EXPECT_TRUE(gm->fullSpecial);
  // The sum is kept as it is and not cut to 100: the pistols end at 104, which also puts the bar's
  // goal at 104 / 30 = 3.47.
  EXPECT_NEAR(player->specialCharge(), c.killsToFill * player->chargeFactor() * c.charge, 1e-3f);
  EXPECT_FLOAT_EQ(gauge->barGoal(), player->specialCharge() / 30);
  // The goal jumps with the kill, but the bar's shown time only moves towards it frame by frame,
  // so it gets a second to arrive.
  frames(60);
  EXPECT_NEAR(gauge->barTime(), gauge->barGoal(), 1e-3f) << "the bar has eased to the charge";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SpecialCharge, ::testing::Values(
    ChargeCase{"Pistols",        1, 10, 16, "Progress",             "Ready",             "Ready2"},
    ChargeCase{"Shotgun",        2, 10, 15, "ShotgunProgress",      "ShotgunReady",      "ShotgunReady2"},
    ChargeCase{"SMG",            3, 10, 20, "SmgProgress",          "SmgReady",          "SmgReady2"},
    ChargeCase{"Sniper",         4, 10, 50, "SniperProgress",       "SniperReady",       "SniperReady2"},
    ChargeCase{"Flamethrower",   5, 10, 29, "FlamethrowerProgress", "FlamethrowerReady", "FlamethrowerReady2"},
    ChargeCase{"Launcher",       6, 10, 34, "launcherProgress",     "launcherReady",     "launcherReady2"},
    ChargeCase{"PistolsCard14",  1, 13, 12, "Progress",             "Ready",             "Ready2"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SpecialRun, TheSmgsTwentiethKillIsExactlyAFullBar) {
  start(3);
  // Each SMG kill gives 5, so the sum lands on 100 without passing it. This pins the limit as "at
  // least 100"; a strict comparison would need a 21st kill.
  kills(20);
  EXPECT_FLOAT_EQ(player->specialCharge(), 100);
  EXPECT_TRUE(player->specialCharged());
}

TEST_F(SpecialRun, KillsPastFullRaiseTheChargeButTheReadyAnimationStartsOnce) {
  start(1);
  kills(15);
  EXPECT_EQ(readyTrack(), nullptr) << "no ready look before the bar is full";
  kills(1);
  // The entry is kept so that a later lookup can be compared with it: a restarted animation would
  // show as another entry or as a smaller trackTime.
  const dr::TrackEntryPtr ready = readyTrack();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->animationName(), "Ready");
  frames(30);
  const float played = ready->trackTime;
  // Makes 21 kills, 21 x 6.5 = 136.5. No frame is stepped here, so the animation's time must stay
  // exactly as it was.
  kills(5);
  EXPECT_GT(player->specialCharge(), 130) << "the charge is not capped";
  EXPECT_EQ(readyTrack(), ready) << "the same ready animation plays on";
  EXPECT_FLOAT_EQ(ready->trackTime, played) << "it was not restarted";
}

TEST_F(SpecialRun, PhoneBuildsPlayTheSecondReadyAnimation) {
  start(2, 1, true);
  kills(15);
  ASSERT_NE(readyTrack(), nullptr);
  EXPECT_EQ(readyTrack()->animationName(), "ShotgunReady2");
}

// ---- Running ---------------------------------------------------------------------------------

TEST_F(SpecialRun, TheSpecialLastsSixPointSixSevenSecondsAndKillsMeanwhileChargeNothing) {
  start(1);
  kills(16);
  // Everything checked up to the next step happens inside this call, so other code sees the new
  // state in the same frame.
  player->ClickSpecial();
  EXPECT_TRUE(player->special);
  EXPECT_TRUE(Enemy::playerSpecialActive);
  EXPECT_FALSE(player->specialCharged());
  EXPECT_FLOAT_EQ(player->specialCharge(), 0);
  EXPECT_FALSE(gm->fullSpecial);
  EXPECT_EQ(readyTrack(), nullptr) << "the ready look goes at once";
  EXPECT_EQ(gm->specialsUsed, 1);

  frames(kSpecialFrames / 2);
  kills(10);
  EXPECT_FLOAT_EQ(player->specialCharge(), 0) << "kills during the special charge nothing";
  // 200 frames are 3.33 s, and at 15 a second that drains 50 of the 100. One frame drains 0.25, so
  // the tolerance allows a frame or two either way.
  EXPECT_NEAR(gauge->amountLeft(), 50, 0.5f);
  EXPECT_NEAR(gauge->barGoal(), 50.0f / 30, 0.02f) << "the bar drains";
  const int rest = runOut();
  EXPECT_NEAR(kSpecialFrames / 2 + rest, kSpecialFrames, 1) << "100 / 15 s in all";
  EXPECT_FALSE(player->special);
  EXPECT_FALSE(Enemy::playerSpecialActive);
  EXPECT_FALSE(gauge->running());

  kills(1);
  EXPECT_NEAR(player->specialCharge(), 6.5f, 1e-4f) << "charging starts again from 0";
  player->ClickSpecial();
  EXPECT_FALSE(player->special) << "one kill is not a charge";
  EXPECT_EQ(gm->specialsUsed, 1);
}

TEST_F(SpecialRun, SkinTwosBarFillsAndStaysFullAndItsRequestDoesNothing) {
  start(1, 2);
  kills(16);
  EXPECT_TRUE(gm->fullSpecial);
  player->ClickSpecial();
  EXPECT_FALSE(player->special);
  EXPECT_FALSE(gauge->running());
  EXPECT_EQ(gm->specialsUsed, 0);
  // Ten seconds is longer than the 6.67 s a drain takes, so a bar that had started to empty would
  // be empty by now.
  frames(60 * 10);
  kills(3);
  EXPECT_TRUE(gm->fullSpecial) << "the bar stays full for the rest of the run";
  EXPECT_TRUE(player->specialCharged());
  EXPECT_NE(readyTrack(), nullptr);
  player->ClickSpecial();
  EXPECT_FALSE(player->special);
}

struct IgnoredCase {
  const char* name;
  int killsBefore;
  // Puts the player into the tested state after the kills, so a paused or dead character already
  // holds a full charge and only its state can stop the request. A plain function pointer is
  // enough because the lambdas capture nothing.
  void (*state)(Player&);
};

class SpecialIgnored : public SpecialRun, public ::testing::WithParamInterface<IgnoredCase> {};

TEST_P(SpecialIgnored, ARequestChangesNothing) {
  const IgnoredCase& c = GetParam();
  start(1);
  kills(c.killsBefore);
  c.state(*player);
  // Read after the state change, so whatever pausing or dying does to the charge itself is not
  // blamed on the request.
  const float charge = player->specialCharge();
  const bool charged = player->specialCharged(), full = gm->fullSpecial;
  player->ClickSpecial();
  EXPECT_FALSE(player->special);
  EXPECT_FALSE(Enemy::playerSpecialActive);
  EXPECT_FALSE(gauge->running());
  EXPECT_FLOAT_EQ(player->specialCharge(), charge);
  EXPECT_EQ(player->specialCharged(), charged);
  EXPECT_EQ(gm->fullSpecial, full);
  EXPECT_EQ(gm->specialsUsed, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, SpecialIgnored, ::testing::Values(
    IgnoredCase{"Uncharged", 15, [](Player&) {}},
    IgnoredCase{"Paused",    16, [](Player& p) { p.Pause(); }},
    IgnoredCase{"Dead",      16, [](Player& p) { p.Death(); }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(SpecialRun, ThePausedCharacterKeepsItsChargeForAfterThePause) {
  start(1);
  kills(16);
  player->Pause();
  // This refused request must not use up the charge: no kill follows, so the second request can
  // only succeed on the same 16 kills.
  player->ClickSpecial();
  player->Unpause();
  player->ClickSpecial();
  EXPECT_TRUE(player->special);
}

TEST_F(SpecialRun, ARunningSpecialRunsOnThroughAPause) {
  start(1);
  kills(16);
  player->ClickSpecial();
  player->Pause();
  // The pause holds the character, not the world's steps, so the drain takes its full 400 frames.
  EXPECT_EQ(runOut(), kSpecialFrames);
  EXPECT_FALSE(player->special);
}

// ---- The guns' effects -----------------------------------------------------------------------

TEST_F(SpecialRun, TheSniperBlindsEveryListedEnemyAndReleasesThemWhenTheBarIsEmpty) {
  start(4);
  // Steps singly, for at most 30 s, and stops as soon as three enemies are listed.
  for (int i = 0; i < 60 * 30 && gm->enemies.size() < 3; ++i) frames(1);
  ASSERT_GE(gm->enemies.size(), 3u) << "day 1's first enemies have climbed out";
  kills(50);
  player->ClickSpecial();
  for (const dr::Ref<Enemy>& e : gm->enemies) EXPECT_TRUE(e->special) << "blinded at the trigger";
  frames(kSpecialFrames - 5);
  // Goes through the list as it stands now, so an enemy that joined after the trigger must be
  // blinded too.
  for (const dr::Ref<Enemy>& e : gm->enemies) EXPECT_TRUE(e->special) << "still blinded just before the end";
  runOut();
  // Without this an empty list would let the loop below pass without checking a single enemy.
  ASSERT_FALSE(gm->enemies.empty());
  for (const dr::Ref<Enemy>& e : gm->enemies) EXPECT_FALSE(e->special) << "chasing again";
}

TEST_F(SpecialRun, TheFlamethrowerHealsOneHitPointAboutEveryThreeTenthsWithItsEffectShown) {
  start(5);
  dr::ParticleSystem* fx = player->healVFX.get();
  ASSERT_NE(fx, nullptr);
  EXPECT_FALSE(fx->object().activeSelf()) << "hidden until the special";
  gm->curHP = 50;
  kills(29);
  player->ClickSpecial();
  // Asks for the whole chain of parents to be active, not just the object itself, since an
  // inactive parent would still hide the effect.
  EXPECT_TRUE(fx->object().activeInHierarchy());
  frames(30);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_GT(fx->particleCount(), 0) << "the healing effect shows";
  runOut();
  // One heal about every 0.3 s over 6.67 s gives 22; the range leaves one heal of room on each
  // side for frame rounding.
  EXPECT_GE(gm->curHP, 50 + 21);
  EXPECT_LE(gm->curHP, 50 + 23) << "about 22 heals of 1 in 6.67 s";
  EXPECT_FALSE(fx->object().activeSelf()) << "the effect goes with the special";
  const float healed = gm->curHP;
  frames(60);
  EXPECT_FLOAT_EQ(gm->curHP, healed) << "no heals once it ended";

  // Only 5 points are missing, so some 22 heals would overshoot by about 17 without the cap.
  gm->curHP = gm->maxHP - 5;
  kills(29);
  player->ClickSpecial();
  runOut();
  EXPECT_FLOAT_EQ(gm->curHP, gm->maxHP) << "capped at the maximum";
}

TEST_F(SpecialRun, ThePistolsGunFiresBothPistolsWhileTheSpecialRuns) {
  start(1);
  dr::Animator* gun = player->pistolsAnimator.get();
  ASSERT_NE(gun, nullptr);
  kills(16);
  player->ClickSpecial();
  // The animator's flag is read only after a step, both here and once the special has ended.
  frames(1);
  EXPECT_TRUE(gun->getBool("special"));
  runOut();
  frames(1);
  EXPECT_FALSE(gun->getBool("special"));
}

// ---- Phone mode's button ---------------------------------------------------------------------

TEST_F(SpecialRun, PhoneModesButtonTriggersTheSpecialWithoutStartingTheJoystick) {
  start(1, 1, true);
  dr::InputFeed feed;
  // The same size start gives the world's input, so the press lands where the button is laid out.
  feed.screen = dr::ScreenSpace::square({1280, 720});
  feed.mouseIsTouch = true;
  SpecialButton* button = app.world.find("SpecialButton")->getComponent<SpecialButton>();
  ASSERT_NE(button, nullptr);

  kills(15);
  frames(1);
  EXPECT_FALSE(button->lit()) << "it looks switched off while the charge fills";
  // The result is left unchecked, unlike the later press: what counts is that the special stays
  // off, whether or not the dark button takes the tap.
  dr::Pressables::press(app.world, feed, "SpecialButton");
  frames(1);
  EXPECT_FALSE(player->special) << "an uncharged tap does nothing";

  kills(1);
  frames(1);
  EXPECT_TRUE(button->lit());
  ASSERT_TRUE(dr::Pressables::press(app.world, feed, "SpecialButton"));
  frames(1);
  EXPECT_TRUE(player->special);
  EXPECT_FALSE(player->steering()) << "the tap on the right half does not steer";
  EXPECT_EQ(gm->specialsUsed, 1);
}

TEST_F(SpecialRun, TheDesktopHasNoSpecialButtonButTheRightButton) {
  start(1);
  EXPECT_EQ(app.world.find("SpecialButton"), nullptr) << "the button hides itself";
  kills(16);
  app.world.input().rightPress();
  // The step lies between press and release so that a frame sees the button go down.
  frames(1);
  app.world.input().rightRelease();
  EXPECT_TRUE(player->special);
}

} // namespace
