// The menu keys in a real "Level1" run: in play they leave the focus alone (the arrows steer
// then), while the pause panel, the upgrade cards or the end window is up they walk that panel's
// buttons only and Return presses one; a held key repeats on real time, in a frozen pause too.
#include "ui/FocusKeys.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/input/Bindings.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/UiSystem.hpp"
#include "player/Player.hpp"
#include "run/RunFixture.hpp"
#include "run/Upgrade.hpp"
#include "ui/Options.hpp"

#include <set>
#include <string>

namespace {

class Keys : public test::Run {
protected:
  dr::UiSystem& ui() { return app.world.systemOrAdd<dr::UiSystem>(); }
  void tap(const char* key) {
    app.world.input().keyPress(key);
    app.world.step(kFrame);
    app.world.input().keyRelease(key);
    app.world.step(kFrame);
  }
  std::string focused() {
    const dr::PointerTarget* t = ui().focused();
    return t ? t->object().name : "";
  }
  // Every element Tab reaches, once round.
  std::set<std::string> walk() {
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
      tap("Tab");
      seen.insert(focused());
    }
    return seen;
  }
};

TEST_F(Keys, InPlayTheKeysLeaveTheFocusAlone) {
  step(0.5f);
  for (const char* key : {"Tab", "Up", "Left", "Return"}) tap(key);
  EXPECT_EQ(ui().focused(), nullptr);
  EXPECT_FALSE(FocusKeys::MenuUp(app.world));
  EXPECT_FALSE(Options::instance->isOpen()) << "the pause button was not pressed";
}

// Each panel: up, it takes the keys, and Tab walks what a click can reach: its buttons, nothing
// under it.
TEST_F(Keys, ThePausePanelKeepsTheFocusToItsOwnButtons) {
  tap("Escape");
  EXPECT_TRUE(FocusKeys::MenuUp(app.world));
  EXPECT_EQ(walk(), (std::set<std::string>{"SoundButton", "MusicButton", "LowButton", "NormalButton", "HighButton",
                                           "ResumeButton", "GiveUpButton", "MoreButton"}));
}

TEST_F(Keys, TheCardsTakeTheFocusFromThePlayfield) {
  gm->player->Pause(); // as the chest does
  gm->ShowUpgrade();
  step(2);
  EXPECT_TRUE(FocusKeys::MenuUp(app.world));
  // The pause button stays above the cards' backdrop, where a click reaches it too.
  EXPECT_EQ(walk(), (std::set<std::string>{"UpgradeButton1", "UpgradeButton2", "UpgradeButton3", "PauseButton"}));
}

TEST_F(Keys, TheEndWindowKeepsTheFocusToItsButtons) {
  gm->EndGame();
  finishStop();
  step(4);
  EXPECT_TRUE(FocusKeys::MenuUp(app.world));
  EXPECT_EQ(walk(), (std::set<std::string>{"DoubleRewardButton", "RestartButton", "MenuButton"}));
}

TEST_F(Keys, ReturnTakesTheFocusedCard) {
  gm->player->Pause();
  gm->ShowUpgrade();
  step(2);
  tap("Right"); // the first key shows the focus on the card nearest the top-left
  tap("Right");
  EXPECT_EQ(focused(), "UpgradeButton2");
  tap("Return");
  EXPECT_EQ(gm->cardsTaken, 1);
  EXPECT_EQ(gm->curUpgrades.back(), gm->upgrades[1]->type);
  step(1.5f);
  EXPECT_FALSE(FocusKeys::MenuUp(app.world)) << "the choice has closed: play again";
  EXPECT_EQ(ui().focused(), nullptr);
}

// The keys that steer walk the menus like the arrows: W A S D by default, a rebound key after.
TEST_F(Keys, TheSteeringKeysStepTheFocusLikeTheArrows) {
  gm->player->Pause();
  gm->ShowUpgrade();
  step(2);
  tap("D"); // shows the focus on the first card
  tap("D");
  EXPECT_EQ(focused(), "UpgradeButton2");
  tap("Right");
  EXPECT_EQ(focused(), "UpgradeButton3");
  tap("A");
  EXPECT_EQ(focused(), "UpgradeButton2");
  app.world.input().bindings().bind(dr::Action::MoveLeft, 0, "J");
  tap("J");
  EXPECT_EQ(focused(), "UpgradeButton1") << "a rebound key steps too";
  EXPECT_EQ(gm->cardsTaken, 0) << "stepping takes no card";
}

// The gamepad walks the same focus: the D-pad steps, A takes the focused card, like Return.
TEST_F(Keys, ThePadsDpadAndAWalkAndTakeTheCards) {
  app.world.input().padConnect(0, true);
  gm->player->Pause();
  gm->ShowUpgrade();
  step(2);
  const auto press = [&](dr::PadButton b) {
    app.world.input().padPress(0, b);
    app.world.step(kFrame);
    app.world.input().padRelease(0, b);
    app.world.step(kFrame);
  };
  press(dr::PadButton::DpadRight); // shows the focus on the first card
  press(dr::PadButton::DpadRight);
  press(dr::PadButton::DpadRight);
  EXPECT_EQ(focused(), "UpgradeButton3");
  press(dr::PadButton::A);
  EXPECT_EQ(gm->cardsTaken, 1);
  EXPECT_EQ(gm->curUpgrades.back(), gm->upgrades[2]->type);
}

TEST_F(Keys, AHeldKeyRepeatsOnRealTimeWhileThePauseFreezesTheGame) {
  tap("Escape");
  ASSERT_EQ(app.world.time().timeScale, 0);
  app.world.input().keyPress("Tab");
  int moves = 0;
  std::string last;
  for (int f = 0; f < 60; ++f) { // one second held
    app.world.step(kFrame);
    if (focused() != last) ++moves;
    last = focused();
  }
  app.world.input().keyRelease("Tab");
  // The press, the first repeat at FocusKeys::kRepeatDelay, then one each kRepeatInterval.
  const int expected = 2 + static_cast<int>((1.0f - FocusKeys::kRepeatDelay) / FocusKeys::kRepeatInterval);
  EXPECT_EQ(moves, expected);
}

} // namespace
