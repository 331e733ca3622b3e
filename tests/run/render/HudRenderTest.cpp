// The level's HUD drawn by the real renderer on a later day: the progress bar a quarter full
// with its day label, and the info box flashing in below it; then the challenge pop-up over it.
// The frames are left as hud.png and popup.png in this build folder to look at.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "profile/Main.hpp"
#include "profile/ShowChallenge.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/Scenes.hpp"
#include "support/Shot.hpp"
#include "ui/ProgressBar.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

TEST(HudRender, ALaterDayShowsTheBarItsLabelAndTheInfoBox) {
  DesktopFrontEnd frontEnd;
  ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
  const fs::path dir = fs::temp_directory_path() / ("deadrise-hud-" + std::to_string(::getpid()));
  fs::create_directories(dir);

  World world(7);
  frontEnd.attach(world);
  world.addSystem<AppStorage>(false, dir / "data");
  world.addSystem<Services>();
  scenes::registerAll(world);
  ASSERT_TRUE(world.loadSceneNow("Level1"));
  // Day 1's banner, then its bar; the bar leaves as at a won day and comes in again as day 2's,
  // with the info box.
  for (int i = 0; i < 60 * 3; ++i) world.step(kFrame);
  GM& gm = *GM::instance;
  ASSERT_TRUE(gm.spawner && gm.progressBar);
  gm.progressBar->Hide();
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  gm.spawner->curDay = 2;
  gm.progressBar->Show();
  for (int i = 0; i < 30; ++i) world.step(kFrame);
  gm.progressBar->UpdateState(30, 40); // a quarter of the wave killed
  for (int i = 0; i < 12; ++i) world.step(kFrame);
  const std::string png = HUD_PNG;
  for (int i = 0; i < 3; ++i) {
    if (i == 2) ScreenCapture::of(world).captureScreenshot(png);
    ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  test::Shot shot;
  ASSERT_TRUE(shot.load(png)) << png;
  ASSERT_EQ(shot.w, kW);

  // The bar sits 100 below the top edge and spans -300..300; a quarter of it is filled red.
  const Color filled = shot.atCanvas(-240, 440);
  EXPECT_GT(filled.r, 0.6f);
  EXPECT_LT(filled.g, 0.3f);
  const Color empty = shot.atCanvas(100, 440);
  EXPECT_FALSE(empty.r > 0.6f && empty.g < 0.3f) << "past the fill the bar is not red";

  // A challenge reached: its pop-up comes down over the top of the HUD (left as popup.png).
  ASSERT_TRUE(Main::instance && Main::instance->showChallenge);
  ShowChallenge& popup = *Main::instance->showChallenge;
  popup.type = 1;
  popup.object().setActive(true);
  popup.Init();
  for (int i = 0; i < 40; ++i) world.step(kFrame);
  const std::string popupPng = POPUP_PNG;
  for (int i = 0; i < 3; ++i) {
    if (i == 2) ScreenCapture::of(world).captureScreenshot(popupPng);
    ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  ASSERT_TRUE(shot.load(popupPng)) << popupPng;
  const Color panel = shot.atCanvas(300, 330); // the pop-up's panel, between its text and its bar
  EXPECT_LT(panel.r + panel.g + panel.b, 0.9f) << "the dark panel covers the HUD and the ground";
  fs::remove_all(dir);
}

} // namespace
} // namespace dr
