// The end window of a level drawn by the real renderer after a death: the dark panel, the coin
// and gem pictures beside their counters and the buttons are where the layout puts them.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "scenes/Scenes.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

struct Shot {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  // Pixel of a canvas point (1920 x 1080 layout, origin at the centre, y up).
  Color atCanvas(float x, float y) const {
    const int px_ = static_cast<int>(kW / 2 + x * kW / 1920.0f);
    const int py = static_cast<int>(kH / 2 - y * kH / 1080.0f);
    const uint8_t* p = &px[(static_cast<size_t>(py) * w + px_) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
};

TEST(EndWindowRender, aDeathShowsTheFinishedWindow) {
  DesktopFrontEnd frontEnd;
  FrontEndConfig cfg;
  cfg.width = kW;
  cfg.height = kH;
  cfg.fixedStep = true;
  cfg.vsync = false;
  std::string error;
  ASSERT_TRUE(frontEnd.open(cfg, error)) << "no window: " << error;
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
  Shot shot;
  int n = 0;
  unsigned char* data = stbi_load(png.c_str(), &shot.w, &shot.h, &n, 4);
  ASSERT_NE(data, nullptr) << png;
  shot.px.assign(data, data + static_cast<size_t>(shot.w) * shot.h * 4);
  stbi_image_free(data);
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
  fs::remove_all(dir);
}

} // namespace
} // namespace dr
