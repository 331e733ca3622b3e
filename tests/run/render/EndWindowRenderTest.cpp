// The end window of a level drawn by the real renderer after a death: the dark panel, the coin
// and gem pictures beside their counters and the buttons are where the layout puts them; once
// pressed, the double-reward button shows itself spent.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "scenes/Scenes.hpp"
#include "support/Shot.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

TEST(EndWindowRender, aDeathShowsTheFinishedWindow) {
  DesktopFrontEnd frontEnd;
  ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
  const fs::path dir = fs::temp_directory_path() / ("deadrise-endwnd-" + std::to_string(::getpid()));
  fs::create_directories(dir);

  World world(7);
  frontEnd.attach(world);
  world.addSystem<AppStorage>(false, dir / "data");
  world.addSystem<Services>();
  scenes::registerAll(world);
  ASSERT_TRUE(world.loadSceneNow("Level1"));
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(frontEnd.frame(world, kFrame));
  GM& gm = *GM::instance;
  gm.baseCoins = 1250;
  gm.curCoins = 86;
  gm.baseGems = 14;
  gm.curGems = 3;
  gm.tempXP = 60;
  gm.StopTime(4, false, true);
  // The stop, the banner's two seconds and the window's opening, counters and buttons.
  for (int i = 0; i < 60 * 7; ++i) world.step(kFrame);
  ASSERT_TRUE(gm.endWnd && gm.endWnd->object().activeInHierarchy());

  const std::string png = END_WINDOW_PNG;
  for (int i = 0; i < 3; ++i) {
    if (i == 2) ScreenCapture::of(world).captureScreenshot(png);
    ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  test::Shot shot;
  ASSERT_TRUE(shot.load(png)) << png;
  ASSERT_EQ(shot.w, kW);

  const Color panel = shot.atCanvas(-400, 110); // an empty stretch of the panel
  EXPECT_LT(panel.r, 0.2f);
  EXPECT_LT(panel.g, 0.2f);
  const Color coin = shot.atCanvas(-250, 160); // the coin picture's middle
  EXPECT_GT(coin.r, 0.6f);
  EXPECT_GT(coin.g, 0.4f);
  EXPECT_LT(coin.b, 0.35f);
  const Color reward = shot.atCanvas(-200, -195); // the double-reward button's face, off its label
  EXPECT_GT(reward.r, 0.7f);
  EXPECT_GT(reward.g, 0.5f);

  // The double reward pressed with the pointer, which then rests on the restart button: the spent
  // button is grey and the restart button glows (left as end_window_pressed.png).
  const float toScreen = kW / 1920.0f;
  auto screenAt = [&](float x, float y) { return glm::vec2(kW / 2 + x * toScreen, kH / 2 + y * toScreen); };
  world.input().pointerMove(screenAt(-200, -195));
  world.input().pointerPress(screenAt(-200, -195));
  world.step(kFrame);
  world.input().pointerRelease(screenAt(-200, -195));
  world.step(kFrame);
  world.input().pointerMove(screenAt(-210, -325));
  for (int i = 0; i < 30; ++i) world.step(kFrame); // the hover glows have pulsed and gone
  const std::string pressedPng = END_WINDOW_PRESSED_PNG;
  for (int i = 0; i < 3; ++i) {
    if (i == 2) ScreenCapture::of(world).captureScreenshot(pressedPng);
    ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  ASSERT_TRUE(shot.load(pressedPng)) << pressedPng;
  const Color spent = shot.atCanvas(-200, -195);
  EXPECT_LT(spent.r - spent.b, 0.2f) << "the spent button has lost its gold";
  fs::remove_all(dir);
}

} // namespace
} // namespace dr
