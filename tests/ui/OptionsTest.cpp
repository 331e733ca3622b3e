// The options panel in a real Level1 run and in a menu-like scene: the three quality levels and
// their way into storage and back after a restart, the two switches reaching the mixer, the pause
// that freezes the whole run and gives back exactly the time it took (a slow-motion stop
// included), giving up, looking away (the window's focus, the app hidden), Escape, the Pause key
// and the gamepad's Start, a gamepad unplugged, and a store that cannot be written.
#include "ui/Options.hpp"

#include "enemies/Enemy.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/gfx/model/AppFocus.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/input/Input.hpp"
#include "platform/storage/FileOps.hpp"
#include "platform/storage/PreferenceStore.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "player/Player.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/OptionsPanel.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/Special.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the delayed calls that reach it: a timer of the run's own kind.
class Probe : public dr::Component {
public:
  // Registers the counter under a name because invoke finds a delayed call by name, as in
  // playLevel.
  Probe() {
    registerOp("Tick", [this] { ++ticks; });
  }
  int ticks = 0;
};

// One app start in Level1.
struct Level {
  // Boots the profile but loads no scene, so a test can change the profile through P before
  // enter(). The panel reads it during the first frames, and a change made afterwards would miss
  // that.
  explicit Level(std::unique_ptr<test::App> a) : app(std::move(a)) { P = &app->boot(); }
  Level() : Level(std::make_unique<test::App>()) {}

  // Loads Level1 and plays its first two frames.
  void enter() {
    app->world.input().setScreenSize(1280, 720);
    app->world.scenes().load("Level1");
    frames(2);
    // The instances are fetched after the scene has loaded and run; before enter() both pointers
    // are null. A failed ASSERT here leaves enter() but not the test that called it.
    gm = GM::instance.get();
    panel = Options::instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(panel, nullptr) << "every level has its pause panel";
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->world.step(kFrame);
  }
  dr::World& world() { return app->world; }
  float timeScale() { return world().time().timeScale; }
  // The panel plays its parts side by side: track 0 is the window, 1 the quality, 2 the music, 3
  // the sound and 4 the give-up button. Null when nothing plays on the track.
  dr::TrackEntryPtr track(int i) const { return panel->mainSK->state().getCurrent(i); }
  // An empty track gives an empty string, so a wrong state fails the comparison instead of reading
  // through null.
  std::string animationOn(int i) const {
    const dr::TrackEntryPtr e = track(i);
    return e ? e->animationName() : std::string();
  }
  float volume(const char* name) {
    // Starts at 1, which is neither of the volumes expected in these tests, 0 and -80, so a failed
    // lookup cannot pass for a real setting.
    float v = 1;
    EXPECT_TRUE(world().systemOrAdd<dr::AudioSystem>().mixer().getFloat(name, v)) << name;
    return v;
  }
  // Asks for activity in the hierarchy, so an object under a hidden parent counts as hidden. An
  // unknown name is a test failure, since a plain false would let a misspelt name pass as hidden.
  bool shown(const char* name) {
    for (auto& o : world().objects())
      if (o->name == name && !o->pendingRemoval()) return o->activeInHierarchy();
    ADD_FAILURE() << "no object " << name;
    return false;
  }

  std::unique_ptr<test::App> app;
  Main* P = nullptr;
  GM* gm = nullptr;
  Options* panel = nullptr;
};

// ---- Quality ---------------------------------------------------------------------------------

struct QualityRow {
  const char* op;
  int level;
  float renderScale;
  int msaa;
  const char* animation;
};
// clang-format off
const QualityRow kQualityRows[] = {
  {"LowBtnClick",    1, 0.55f, 1, "lowQuality"},
  {"NormalBtnClick", 2, 0.83f, 2, "normalQuality"},
  {"HighBtnClick",   3, 1.0f,  4, "highQuality"},
};
// clang-format on

TEST(OptionsQuality, EachButtonSetsItsLevelAndTheRenderSettingsAtOnce) {
  Level l;
  l.enter();
  l.panel->OptionsBtnClick();
  // From high down and back up, so each row changes something.
  for (const QualityRow* r : {&kQualityRows[2], &kQualityRows[0], &kQualityRows[1], &kQualityRows[2]}) {
    // Calls the button's operation by its registered name, so a missing registration fails here
    // too. No frame is stepped before the checks: the level must take effect within the call.
    ASSERT_TRUE(l.panel->callOp(r->op));
    const dr::RenderSettings& rs = dr::RenderSettings::of(l.world());
    EXPECT_EQ(l.P->curQuality, r->level) << r->op;
    EXPECT_FLOAT_EQ(rs.renderScale(), r->renderScale) << r->op;
    EXPECT_EQ(rs.msaaSamples(), r->msaa) << r->op;
    EXPECT_EQ(l.animationOn(1), r->animation) << r->op;
  }
}

TEST(OptionsQuality, AStoredLevelOutsideTheTableAppliesNothingUntilAButtonIsPressed) {
  Level l;
  // Level 0 lies outside the table's 1 to 3 and has to be set before enter(), because the panel
  // applies the stored level at its first frame.
  l.P->curQuality = 0;
  dr::RenderSettings& rs = dr::RenderSettings::of(l.world());
  // No row of the table has a scale of 0.7, so any level applied by mistake would show.
  rs.setRenderScale(0.7f);
  rs.setMsaaSamples(4);
  l.enter();
  EXPECT_FLOAT_EQ(rs.renderScale(), 0.7f);
  EXPECT_EQ(rs.msaaSamples(), 4);
  EXPECT_EQ(l.track(1), nullptr) << "no quality is shown";
  l.panel->OptionsBtnClick();
  l.panel->NormalBtnClick();
  EXPECT_FLOAT_EQ(rs.renderScale(), 0.83f);
  EXPECT_EQ(rs.msaaSamples(), 2);
  EXPECT_EQ(l.animationOn(1), "normalQuality");
}

// The parameter is true for the phone's store and false for the desktop's; the two keep the
// profile under different file names.
class EachStore : public ::testing::TestWithParam<bool> {};

TEST_P(EachStore, TheSettingsChosenAreThoseOfTheNextStart) {
  const bool mobile = GetParam();
  test::TempDir dir;
  {
    // The inner block ends the first app before the second one starts on the same folder, as a
    // real restart would. The folder is declared outside it and outlives both.
    Level l(std::make_unique<test::App>(mobile, dir.path));
    l.enter();
    l.panel->OptionsBtnClick();
    l.panel->HighBtnClick();
    l.panel->SoundBtnClick();
    l.panel->CloseBtnClick();
  }
  Level next(std::make_unique<test::App>(mobile, dir.path));
  EXPECT_EQ(next.P->curQuality, 3);
  EXPECT_FALSE(next.P->isSound);
  EXPECT_TRUE(next.P->isMusic);
  // What is checked before this line comes from the stored profile alone; what follows also needs
  // the panel to have applied it to the renderer and the mixer.
  next.enter();
  const dr::RenderSettings& rs = dr::RenderSettings::of(next.world());
  EXPECT_FLOAT_EQ(rs.renderScale(), 1.0f) << "the panel applies the stored level at its first frame";
  EXPECT_EQ(rs.msaaSamples(), 4);
  EXPECT_EQ(next.animationOn(1), "highQuality");
  EXPECT_EQ(next.volume("SoundVolume"), Options::kOffVolume);
}

// A store that cannot be written: one line for the visit to the panel, however many settings
// changed; the settings stay in use and the profile on disk stays whole.
TEST_P(EachStore, AFailingSaveKeepsTheSettingsInUseAndReportsOnce) {
  const bool mobile = GetParam();
  test::TempDir dir;
  {
    // Writes a good profile with 10 coins first, so that there is something on disk for the
    // failing saves to spoil.
    test::App first(mobile, dir.path);
    first.boot().coins = 10;
    Main::instance->SaveGame();
  }
  const std::filesystem::path file = dir.path / (mobile ? Main::kSaveFileName : dr::PreferenceStore::kFileName);
  // Shared with the app, so the test can switch the failure on later. Booting and entering the
  // level still work with a healthy disk.
  auto ops = std::make_shared<dr::FailingFileOps>();
  Level l(std::make_unique<test::App>(mobile, dir.path, ops));
  l.enter();
  // Read before the failure is switched on; the comparison at the end is for the same bytes, not
  // just for a readable file.
  const std::string saved = test::slurp(file);
  ops->fail(dr::FileCall::Write, ENOSPC);
  // Starts after the level has loaded, so messages from the start-up are not counted.
  test::LogCatcher logs;
  l.panel->OptionsBtnClick();
  l.panel->SoundBtnClick();
  l.panel->MusicBtnClick();
  l.panel->LowBtnClick();
  l.panel->CloseBtnClick();
  // Two frames after closing, so a second report made late would be counted as well. Three
  // settings changed, yet the count must be 1.
  l.frames(2);
  EXPECT_EQ(logs.count(std::strerror(ENOSPC)), 1);
  EXPECT_FALSE(l.P->isSound);
  EXPECT_FALSE(l.P->isMusic);
  EXPECT_EQ(l.P->curQuality, 1);
  EXPECT_FLOAT_EQ(dr::RenderSettings::of(l.world()).renderScale(), 0.55f);
  EXPECT_EQ(l.volume("MusicVolume"), Options::kOffVolume);
  EXPECT_EQ(test::slurp(file), saved) << "the last good profile stays on disk";
  EXPECT_EQ(l.P->coins, 10);
}

INSTANTIATE_TEST_SUITE_P(Both, EachStore, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Phone" : "Desktop"; });

// ---- Sound and music -------------------------------------------------------------------------

struct SwitchRow {
  // Pointers to members let one test body serve both switches: the flag lives in the profile and
  // the label in the panel.
  const char* name;
  bool Main::*flag;
  const char* op;
  const char* parameter;
  dr::Ref<dr::Text> Options::*text;
  int track;
  const char* onAnimation;
  const char* offAnimation;
};
// clang-format off
const SwitchRow kSwitches[] = {
  {"Sound", &Main::isSound, "SoundBtnClick", "SoundVolume", &Options::soundOn, 3, "soundBtnOn", "soundBtnOff"},
  {"Music", &Main::isMusic, "MusicBtnClick", "MusicVolume", &Options::musicOn, 2, "musicBtnOn", "musicBtnOff"},
};
// clang-format on

class Switch : public ::testing::TestWithParam<SwitchRow> {};

TEST_P(Switch, StartsFromTheProfileAndEachPressFlipsTheMixerTheTextAndTheLook) {
  const SwitchRow& s = GetParam();
  Level l;
  // Starts from off, whatever a new profile holds, so that the first press must turn the switch on
  // and the second turn it off again.
  l.P->*s.flag = false;
  l.enter();
  EXPECT_EQ(l.volume(s.parameter), -80);
  // The brackets are needed: -> binds tighter than .*, so without them the compiler would look for
  // text in the member pointer.
  EXPECT_EQ(((*l.panel).*s.text)->text, "Off");
  EXPECT_EQ(l.animationOn(s.track), s.offAnimation);
  l.panel->OptionsBtnClick();
  ASSERT_TRUE(l.panel->callOp(s.op));
  EXPECT_TRUE(l.P->*s.flag);
  EXPECT_EQ(l.volume(s.parameter), 0);
  EXPECT_EQ(((*l.panel).*s.text)->text, "On");
  EXPECT_EQ(l.animationOn(s.track), s.onAnimation);
  ASSERT_TRUE(l.panel->callOp(s.op));
  EXPECT_FALSE(l.P->*s.flag);
  EXPECT_EQ(l.volume(s.parameter), -80);
}

INSTANTIATE_TEST_SUITE_P(Both, Switch, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Pause -----------------------------------------------------------------------------------

// Level1 for `total` frames with a special running and a delayed call pending from frame 400 on;
// with `pauseFrames`, the panel is open that long from frame 420. The state hash at the end.
uint64_t playLevel(int total, int pauseFrames) {
  // Each call builds its own app, so the paused and the straight run start from the same state and
  // differ in the pause alone.
  Level l;
  l.enter();
  Probe& probe = l.world().createObject("Probe").addComponent<Probe>();
  l.gm->lessDamage = 1e9f; // the horde cannot end the run
  // With the two frames played by enter() this makes 400.
  l.frames(398);
  Player& player = *l.gm->player;
  Special& gauge = *player.specialSkill;
  // Sixteen steps charge the special fully, as the test of its button below asserts; ClickSpecial
  // can then start it.
  for (int i = 0; i < 16; ++i) player.RegenSpecial();
  player.ClickSpecial();
  // Half a second is 30 frames. The pause comes after 20 of them, so the call still has 10 to wait
  // and would fire during the pause if it ran on real time.
  probe.invoke("Tick", 0.5f);
  l.frames(20); // frame 420
  if (pauseFrames > 0) {
    EXPECT_GT(l.gm->enemies.size(), 0u) << "a horde to freeze";
    l.panel->OptionsBtnClick();
    l.frames(1);
    // Taken one frame after opening, so the comparison covers frames in which the panel was
    // already up.
    const uint64_t held = dr::stateHash(l.world());
    const float left = gauge.amountLeft();
    const dr::Vec3 enemyAt = l.gm->enemies.front()->transform().position();
    // The player's hands on the mouse meanwhile: the pointer wanders and the special's button
    // is pressed, and nothing comes of it.
    dr::Input& in = l.world().input();
    const dr::Vec2 rest = in.pointerPosition();
    in.pointerMove({100, 600});
    in.rightPress();
    l.frames(1);
    in.rightRelease();
    in.pointerMove({1100, 80});
    // One frame of the pause went by with the button held, so the rest are played here: 299 for a
    // pause of 300.
    l.frames(pauseFrames - 1);
    EXPECT_EQ(dr::stateHash(l.world()), held) << "nothing of the run moves while the panel is open";
    EXPECT_EQ(probe.ticks, 0) << "delayed calls wait";
    EXPECT_FLOAT_EQ(gauge.amountLeft(), left) << "the special does not drain";
    EXPECT_EQ(l.gm->enemies.front()->transform().position(), enemyAt);
    in.pointerMove(rest); // back where it was: the character walks towards the pointer
    l.panel->CloseBtnClick();
    EXPECT_EQ(l.timeScale(), 1);
  }
  // For a total of 900 both runs play 480 more frames. The total must leave the probe its last 10
  // frames, or the tick below would not have come.
  l.frames(total - 420); // the paused frames had no game time
  EXPECT_EQ(probe.ticks, 1);
  return dr::stateHash(l.world());
}

TEST(OptionsPause, TheRunFreezesWhileOpenAndGoesOnExactlyAsIfNeverPaused) {
  // Equal hashes mean that the 300 frames of pause left no trace in the run's state.
  const uint64_t straight = playLevel(900, 0);
  EXPECT_EQ(playLevel(900, 300), straight);
}

TEST(OptionsPause, TheSpecialsButtonDoesNothingUnderThePanel) {
  Level l;
  l.enter();
  Player& player = *l.gm->player;
  for (int i = 0; i < 16; ++i) player.RegenSpecial();
  // Makes sure the special is ready, so that the panel, and not an empty gauge, is what stops the
  // first click.
  ASSERT_TRUE(player.specialCharged());
  dr::Input& in = l.world().input();
  auto rightClick = [&] {
    in.rightPress();
    l.frames(1);
    in.rightRelease();
    l.frames(1);
  };
  l.panel->OptionsBtnClick();
  rightClick();
  EXPECT_FALSE(player.special);
  EXPECT_EQ(l.gm->specialsUsed, 0);
  l.panel->CloseBtnClick();
  rightClick();
  EXPECT_TRUE(player.special) << "the same click fires it once the run goes on";
}

TEST(OptionsPause, ASlowMotionStopHoldsUnderThePanelAndGoesOnFromWhereItWas) {
  Level l;
  l.enter();
  l.gm->StopTime(1, true, false);
  l.frames(20);
  const float slowed = l.timeScale();
  // The clock must be caught between the two ends: a value of 1 could not be told from a plain
  // return to normal speed on closing.
  ASSERT_GT(slowed, 0.11f);
  ASSERT_LT(slowed, 1.0f);
  l.panel->OptionsBtnClick();
  // Four seconds of real time under the panel; the stop must neither move the clock nor run out
  // meanwhile.
  l.frames(240);
  EXPECT_EQ(l.timeScale(), 0) << "the stop does not take the clock back";
  EXPECT_TRUE(l.gm->timeStopped());
  l.panel->CloseBtnClick();
  // Compared exactly, because closing puts back the very value held at opening.
  EXPECT_EQ(l.timeScale(), slowed);
  l.frames(600);
  EXPECT_FALSE(l.gm->timeStopped()) << "the stop ran to its end";
  EXPECT_EQ(l.timeScale(), 1);
}

TEST(OptionsPause, OpeningHidesTheHudsButtonAndClosingBringsItBackAFrameLater) {
  Level l;
  l.enter();
  l.panel->OptionsBtnClick();
  l.frames(1);
  EXPECT_TRUE(l.shown("OptionsWindow"));
  EXPECT_TRUE(l.shown("OptionsBack"));
  EXPECT_FALSE(l.shown("PauseButton"));
  EXPECT_EQ(l.animationOn(0), "start");
  l.panel->CloseBtnClick();
  EXPECT_TRUE(l.shown("OptionsWindow")) << "the window goes on the following frame";
  l.frames(1);
  EXPECT_FALSE(l.shown("OptionsWindow"));
  EXPECT_FALSE(l.shown("OptionsBack"));
  EXPECT_TRUE(l.shown("PauseButton"));
}

TEST(OptionsPause, GivingUpGivesTimeBackAndEndsTheRunInTheEndWindow) {
  Level l;
  l.enter();
  l.frames(60);
  l.panel->OptionsBtnClick();
  l.frames(30);
  l.panel->MenuBtnClick();
  // The panel's state and the clock are checked before another frame: giving up must release time
  // at once, or the end of the run could not play out.
  EXPECT_FALSE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 1);
  EXPECT_TRUE(l.gm->runOver());
  EXPECT_LE(l.gm->curHP, 0);
  l.frames(60 * 5); // the death's stop, the banner, the window
  EndWnd* wnd = l.gm->endWnd.get();
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->object().activeInHierarchy());
  // The run is over: nothing opens the pause panel any more.
  l.panel->OptionsBtnClick();
  l.world().input().keyPress("Escape");
  l.frames(1);
  // The third way in after the button and Escape. Losing the focus acts inside this call, so no
  // frame is needed before the check.
  dr::AppFocus::of(l.world()).set(false);
  EXPECT_FALSE(l.panel->isOpen());
  EXPECT_GT(l.timeScale(), 0);
}

// ---- Looking away and Escape -----------------------------------------------------------------

struct AwayRow {
  // In both rows false means the player has looked away and true that the game is in view again,
  // also for OnHideGame.
  const char* name;
  void (*away)(dr::World&, bool shown);
};
const AwayRow kAway[] = {
    {"WindowFocus", [](dr::World& w, bool shown) { dr::AppFocus::of(w).set(shown); }},
    {"AppHidden", [](dr::World&, bool shown) { Main::instance->OnHideGame(shown); }},
};

class LookingAway : public ::testing::TestWithParam<AwayRow> {};

TEST_P(LookingAway, PausesTheRunAndComingBackLeavesItPausedUntilThePlayerCloses) {
  Level l;
  l.enter();
  l.frames(30);
  GetParam().away(l.world(), false);
  // No frame has run since the call, so the pause has to take hold immediately; the app may get no
  // further frame while it is hidden.
  EXPECT_TRUE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 0);
  l.frames(60);
  // Coming back must change nothing by itself. The 60 frames that follow would reveal a delayed
  // resume.
  GetParam().away(l.world(), true);
  l.frames(60);
  EXPECT_TRUE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 0);
  l.panel->CloseBtnClick();
  EXPECT_EQ(l.timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, LookingAway, ::testing::ValuesIn(kAway),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsKeys, EscapeOpensAndClosesThePausePanel) {
  Level l;
  l.enter();
  // The release needs a frame of its own, otherwise the second call would not be a new press.
  auto escape = [&] {
    l.world().input().keyPress("Escape");
    l.frames(1);
    l.world().input().keyRelease("Escape");
    l.frames(1);
  };
  escape();
  EXPECT_TRUE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 0);
  escape();
  EXPECT_FALSE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 1);
  EXPECT_FALSE(l.shown("OptionsWindow"));
}

struct PauseKeyRow {
  const char* name;
  void (*press)(dr::Input&, bool down);
};
const PauseKeyRow kPauseKeys[] = {
    {"PadStart",
     [](dr::Input& in, bool down) {
       down ? in.padPress(0, dr::PadButton::Start) : in.padRelease(0, dr::PadButton::Start);
     }},
    {"ReboundPauseKey",
     [](dr::Input& in, bool down) {
       // Runs on the release as well, where it binds the key that the slot already holds.
       in.bindings().bind(dr::Action::Pause, 0, "P");
       down ? in.keyPress("P") : in.keyRelease("P");
     }},
};

class PauseKeys : public ::testing::TestWithParam<PauseKeyRow> {};

TEST_P(PauseKeys, OpenAndCloseThePausePanelAsEscapeDoes) {
  Level l;
  l.enter();
  dr::Input& in = l.world().input();
  // The PadStart row needs a connected pad; the keyboard row runs with one plugged in too.
  in.padConnect(0, true);
  auto press = [&] {
    GetParam().press(in, true);
    l.frames(1);
    GetParam().press(in, false);
    l.frames(1);
  };
  press();
  EXPECT_TRUE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 0);
  press();
  EXPECT_FALSE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, PauseKeys, ::testing::ValuesIn(kPauseKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsPad, UnpluggingThePadPausesTheRunAndPluggingItBackDoesNotResume) {
  Level l;
  l.enter();
  dr::Input& in = l.world().input();
  in.padConnect(0, true);
  l.frames(30);
  EXPECT_FALSE(l.panel->isOpen()) << "plugging in pauses nothing";
  // The change of connection is noticed in the next frame, unlike a lost focus, which pauses
  // within its own call.
  in.padConnect(0, false);
  l.frames(1);
  EXPECT_TRUE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 0);
  in.padConnect(0, true);
  l.frames(30);
  // Half a second after plugging in again the panel is still open: the player has to close it, as
  // after looking away.
  EXPECT_TRUE(l.panel->isOpen());
  in.padPress(0, dr::PadButton::B); // the pad's back closes the panel
  l.frames(1);
  EXPECT_FALSE(l.panel->isOpen());
  EXPECT_EQ(l.timeScale(), 1);
}

// ---- In a menu -------------------------------------------------------------------------------

TEST(OptionsMenu, TheMenusPanelNeverTouchesTimeOrOffersToGiveUp) {
  test::App app;
  // A scene with just the profile and the panel, registered before it is loaded. The final false
  // builds the menu's kind of panel, which the check of its type confirms.
  app.world.scenes().add("OptionsOnly", [](dr::World& w) {
    dr::World::ConstructionScope scope(w);
    scenes::buildProfileObject(w);
    scenes::buildOptionsPanel(w, scenes::kit::canvas(w, "Menu", 1), false);
  });
  app.boot();
  app.world.scenes().load("OptionsOnly");
  app.frames(2);
  Options* panel = Options::instance.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->type, Options::kMenu);
  const dr::TrackEntryPtr giveUp = panel->mainSK->state().getCurrent(4);
  ASSERT_NE(giveUp, nullptr);
  // The track is parked at the time that hides the give-up button, and a time scale of 0 keeps it
  // there.
  EXPECT_FLOAT_EQ(giveUp->trackTime, Options::kMenuBtnHidden);
  EXPECT_EQ(giveUp->timeScale, 0);
  EXPECT_EQ(panel->menuBtn, nullptr) << "no give-up button in a menu";

  app.world.input().keyPress("Escape");
  app.frames(1);
  EXPECT_FALSE(panel->isOpen()) << "Escape in a menu goes back; it does not open the panel";
  EXPECT_FALSE(panel->HoldsEscape());
  // Released so that the Escape further down is a fresh press.
  app.world.input().keyRelease("Escape");
  panel->OptionsBtnClick();
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(app.world.time().timeScale, 1);
  // Losing the focus freezes a level, but in a menu time must go on.
  dr::AppFocus::of(app.world).set(false);
  EXPECT_EQ(app.world.time().timeScale, 1);
  EXPECT_TRUE(panel->HoldsEscape()) << "a menu's back control leaves Escape to the open panel";
  app.world.input().keyPress("Escape");
  app.frames(1);
  EXPECT_FALSE(panel->isOpen()) << "an open panel closes with Escape";
  // Holding on for the closing frame keeps one press from doing two things: closing the panel and
  // also going back in the menu. It lets go one frame later.
  EXPECT_TRUE(panel->HoldsEscape()) << "in the frame that closed it, too";
  app.frames(1);
  EXPECT_FALSE(panel->HoldsEscape());
}

} // namespace
