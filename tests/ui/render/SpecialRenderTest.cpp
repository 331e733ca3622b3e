// The special's gauge in "Level1" drawn by the real renderer (under Xvfb with Mesa's software
// GL): a third charged, ready with its glow, and draining while the special runs; in phone mode
// the touch button dark while charging and lit when ready, and the Flamethrower's healing effect
// around the character. The frames are left as special_*.png in the build folder to look at.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "scenes/Scenes.hpp"
#include "support/Shot.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

// The gauge's bar on the 1920 x 1080 canvas (origin at the centre): it spans x 580..900 at y -458.
constexpr float kBarY = -458, kBarLeft = 590, kBarRight = 880;
// A point of phone mode's button face, above its icon.
constexpr float kButtonX = 810, kButtonY = -155;

bool gold(dr::Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.45f; }
bool dark(dr::Color c) { return c.r + c.g + c.b < 0.9f; }

class SpecialRender : public ::testing::Test {
protected:
  dr::DesktopFrontEnd frontEnd;
  fs::path dir = fs::temp_directory_path() / ("deadrise-special-" + std::to_string(::getpid()));
  std::unique_ptr<dr::World> world;

  // Level1 with gun `gun`, the first 4 seconds played (day 1's banner has gone).
  void open(bool mobile, int gun) {
    ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
    world = std::make_unique<dr::World>(7);
    frontEnd.attach(*world);
    world->addSystem<dr::AppStorage>(mobile, dir / "data");
    world->addSystem<dr::Services>();
    scenes::registerAll(*world);
    ASSERT_TRUE(world->loadSceneNow("Level1"));
    if (gun != 1) { // the gun is taken when the level loads: load it again with the new one
      Main::instance->curGun = gun;
      ASSERT_TRUE(world->loadSceneNow("Level1"));
    }
    steps(240);
  }
  void TearDown() override {
    world.reset();
    fs::remove_all(dir);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) world->step(kFrame);
  }
  Player& player() { return *GM::instance->player; }
  void kills(int n) {
    for (int i = 0; i < n; ++i) player().RegenSpecial();
  }
  dr::test::Shot capture(const std::string& name) {
    const std::string png = std::string(SHOT_DIR) + "/" + name;
    for (int i = 0; i < 3; ++i) {
      if (i == 2) dr::ScreenCapture::of(*world).captureScreenshot(png);
      EXPECT_TRUE(frontEnd.frame(*world, kFrame));
    }
    dr::test::Shot shot;
    EXPECT_TRUE(shot.load(png)) << png;
    return shot;
  }
};

TEST_F(SpecialRender, TheGaugeFillsGlowsWhenReadyAndDrainsWhileTheSpecialRuns) {
  open(false, 1);
  kills(5); // 32.5 of 100
  steps(60);
  dr::test::Shot shot = capture("special_charging.png");
  EXPECT_FALSE(dark(shot.atCanvas(kBarLeft, kBarY))) << "the filled third is lit";
  EXPECT_TRUE(dark(shot.atCanvas(kBarRight, kBarY))) << "the rest of the bar is empty";

  kills(11); // the 16th kill fills it
  steps(50);
  shot = capture("special_ready.png");
  EXPECT_TRUE(gold(shot.atCanvas(kBarRight, kBarY))) << "the full bar shines in the pistols' gold";

  player().ClickSpecial();
  steps(60 * 3); // about half of the 6.67 s drained
  shot = capture("special_draining.png");
  EXPECT_TRUE(gold(shot.atCanvas(kBarLeft, kBarY)));
  EXPECT_TRUE(dark(shot.atCanvas(kBarRight, kBarY))) << "the drained end is empty again";
}

TEST_F(SpecialRender, PhoneModesButtonLightsUpWhenReadyAndTheFlamethrowerHeals) {
  open(true, 5);
  kills(10);
  steps(60);
  dr::test::Shot shot = capture("special_mobile_charging.png");
  const dr::Color off = shot.atCanvas(kButtonX, kButtonY);
  kills(19); // the 29th kill fills the Flamethrower's bar
  steps(50);
  shot = capture("special_mobile_ready.png");
  const dr::Color lit = shot.atCanvas(kButtonX, kButtonY);
  EXPECT_GT(lit.g, off.g + 0.25f) << "the button lights up in the Flamethrower's green";

  GM::instance->curHP = 55; // hurt, so that the heals show on the hit-point bar
  player().ClickSpecial();
  steps(60);
  shot = capture("special_mobile_heal.png");
  EXPECT_GT(GM::instance->curHP, 55);
  EXPECT_TRUE(player().special);
  ASSERT_TRUE(player().healVFX);
  EXPECT_GT(player().healVFX->particleCount(), 0) << "the healing glints rise around the character";
}

} // namespace
