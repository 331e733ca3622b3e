// The screenshot key without a screen: one instance lives through scene loads with the stored
// count, and a press in a headless run, where nothing is drawn, writes nothing and counts nothing.
#include "ui/ScreenshotUtility.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/AppStorage.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
// Runs the screenshot utility in a world with two scenes that both create one, over a temporary
// folder whose preferences already hold a count of 4. Setup stores the count first, then opens
// storage in the world and loads scene A, because the utility has to find the count when it
// starts. The tests then load scene B or press keys, and compare the count, the folder and the
// log.
constexpr float kFrame = 1.0f / 60.0f;

void buildScene(dr::World& w) { w.createObject("ScreenshotUtility").addComponent<ScreenshotUtility>(); }

class Screenshots : public ::testing::Test {
protected:
  test::TempDir dir;
  dr::World world{1};
  void SetUp() override {
    {
      // The inner scope destroys this store before the world opens the same folder, so the 4
      // arrives through the flushed file. A count other than 0 tells a loaded value from an unset
      // one.
      dr::AppStorage before(false, dir.path);
      before.preferences().setInt(ScreenshotUtility::ImageCntKey, 4);
      ASSERT_TRUE(before.preferences().flush());
    }
    world.addSystem<dr::AppStorage>(false, dir.path);
    world.scenes().add("A", buildScene);
    world.scenes().add("B", buildScene);
    ASSERT_TRUE(world.loadSceneNow("A"));
  }
  // The key is held for one frame and released for another, so the utility's update sees the press
  // and a later press is a new one.
  void press(const char* key) {
    world.input().keyPress(key);
    world.step(kFrame);
    world.input().keyRelease(key);
    world.step(kFrame);
  }
};

TEST_F(Screenshots, OneInstanceKeepsTheStoredCountThroughSceneLoads) {
  ScreenshotUtility* first = ScreenshotUtility::screenShotUtility.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->imageCount(), 4);
  EXPECT_TRUE(fs::is_directory(dir.path / "Screenshots")) << "made in the data folder";
  ASSERT_TRUE(world.scenes().load("B"));
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(ScreenshotUtility::screenShotUtility.get(), first) << "the first one survives";
  int utilities = 0;
  // Objects already marked for removal are skipped, as they may still be in the list.
  for (auto& o : world.objects())
    if (!o->pendingRemoval() && o->getComponent<ScreenshotUtility>()) ++utilities;
  EXPECT_EQ(utilities, 1) << "the scene's own one removed itself";
  // The name takes the given width and height and the count plus one: 4 stored gives 5.
  const auto next = first->NextFile(800, 600);
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, dir.path / "Screenshots" / "Screenshot_800x600_5.png");
}

TEST_F(Screenshots, WithNoScreenAPressLogsOnceAndChangesNothing) {
  test::LogCatcher log;
  press("S");
  EXPECT_EQ(log.count("Screenshots: no screen"), 1);
  EXPECT_EQ(ScreenshotUtility::screenShotUtility->imageCount(), 4);
  EXPECT_EQ(world.systemOrAdd<dr::AppStorage>().preferences().getInt(ScreenshotUtility::ImageCntKey), 4);
  EXPECT_TRUE(fs::is_empty(dir.path / "Screenshots"));
  press("d");
  // The broader text matches the earlier message too, so a total of 1 means the second key logged
  // nothing under it.
  EXPECT_EQ(log.count("Screenshots"), 1) << "other keys take nothing";
}

} // namespace
