// The scene wipe in a level drawn by the real renderer: at a new run's start the screen is
// covered; a restart from the end window sweeps the cover in from the bottom-left corner over the
// window and the HUD, and the whole screen is the wipe's colour before the scene loads. The
// frames are left as wipe_start.png and wipe_restart.png in this build folder.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "scenes/Scenes.hpp"
#include "support/RenderWindow.hpp"
#include "support/Shot.hpp"
#include "support/TestSupport.hpp"
#include "ui/Transition.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

bool isWipe(dr::Color c) { return c.r < 0.08f && c.g < 0.08f && c.b < 0.1f; }

TEST(WipeRender, ARunStartsCoveredAndARestartCoversTheScreenBeforeItLoads) {
  dr::DesktopFrontEnd frontEnd;
  ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
  test::TempDir dir;
  dr::World world(7);
  frontEnd.attach(world);
  world.addSystem<dr::AppStorage>(false, dir.path);
  world.addSystem<dr::Services>();
  scenes::registerAll(world);
  ASSERT_TRUE(world.loadSceneNow("Level1"));
  auto shoot = [&](const std::string& png) {
    dr::ScreenCapture::of(world).captureScreenshot(png);
    EXPECT_TRUE(frontEnd.frame(world, kFrame));
    dr::test::Shot shot;
    EXPECT_TRUE(shot.load(png)) << png;
    return shot;
  };

  const dr::test::Shot start = shoot(WIPE_START_PNG);
  for (auto [x, y] : {std::pair{4, 4}, {kW / 2, kH / 2}, {kW - 5, kH - 5}})
    EXPECT_TRUE(isWipe(start.at(x, y))) << "the first frame is covered at " << x << ", " << y;

  GM& gm = *GM::instance;
  gm.StopTime(4, false, true);
  for (int i = 0; i < 60 * 7; ++i) world.step(kFrame); // the stop, the banner, the window opening
  ASSERT_TRUE(gm.endWnd && gm.transition);
  gm.endWnd->RestartClick();
  for (int i = 0; i < 12 + 18; ++i) world.step(kFrame); // the fade's 0.2 s, then 0.3 s of cover
  ASSERT_TRUE(gm.transition->covering());
  const dr::test::Shot mid = shoot(WIPE_RESTART_PNG);
  EXPECT_TRUE(isWipe(mid.at(4, 4))) << "the bottom-left corner is covered";
  EXPECT_FALSE(isWipe(mid.at(kW - 5, kH - 5))) << "the top-right one not yet";

  const int loads = world.scenes().loadCount();
  while (world.scenes().loadCount() == loads && world.time().frameCount < 60 * 60) {
    if (gm.transition->step() >= 0.75f) {
      const dr::test::Shot full = shoot((dir.path / "full.png").string());
      for (auto [x, y] : {std::pair{4, 4}, {kW / 2, kH / 2}, {kW - 5, kH - 5}})
        EXPECT_TRUE(isWipe(full.at(x, y))) << "all covered before the load, at " << x << ", " << y;
      break;
    }
    world.step(kFrame);
  }
  EXPECT_EQ(world.scenes().activeScene(), "Level1");
}

} // namespace
