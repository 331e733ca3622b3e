// The player's settings in the game: the MORE window's buttons change them, they reach the file
// once when it closes and come back at the next start; Escape steps back one window at a time;
// and each setting has its effect (the shake's strength, damage numbers, the UI scale, the
// colour-safe palette, the master volume).
#include "enemies/Enemy.hpp"
#include "enemies/EnemyHP.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/storage/SettingsStore.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"
#include "ui/DamageNumber.hpp"
#include "ui/MoreOptions.hpp"
#include "ui/Options.hpp"
#include "ui/PlayerHP.hpp"
#include "ui/SettingsEffects.hpp"
#include "ui/ShakeTransform.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the settings from button press to visible effect. The window tests start the whole app in
// Level1, press operations by name and look at the settings file, sometimes through a second app
// start on the same folder. The effect tests mostly write the live values directly, then step
// frames or apply the effects, and measure the shake, canvases, mixer or colours. Where no level
// is needed, a bare world with storage is enough.
constexpr float kFrame = 1.0f / 60.0f;

// One app start, in Level1 with its pause panel.
struct LevelRun {
  // Boots the app, sets a fixed screen size and steps two frames after asking for the level, so
  // the panel exists before its pointer is taken. Without a panel both pointers stay null.
  explicit LevelRun(std::unique_ptr<test::App> a) : app(std::move(a)) {
    app->boot();
    app->world.input().setScreenSize(1280, 720);
    app->world.scenes().load("Level1");
    frames(2);
    panel = Options::instance.get();
    more = panel ? panel->more.get() : nullptr;
  }
  LevelRun() : LevelRun(std::make_unique<test::App>()) {}
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->world.step(kFrame);
  }
  dr::World& world() { return app->world; }
  // Hands out the live values by reference. A test that writes here bypasses the window, so no
  // button logic or saving on close is involved.
  dr::Settings& settings() { return world().system<dr::AppStorage>()->settings().values(); }
  // Collects what is in play: objects marked for removal or inactive in the hierarchy are left
  // out, so the counts in the tests match what could be on screen.
  template <class T> std::vector<T*> all() {
    std::vector<T*> out;
    for (auto& o : world().objects())
      if (!o->pendingRemoval() && o->activeInHierarchy())
        if (T* c = o->getComponent<T>()) out.push_back(c);
    return out;
  }
  // A walker on day 1, let loose, that has been hit once (so its bar shows).
  Enemy& hitEnemy(dr::Vec3 at) {
    dr::SceneObject* o = world().instantiate("Walker", at);
    Enemy& e = *o->getComponent<Enemy>();
    // The day is set and a frame run before the walker is let loose and hit. The last frame lets
    // what the hit brings up appear before the caller counts it.
    e.SetPoint(nullptr, 1);
    frames(1);
    e.ShowEnd();
    e.Hit(1, false);
    frames(1);
    return e;
  }
  // An operation name that is not found fails here. The assertion leaves this helper alone, so the
  // calling test goes on.
  void press(const char* op) { ASSERT_TRUE(more->callOp(op)) << op; }

  std::unique_ptr<test::App> app;
  // Both point into the world that the app owns, so they are valid while this run's app and level
  // live.
  Options* panel = nullptr;
  MoreOptions* more = nullptr;
};

// ---- The window and the file -----------------------------------------------------------------

TEST(SettingsWindow, ChoicesReachTheFileWhenItClosesAndComeBackAtTheNextStart) {
  // Declared before both runs, so the folder outlives them. The first run ends with its block, and
  // the second can know the choices from the file alone.
  test::TempDir dir;
  const auto file = dir.path / dr::SettingsStore::kFileName;
  {
    LevelRun r(std::make_unique<test::App>(false, dir.path));
    ASSERT_NE(r.more, nullptr);
    r.panel->OptionsBtnClick();
    r.more->MoreBtnClick();
    // From the defaults, two shake steps go 100 to 80, one UI step 100 to 105, two frame cap steps
    // 0 to 30 to 60, and one volume step 100 to 90. The other presses are toggles.
    for (const char* op : {"ShakeDownClick", "ShakeDownClick", "DamageNumbersClick", "ColourSafeClick",
                           "AnalyticsClick", "UiScaleUpClick", "FullscreenClick", "VsyncClick", "FrameCapUpClick",
                           "FrameCapUpClick", "MasterVolumeDownClick"})
      r.press(op);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written while the window is open";
    r.more->MoreCloseBtnClick();
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  LevelRun next(std::make_unique<test::App>(false, dir.path));
  const dr::Settings& s = next.settings();
  EXPECT_EQ(s.screenShake, 80);
  EXPECT_FALSE(s.damageNumbers);
  EXPECT_TRUE(s.colourSafe);
  EXPECT_FALSE(s.analytics);
  EXPECT_EQ(s.uiScale, 105);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_FALSE(s.vsync);
  EXPECT_EQ(s.frameCap, 60);
  EXPECT_EQ(s.masterVolume, 90);
  // The panel's first frame applies what lives in engine state.
  EXPECT_FLOAT_EQ(dr::CanvasRegistry::of(next.world()).uiScale(), 1.05f);
  float db = 0;
  ASSERT_TRUE(next.world().systemOrAdd<dr::AudioSystem>().mixer().getFloat("MasterVolume", db));
  EXPECT_NEAR(db, SettingsEffects::VolumeDb(90), 1e-5f);
}

TEST(SettingsWindow, AVisitWithoutAChangeWritesNothingAndStepsStopAtTheEnds) {
  test::TempDir dir;
  LevelRun r(std::make_unique<test::App>(false, dir.path));
  r.panel->OptionsBtnClick();
  r.more->MoreBtnClick();
  // Twenty presses are more than either range or the list needs, so the values must hold at their
  // ends: 100, 75 and 240.
  for (int i = 0; i < 20; ++i) r.press("ShakeUpClick");
  for (int i = 0; i < 20; ++i) r.press("UiScaleDownClick");
  for (int i = 0; i < 20; ++i) r.press("FrameCapUpClick");
  EXPECT_EQ(r.settings().screenShake, 100);
  EXPECT_EQ(r.settings().uiScale, 75);
  EXPECT_EQ(r.settings().frameCap, 240);
  // Undoes the walk: five steps of 5 bring 75 back to 100, the cap runs down to 0, and two toggles
  // cancel out. The shake was at its upper end from the start.
  for (int i = 0; i < 5; ++i) r.press("UiScaleUpClick");
  for (int i = 0; i < 20; ++i) r.press("FrameCapDownClick");
  r.press("DamageNumbersClick");
  r.press("DamageNumbersClick");
  r.more->MoreCloseBtnClick(); // back where it started: nothing to keep
  EXPECT_FALSE(std::filesystem::exists(dir.path / dr::SettingsStore::kFileName));
}

TEST(SettingsWindow, FrameCapStepsWalkTheListFromAnyValue) {
  // A value that is not in the list moves to its neighbour in the given direction: 75 goes up to
  // 90 or down to 60. At 0 and 240 a step outward changes nothing.
  struct Case {
    int32_t from;
    int direction;
    int32_t to;
  };
  // clang-format off
  const Case cases[] = {{0, 1, 30}, {30, -1, 0}, {0, -1, 0}, {240, 1, 240}, {75, 1, 90}, {75, -1, 60}, {144, 1, 165}};
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(MoreOptions::StepFrameCap(c.from, c.direction), c.to) << c.from << " by " << c.direction;
}

TEST(SettingsWindow, EscapeClosesTheSettingsFirstThenThePanel) {
  LevelRun r;
  r.panel->OptionsBtnClick();
  r.more->MoreBtnClick();
  // Starts from an inner page, to show that one Escape closes the whole window from there.
  r.more->ShowPage(MoreOptions::Video);
  r.frames(1);
  // The release gets a frame of its own, so the second call counts as a new press and not as a key
  // still held.
  auto escape = [&] {
    r.world().input().keyPress("Escape");
    r.frames(1);
    r.world().input().keyRelease("Escape");
    r.frames(1);
  };
  escape();
  EXPECT_FALSE(r.more->isOpen());
  EXPECT_TRUE(r.panel->isOpen()) << "one press goes back one window";
  EXPECT_TRUE(r.panel->mainSK->object().activeSelf());
  escape();
  EXPECT_FALSE(r.panel->isOpen());
}

TEST(SettingsWindow, ClosingThePanelUnderItKeepsTheChoices) {
  test::TempDir dir;
  LevelRun r(std::make_unique<test::App>(false, dir.path));
  r.panel->OptionsBtnClick();
  r.more->MoreBtnClick();
  r.press("ColourSafeClick");
  r.panel->CloseBtnClick(); // the resume button, as a focus or script might press it
  EXPECT_FALSE(r.more->isOpen());
  // A new store on the same folder reads what was saved, where the running app's values would show
  // the choice even if nothing had been written.
  EXPECT_TRUE(dr::SettingsStore(*r.world().system<dr::AppStorage>()->folder()).values().colourSafe);
}

// ---- Effects ---------------------------------------------------------------------------------

std::shared_ptr<ShakeTransformEventData> shake(float amplitude, ShakeTransformEventData::Target target) {
  // Passes the data's own strength curve back in, so that the amplitude and target are what differ
  // between shakes.
  auto d = std::make_shared<ShakeTransformEventData>();
  d->Init(amplitude, 9, 0.5f, d->blendOverLifetime, target);
  return d;
}

struct Shaken {
  explicit Shaken(int percent) {
    // The strength is set before the first step, so the whole shake runs at that percentage.
    world.addSystem<dr::AppStorage>().settings().values().screenShake = percent;
    shaker->AddShakeEvent(shake(0.8f, ShakeTransformEventData::Target::Position));
    shaker->AddShakeEvent(shake(5, ShakeTransformEventData::Target::Rotation));
  }
  dr::World world{1};
  // Declared after the world, since its initialiser creates the object there.
  ShakeTransform* shaker = &world.createObject("Shaken").addComponent<ShakeTransform>();
};

// The same shakes in worlds that keep 100, 50 and 0 % of them.
TEST(SettingsEffect, ShakeStrengthScalesWhatTheShakeShows) {
  Shaken full(100), half(50), none(0);
  bool moved = false;
  // Twenty frames last a third of a second, within the half-second life, so the shakes are still
  // running at the end.
  for (int f = 0; f < 20; ++f) {
    for (Shaken* s : {&full, &half, &none}) s->world.step(kFrame);
    const dr::Vec3 p = full.shaker->transform().localPosition;
    const dr::Vec3 q = half.shaker->transform().localPosition;
    // The worlds step together with equal shakes, so the half-strength offset must be half of the
    // full one on every frame, not just at the peak.
    EXPECT_NEAR(glm::length(q - p * 0.5f), 0, 1e-5f) << f;
    EXPECT_EQ(none.shaker->transform().localPosition, dr::Vec3(0));
    EXPECT_NEAR(glm::length(none.shaker->transform().localEulerAngles()), 0, 1e-4f) << f;
    // Guards the comparisons above, which would also hold if nothing had moved.
    moved |= glm::length(p) > 1e-3f;
  }
  EXPECT_TRUE(moved);
}

TEST(SettingsEffect, DamageNumbersOffShowNone) {
  LevelRun r;
  r.settings().damageNumbers = false;
  r.hitEnemy({8, 0, 8});
  EXPECT_TRUE(r.all<DamageNumber>().empty());
  // The first hit left no number, so the single one found below belongs to the second enemy.
  r.settings().damageNumbers = true;
  r.hitEnemy({-8, 0, 8});
  EXPECT_EQ(r.all<DamageNumber>().size(), 1u);
}

TEST(SettingsEffect, UiScaleGrowsOverlayCanvasesOnly) {
  LevelRun r;
  const glm::ivec2 screen{1280, 720};
  dr::Canvas* overlay = nullptr;
  for (dr::Canvas* c : r.all<dr::Canvas>())
    if (c->renderMode == dr::CanvasRenderMode::ScreenOverlay) overlay = c;
  ASSERT_NE(overlay, nullptr);
  // Taken before the change, so the check is a ratio and does not depend on the canvas's own
  // scaling.
  const float base = overlay->scaleFactor(screen);
  r.settings().uiScale = 150;
  // Writing the value alone is not enough here: Apply carries it to the canvases without waiting
  // for a frame.
  SettingsEffects::Apply(r.world());
  EXPECT_FLOAT_EQ(overlay->scaleFactor(screen), base * 1.5f);
  // Fewer canvas units across: layouts anchored to the edges stay on the screen.
  EXPECT_NEAR(overlay->canvasSize(screen).x * overlay->scaleFactor(screen), 1280, 1e-2f);
}

TEST(SettingsEffect, MasterVolumeScalesEveryGroup) {
  struct Case {
    int percent;
    float gain;
  };
  const Case cases[] = {{100, 1}, {50, 0.5f}, {10, 0.1f}, {0, 0}};
  for (const Case& c : cases) {
    // A new world for each case, so no mixer level carries over from the one before.
    dr::World w{1};
    w.addSystem<dr::AppStorage>().settings().values().masterVolume = c.percent;
    dr::AudioMixer& mixer = w.systemOrAdd<dr::AudioSystem>().mixer();
    // About -6.02 dB is a gain of one half, as 10^(-6.0206 / 20) = 0.5. At 50 % master the music
    // group must then come out at 0.25, while the sound group gets 0.5.
    mixer.setFloat("MusicVolume", -6.0206f);
    SettingsEffects::Apply(w);
    EXPECT_NEAR(mixer.groupGain(dr::AudioGroup::Sound), c.gain, 1e-4f) << c.percent;
    EXPECT_NEAR(mixer.groupGain(dr::AudioGroup::Music), c.gain * 0.5f, 1e-4f) << c.percent;
  }
}

// The hit flash, the hit-point bar, its low-health pulse and the enemies' bars, switched while
// they are on screen (from the pause panel) and back.
TEST(SettingsEffect, TheColourSafePaletteRecoloursWhatIsShownAndSwitchesBack) {
  LevelRun r;
  Enemy& e = r.hitEnemy({8, 0, 8});
  (void)e;
  std::vector<EnemyHP*> bars = r.all<EnemyHP>();
  ASSERT_EQ(bars.size(), 1u);
  std::vector<PlayerHP*> hp = r.all<PlayerHP>();
  ASSERT_EQ(hp.size(), 1u);
  GM& gm = *GM::instance;
  // Drops alpha, so hues can be compared while the flash fades.
  auto rgb = [](dr::Color c) { return dr::Vec3(c.r, c.g, c.b); };
  // Reads the part's colour at each call, so the same lambda serves before, during and after the
  // switch.
  auto enemyFill = [&] { return rgb(bars[0]->mainSK->part("red")->color); };
  auto playerFill = [&] { return rgb(hp[0]->mainSK->part("red")->color); };
  // Kept from before the switch, because the way back must restore exactly these colours.
  const dr::Vec3 enemyRed = enemyFill(), playerRed = playerFill();

  r.panel->OptionsBtnClick();
  r.more->MoreBtnClick();
  r.press("ColourSafeClick");
  r.more->MoreCloseBtnClick();
  r.panel->CloseBtnClick();
  r.frames(2);
  EXPECT_EQ(enemyFill(), rgb(SettingsEffects::kSafeEnemyBar));
  EXPECT_EQ(playerFill(), rgb(SettingsEffects::kSafePlayerBar));
  // The flash is read with no frame in between, since fading would already lower its alpha from
  // that of c2.
  gm.FlashOverlay();
  const dr::Color flash = gm.playerBlood->color;
  EXPECT_EQ(rgb(flash), rgb(SettingsEffects::kSafeHitFlash));
  EXPECT_FLOAT_EQ(flash.a, gm.c2.a) << "as strong as the preset";
  // Ninety frames are 1.5 s, enough for the alpha to settle at that of c1. The hue must stay the
  // safe one throughout, not drift to the preset's.
  r.frames(90);
  EXPECT_EQ(rgb(gm.playerBlood->color), rgb(SettingsEffects::kSafeHitFlash)) << "fades in its own hue";
  EXPECT_NEAR(gm.playerBlood->color.a, gm.c1.a, 1e-3f);

  // Set directly, with no window involved: one frame is enough for the bars to pick up the change.
  r.settings().colourSafe = false;
  r.frames(1);
  EXPECT_EQ(enemyFill(), enemyRed);
  EXPECT_EQ(playerFill(), playerRed);
  gm.FlashOverlay();
  EXPECT_EQ(gm.playerBlood->color, gm.c2);
}

} // namespace
