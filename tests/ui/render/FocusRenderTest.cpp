// The focus rim drawn by the real renderer (under Xvfb with Mesa's software GL), reached by the
// keys alone: round a tab icon of the upgrades screen, gone once the pointer moves, and round one
// of the upgrade cards after a won day. The frames are left as focus_menu.png and focus_cards.png
// in this build folder to look at.
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/input/Input.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Pressables.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/GM.hpp"
#include "run/Upgrade.hpp"
#include "scenes/Scenes.hpp"
#include "support/Shot.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;

bool gold(Color c) { return c.r > 0.75f && c.g > 0.55f && c.b < 0.45f; }

class FocusRender : public ::testing::Test {
protected:
  static inline std::unique_ptr<DesktopFrontEnd> window;
  static void SetUpTestSuite() {
    window = std::make_unique<DesktopFrontEnd>();
    if (!::test::openWindow(*window, kW, kH)) window.reset();
  }
  static void TearDownTestSuite() { window.reset(); }

  World world{7};
  fs::path dir = fs::temp_directory_path() / ("deadrise-focus-" + std::to_string(::getpid()));

  void open(const char* scene) {
    ASSERT_TRUE(window) << "no window to draw in";
    fs::create_directories(dir);
    window->attach(world);
    world.addSystem<AppStorage>(false, dir / "data");
    world.addSystem<Services>();
    scenes::registerAll(world);
    ASSERT_TRUE(world.loadSceneNow(scene));
    frames(60);
  }
  void TearDown() override { fs::remove_all(dir); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(window->frame(world, kFrame));
  }
  void tap(const char* key) {
    world.input().keyPress(key);
    frames(1);
    world.input().keyRelease(key);
    frames(3);
  }
  std::string focused() {
    const PointerTarget* t = world.systemOrAdd<UiSystem>().focused();
    return t ? t->object().name : "";
  }
  test::Shot shoot(const std::string& png) {
    for (int i = 0; i < 3; ++i) {
      if (i == 2) ScreenCapture::of(world).captureScreenshot(png);
      EXPECT_TRUE(window->frame(world, kFrame));
    }
    test::Shot shot;
    EXPECT_TRUE(shot.load(png)) << png;
    return shot;
  }
  // Whether a gold pixel lies just outside the left or the right edge of element `name`, on the
  // height of its centre, where the rim runs (FocusLook::margin canvas units out).
  bool rimmed(const test::Shot& shot, const std::string& name, bool right) {
    const std::optional<Pressable> p = Pressables::find(world, ScreenSpace::square({kW, kH}), name);
    EXPECT_TRUE(p) << name;
    if (!p) return false;
    const float out = world.systemOrAdd<UiSystem>().focusLook.margin * kW / 1920.0f;
    const int y = kH - 1 - static_cast<int>(p->centre.y);
    const float edge = right ? static_cast<float>(p->rect[0] + p->rect[2]) + out : static_cast<float>(p->rect[0]) - out;
    for (int dx = -5; dx <= 5; ++dx)
      if (gold(shot.at(static_cast<int>(edge) + dx, y))) return true;
    return false;
  }
};

TEST_F(FocusRender, ATabIconWearsTheRimUntilThePointerMoves) {
  ASSERT_NO_FATAL_FAILURE(open("Upgrades"));
  world.input().pointerMove({kW - 10.0f, kH / 2.0f}); // resting on the room, over no control
  frames(2);
  for (const char* key : {"Tab", "Down", "Right"}) tap(key); // BACK, the first icon, the next
  ASSERT_EQ(focused(), "GunsIcon");
  frames(20);
  const test::Shot shot = shoot(FOCUS_MENU_PNG);
  EXPECT_TRUE(rimmed(shot, "GunsIcon", false));
  EXPECT_TRUE(rimmed(shot, "GunsIcon", true));
  EXPECT_FALSE(rimmed(shot, "SkinsIcon", false)) << "one rim only";
  EXPECT_FALSE(rimmed(shot, "ChallengesIcon", true));
  world.input().pointerMove({kW - 20.0f, kH / 2.0f});
  frames(2);
  const test::Shot moved = shoot(std::string(FOCUS_MENU_PNG) + ".moved.png");
  EXPECT_FALSE(rimmed(moved, "GunsIcon", false)) << "the pointer hides the rim";
}

TEST_F(FocusRender, OneUpgradeCardWearsTheRim) {
  ASSERT_NO_FATAL_FAILURE(open("Level1"));
  GM* gm = GM::instance.get();
  ASSERT_NE(gm, nullptr);
  // Day 1 won the quick way: every enemy that has climbed out dies at once.
  for (int f = 0; f < 60 * 120 && !gm->timeStopped(); ++f) {
    world.step(kFrame);
    for (auto& o : world.objects())
      if (auto* e = o->getComponent<Enemy>(); e && e->isAlive && e->canStart && !o->pendingRemoval()) e->Kill();
  }
  ASSERT_TRUE(gm->timeStopped()) << "day 1 is won";
  for (int f = 0; f < 60 * 10 && !gm->upgrades.back()->isActive(); ++f) world.step(kFrame);
  ASSERT_TRUE(gm->upgrades.back()->isActive()) << "the chest opens the choice";
  frames(40);
  tap("Right"); // shows the focus on the first card
  tap("Right");
  ASSERT_EQ(focused(), "UpgradeButton2");
  frames(20);
  const test::Shot shot = shoot(FOCUS_CARDS_PNG);
  EXPECT_TRUE(rimmed(shot, "UpgradeButton2", false));
  EXPECT_TRUE(rimmed(shot, "UpgradeButton2", true));
  EXPECT_FALSE(rimmed(shot, "UpgradeButton1", false));
  EXPECT_FALSE(rimmed(shot, "UpgradeButton3", true));
}

} // namespace
} // namespace dr
