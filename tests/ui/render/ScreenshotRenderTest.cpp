// The screenshot key (its own default, "s") in a real window under Xvfb: two presses write the two files numbered
// after the stored count, at the window's size, in the data folder's "Screenshots", and the store
// follows, on disk too.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/storage/AppStorage.hpp"
#include "support/RenderWindow.hpp"
#include "support/Shot.hpp"
#include "support/TestSupport.hpp"
#include "ui/ScreenshotUtility.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

TEST(ScreenshotRender, TwoPressesWriteTheNextTwoNumbersAndTheStoreFollows) {
  dr::DesktopFrontEnd frontEnd;
  ASSERT_TRUE(::test::openWindow(frontEnd, kW, kH));
  test::TempDir dir;
  {
    dr::AppStorage before(false, dir.path);
    before.preferences().setInt(ScreenshotUtility::ImageCntKey, 2);
    ASSERT_TRUE(before.preferences().flush());
  }
  dr::World world(1);
  frontEnd.attach(world);
  world.addSystem<dr::AppStorage>(false, dir.path);
  world.scenes().add("Shots",
                     [](dr::World& w) { w.createObject("ScreenshotUtility").addComponent<ScreenshotUtility>(); });
  ASSERT_TRUE(world.loadSceneNow("Shots"));
  for (int press = 0; press < 2; ++press) {
    world.input().keyPress("s");
    ASSERT_TRUE(frontEnd.frame(world, kFrame));
    world.input().keyRelease("s");
    ASSERT_TRUE(frontEnd.frame(world, kFrame));
  }
  for (int n : {3, 4}) {
    const fs::path file = dir.path / "Screenshots" / ("Screenshot_1280x720_" + std::to_string(n) + ".png");
    dr::test::Shot shot;
    ASSERT_TRUE(shot.load(file.string())) << file;
    EXPECT_EQ(shot.w, kW);
    EXPECT_EQ(shot.h, kH);
  }
  EXPECT_FALSE(fs::exists(dir.path / "Screenshots" / "Screenshot_1280x720_5.png"));
  EXPECT_EQ(ScreenshotUtility::screenShotUtility->imageCount(), 4);
  dr::AppStorage after(false, dir.path);
  EXPECT_EQ(after.preferences().getInt(ScreenshotUtility::ImageCntKey), 4) << "flushed to the store's file";
}

} // namespace
