// The upgrade cards drawn by the real renderer in "Level1" after a won day: the screen dims behind them, the card
// under the pointer (on a phone, under the finger) lights up in gold while the others keep their
// plain rim, and each of the 25 upgrades has an icon of its own. The frames are left as
// cards.png, cards_mobile.png and cards_icons_1.png .. cards_icons_9.png in this build folder.
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/ScreenCapture.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/ui/UiSystem.hpp"
#include "player/Player.hpp"
#include "run/GM.hpp"
#include "run/Upgrade.hpp"
#include "scenes/Scenes.hpp"
#include "support/Shot.hpp"

#include "support/RenderWindow.hpp"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace dr {
namespace {

namespace fs = std::filesystem;
constexpr int kW = 1280, kH = 720;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCardX[] = {-520, 0, 520}; // the cards' middles, canvas units
constexpr float kCardY = -40;
constexpr float kIconY = kCardY + 130; // the icon disc's middle
constexpr float kRing = 118;           // from the disc's middle into its ring

class CardsRender : public ::testing::Test {
protected:
  // One window for the suite: each test draws its own world in it.
  static inline std::unique_ptr<DesktopFrontEnd> window;
  static void SetUpTestSuite() {
    window = std::make_unique<DesktopFrontEnd>();
    if (!::test::openWindow(*window, kW, kH)) window.reset();
  }
  static void TearDownTestSuite() { window.reset(); }

  World world{7};
  fs::path dir = fs::temp_directory_path() / ("deadrise-cards-" + std::to_string(::getpid()));
  GM* gm = nullptr;

  void open(bool mobile) {
    ASSERT_TRUE(window) << "no window to draw in";
    DesktopFrontEnd& frontEnd = *window;
    fs::create_directories(dir);
    frontEnd.attach(world);
    world.addSystem<AppStorage>(mobile, dir / "data");
    world.addSystem<Services>();
    world.systemOrAdd<UiSystem>().touchMode = mobile;
    scenes::registerAll(world);
    ASSERT_TRUE(world.loadSceneNow("Level1"));
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(frontEnd.frame(world, kFrame));
    gm = GM::instance.get();
    ASSERT_NE(gm, nullptr);
  }
  void TearDown() override { fs::remove_all(dir); }
  void steps(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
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
  // Wins day 1 the quick way (every enemy that has climbed out dies at once) and waits for the
  // chest to open the choice and every card to be up.
  void openChoice() {
    for (int f = 0; f < 60 * 120 && !gm->timeStopped(); ++f) {
      world.step(kFrame);
      for (auto& o : world.objects())
        if (auto* e = o->getComponent<Enemy>(); e && e->isAlive && e->canStart && !o->pendingRemoval()) e->Kill();
    }
    ASSERT_TRUE(gm->timeStopped()) << "day 1 is won";
    for (int f = 0; f < 60 * 10 && !gm->upgrades.back()->isActive(); ++f) world.step(kFrame);
    ASSERT_TRUE(gm->upgrades.back()->isActive()) << "the chest opens the choice";
    steps(0.6f); // the last card has sprung in
  }
  glm::vec2 screenAt(float x, float y) const {
    const float s = kW / 1920.0f;
    return {kW / 2 + x * s, kH / 2 + y * s};
  }
  static float brightness(Color c) { return (c.r + c.g + c.b) / 3; }
  static bool gold(Color c) { return c.r > 0.75f && c.g > 0.5f && c.b < 0.4f; }
};

TEST_F(CardsRender, TheCardUnderThePointerLightsUpOverADimmedScreen) {
  ASSERT_NO_FATAL_FAILURE(open(false));
  world.input().pointerMove(screenAt(900, -500)); // off the cards
  const test::Shot before = shoot(CARDS_PNG);
  ASSERT_NO_FATAL_FAILURE(openChoice());
  world.input().pointerMove(screenAt(kCardX[1], kCardY - 150)); // the middle card, on its text
  steps(0.3f);
  const test::Shot shot = shoot(CARDS_PNG);
  EXPECT_LT(brightness(shot.atCanvas(900, -500)), 0.6f * brightness(before.atCanvas(900, -500)))
      << "the map dims behind the cards";
  EXPECT_TRUE(gold(shot.atCanvas(kCardX[1] + kRing, kIconY))) << "the hovered card's ring is gold";
  for (int i : {0, 2}) {
    const Color ring = shot.atCanvas(kCardX[i] + kRing, kIconY);
    EXPECT_FALSE(gold(ring)) << "card " << i;
    EXPECT_GT(ring.b, 0.35f) << "card " << i << " keeps its plain rim";
  }
}

TEST_F(CardsRender, OnAPhoneTheTouchedCardLightsUp) {
  ASSERT_NO_FATAL_FAILURE(open(true));
  ASSERT_NO_FATAL_FAILURE(openChoice());
  const glm::vec2 at = screenAt(kCardX[2], kCardY - 150);
  world.input().pointerMove(at);
  world.input().pointerPress(at); // the finger rests on the card
  steps(0.3f);
  const test::Shot shot = shoot(CARDS_MOBILE_PNG);
  EXPECT_TRUE(gold(shot.atCanvas(kCardX[2] + kRing, kIconY)));
  EXPECT_FALSE(gold(shot.atCanvas(kCardX[0] + kRing, kIconY)));
  world.input().pointerRelease(at);
  steps(0.1f);
  EXPECT_EQ(gm->cardsTaken, 1) << "lifting the finger chooses it";
}

TEST_F(CardsRender, EveryUpgradeHasAnIconOfItsOwn) {
  ASSERT_NO_FATAL_FAILURE(open(false));
  world.input().pointerMove(screenAt(900, -500));
  ASSERT_NO_FATAL_FAILURE(openChoice());
  // The icon area of each id, sampled on a grid.
  std::vector<std::vector<Color>> icons(26);
  for (int round = 0; round < 9; ++round) {
    for (size_t i = 0; i < 3; ++i) {
      Upgrade& card = *gm->upgrades[i].get();
      card.Hide();
      const int id = 3 * round + static_cast<int>(i) + 1;
      card.type = id <= 25 ? id : Upgrade::kFallback;
      card.Init();
    }
    steps(1.2f);
    const test::Shot shot = shoot(std::string(CARDS_ICONS_PNG) + std::to_string(round + 1) + ".png");
    for (size_t i = 0; i < 3; ++i) {
      const int id = 3 * round + static_cast<int>(i) + 1;
      if (id > 25) continue;
      for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x)
          icons[static_cast<size_t>(id)].push_back(shot.atCanvas(kCardX[i] + 20.0f * x, kIconY + 20.0f * y));
    }
  }
  auto difference = [](const std::vector<Color>& a, const std::vector<Color>& b) {
    float d = 0;
    for (size_t k = 0; k < a.size(); ++k)
      d += std::abs(a[k].r - b[k].r) + std::abs(a[k].g - b[k].g) + std::abs(a[k].b - b[k].b);
    return d / static_cast<float>(a.size());
  };
  for (int id = 1; id <= 25; ++id) {
    int inked = 0;
    for (const Color& c : icons[static_cast<size_t>(id)]) inked += brightness(c) > 0.3f;
    EXPECT_GE(inked, 6) << "icon " << id << " draws something on its dark disc";
    for (int other = 1; other < id; ++other)
      EXPECT_GT(difference(icons[static_cast<size_t>(id)], icons[static_cast<size_t>(other)]), 0.05f)
          << "icons " << other << " and " << id << " look alike";
  }
}

} // namespace
} // namespace dr
