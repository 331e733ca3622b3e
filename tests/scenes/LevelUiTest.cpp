// A level's screens as the scene builds them: the HUD's pieces wired to the run, and the end
// window's buttons pressed with the pointer, each under a name that says what it does.
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiLayout.hpp"
#include "platform/widgets/Widget.hpp"
#include "profile/Main.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "scenes/Scenes.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/TextAnim.hpp"

#include <gtest/gtest.h>

#include <map>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class LevelUi : public ::testing::Test {
protected:
  dr::World world{5};
  GM* gm = nullptr;

  void SetUp() override {
    scenes::registerAll(world);
    ASSERT_TRUE(world.loadSceneNow("Level1"));
    gm = GM::instance.get();
    ASSERT_NE(gm, nullptr);
  }
  void step(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world.step(kFrame);
  }
  // The middle of an element on the 1920 x 1080 screen (canvas units are pixels).
  dr::Vec2 centreOf(const dr::SceneObject& o) {
    dr::UiLayout::update(world, world.input().screenSize());
    const auto c = o.getComponent<dr::RectTransform>()->canvasCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  void click(dr::Vec2 at) {
    world.input().pointerMove(at);
    world.input().pointerPress(at);
    world.step(kFrame);
    world.input().pointerRelease(at);
    world.step(kFrame);
  }
  EndWnd& openEndWindow() {
    gm->StopTime(4, false, true);
    step(2 + 2.5f); // the stop, the banner's two seconds and the window's buttons coming in
    EndWnd* wnd = gm->endWnd.get();
    EXPECT_TRUE(wnd && wnd->object().activeInHierarchy());
    return *wnd;
  }
};

TEST_F(LevelUi, TheHudIsWiredToTheRunAndShowsDayOne) {
  ASSERT_TRUE(gm->progressBar && gm->showText);
  ProgressBar& bar = *gm->progressBar;
  ASSERT_TRUE(bar.mainSK && bar.progressText && bar.curDay && bar.infoBox);
  ASSERT_TRUE(gm->showText->sk && gm->showText->curText);
  EXPECT_EQ(gm->showText->progressBar.get(), &bar);
  step(0.5f);
  EXPECT_EQ(gm->showText->curText->text, "DAY 1");
  step(2);
  EXPECT_TRUE(bar.curDay->object().activeInHierarchy());
  EXPECT_EQ(bar.curDay->text, "Day 1");
  EXPECT_EQ(bar.progressText->text, "0%");
  EXPECT_FALSE(bar.infoBox->activeSelf()) << "no info box on day 1";
}

TEST_F(LevelUi, TheEndWindowsButtonsArePressedWithThePointer) {
  gm->curCoins = 30;
  EndWnd& wnd = openEndWindow();
  ASSERT_TRUE(wnd.rewardUI && wnd.restartUI && wnd.menuUI);
  dr::SceneObject& reward = wnd.rewardUI->object();
  dr::SceneObject& restart = wnd.restartUI->object();
  EXPECT_EQ(reward.name, "DoubleRewardButton");
  EXPECT_EQ(restart.name, "RestartButton");
  EXPECT_EQ(wnd.menuUI->object().name, "MenuButton");

  // Over the restart button its hover animation plays on track 2.
  world.input().pointerMove(centreOf(restart));
  step(0.1f);
  ASSERT_NE(wnd.mainSK->state().getCurrent(2), nullptr);
  EXPECT_EQ(wnd.mainSK->state().getCurrent(2)->animationName(), "restartOver");

  // The double reward pays once and then shows the button spent.
  Main& P = *Main::instance;
  const int32_t coins = P.coins;
  click(centreOf(reward));
  EXPECT_EQ(P.coins, coins + 30);
  EXPECT_FALSE(wnd.rewardAvailable());
  EXPECT_EQ(reward.getComponent<dr::Selectable>()->state(), dr::SelectState::Disabled);
  click(centreOf(reward));
  EXPECT_EQ(P.coins, coins + 30);
}

TEST_F(LevelUi, EveryPressableElementHasItsOwnName) {
  openEndWindow();
  std::map<std::string, int> names;
  for (const auto& o : world.objects())
    if (!o->pendingRemoval() && o->getComponent<dr::PointerTarget>()) ++names[o->name];
  for (const char* expected : {"DoubleRewardButton", "RestartButton", "MenuButton"})
    EXPECT_EQ(names[expected], 1) << expected;
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name << " is not the only one of its name";
}

} // namespace
