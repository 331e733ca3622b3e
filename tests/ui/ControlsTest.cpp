// The controls panel over a level's pause panel, driven through its buttons as a player would:
// a key slot waits for the next key and binds it (a key held elsewhere swaps), Escape or the
// pad's B cancels the wait or closes the panel without closing the pause panel too, and
// RESET DEFAULTS puts the default keys back.
#include "ui/Controls.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/ui/Pressables.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/ProfileFixture.hpp"
#include "ui/MoreOptions.hpp"
#include "ui/Options.hpp"

#include <gtest/gtest.h>

namespace {

using dr::Action;

// Boots the app into Level1 and opens the controls panel three layers deep: pause panel, settings
// window, controls. The Escape test below closes them in the reverse order.
struct ControlsPanel : ::testing::Test {
  test::App app;
  dr::InputFeed feed;
  Controls* controls = nullptr;
  Options* options = nullptr;

  void SetUp() override {
    app.boot();
    feed.screen = dr::ScreenSpace::square({1280, 720});
    input().setScreenSize(1280, 720);
    app.world.scenes().load("Level1");
    app.frames(2);
    options = Options::instance.get();
    controls = Controls::instance.get();
    ASSERT_NE(options, nullptr);
    ASSERT_NE(controls, nullptr) << "the pause panel brings its controls panel";
    tap("Escape");
    ASSERT_TRUE(options->isOpen());
    press("MoreButton"); // the settings window's CONTROLS page holds the button
    press("KeysTab");
    press("ControlsButton");
    ASSERT_TRUE(controls->isOpen());
  }
  dr::Input& input() { return app.world.input(); }
  // A failed ASSERT leaves just this helper, so the calling test still goes on. The frame after
  // the press lets the panel react before the caller looks.
  void press(const char* name) {
    ASSERT_TRUE(dr::Pressables::press(app.world, feed, name)) << name;
    app.frames(1);
  }
  // The press and the release each get a frame of their own, so one tap is seen as a key going
  // down and then up. Two taps in a row therefore count as two presses.
  void tap(const char* key) {
    feed.key(input(), key, true);
    app.frames(1);
    feed.key(input(), key, false);
    app.frames(1);
  }
  // Reads the label on the button, not the binding behind it, so the tests can check the two
  // apart. A missing label gives a text that no expectation matches instead of a null access.
  std::string shown(Action a, int slot) {
    const dr::Text* t = controls->keyTexts[static_cast<size_t>(a)][static_cast<size_t>(slot)].get();
    return t ? t->text : "(no text)";
  }
};

TEST_F(ControlsPanel, AKeySlotTakesTheNextKeyAndAKeyHeldElsewhereSwaps) {
  EXPECT_EQ(shown(Action::MoveUp, 0), "W");
  EXPECT_EQ(shown(Action::Special, 1), Controls::kNoKey);
  press("BindMoveUp1");
  EXPECT_EQ(shown(Action::MoveUp, 0), Controls::kWaiting);
  // S belongs to MoveDown at this point, so MoveDown must receive the W that MoveUp gives up;
  // neither action is left without a key.
  tap("S");
  EXPECT_EQ(input().bindings().key(Action::MoveUp, 0), "S");
  EXPECT_EQ(input().bindings().key(Action::MoveDown, 0), "W") << "the two keys swapped";
  EXPECT_EQ(shown(Action::MoveUp, 0), "S");
  EXPECT_EQ(shown(Action::MoveDown, 0), "W");
  EXPECT_FALSE(controls->waitingSlot());
  press("BindSpecial2");
  // The binding's key name is mixed case, the label shows it in capitals.
  tap("Left Shift");
  EXPECT_EQ(shown(Action::Special, 1), "LEFT SHIFT");
}

TEST_F(ControlsPanel, AWaitingSlotTakesTheMenuKeysForItself) {
  dr::UiSystem& ui = app.world.systemOrAdd<dr::UiSystem>();
  press("BindMoveUp1"); // with the pointer: the focus rim is hidden
  ASSERT_FALSE(ui.focusShown());
  // Tab would otherwise step the focus and show the rim. The second Tab, with no slot waiting,
  // proves that it still does.
  tap("Tab");
  EXPECT_EQ(input().bindings().key(Action::MoveUp, 0), "Tab");
  EXPECT_FALSE(ui.focusShown()) << "the key the slot took is not also a menu command";
  tap("Tab");
  EXPECT_TRUE(ui.focusShown()) << "the wait over, Tab walks the panel again";
}

TEST_F(ControlsPanel, EscapeCancelsTheWaitThenClosesOnePanelAtATime) {
  int changes = 0;
  input().bindings().onChange = [&](const dr::Bindings&) { ++changes; };
  // The slot chosen already holds Escape, the hardest case: the key must cancel here rather than
  // be bound, and the count of changes stays 0 because a cancelled wait writes nothing.
  press("BindPause1");
  tap("Escape");
  EXPECT_FALSE(controls->waitingSlot());
  EXPECT_TRUE(controls->isOpen());
  EXPECT_EQ(input().bindings().key(Action::Pause, 0), "Escape");
  EXPECT_EQ(changes, 0);
  tap("Escape");
  EXPECT_FALSE(controls->isOpen());
  ASSERT_NE(options->more.get(), nullptr);
  EXPECT_TRUE(options->more->isOpen()) << "one Escape closes one panel: the settings window is back";
  // The pause panel underneath is still open, so the game's clock must stay stopped while the
  // upper panels close.
  EXPECT_EQ(app.world.time().timeScale, 0);
  tap("Escape");
  EXPECT_FALSE(options->more->isOpen());
  EXPECT_TRUE(options->isOpen());
  tap("Escape");
  EXPECT_FALSE(options->isOpen());
}

TEST_F(ControlsPanel, ThePadsBackCancelsAndCloses) {
  input().padConnect(0, true);
  const auto b = [&] {
    input().padPress(0, dr::PadButton::B);
    app.frames(1);
    input().padRelease(0, dr::PadButton::B);
    app.frames(1);
  };
  press("BindMoveLeft2");
  b();
  EXPECT_FALSE(controls->waitingSlot());
  EXPECT_TRUE(controls->isOpen());
  b();
  EXPECT_FALSE(controls->isOpen());
  EXPECT_TRUE(options->isOpen());
}

TEST_F(ControlsPanel, ResetDefaultsAndBack) {
  press("BindMoveRight1");
  tap("L");
  ASSERT_EQ(shown(Action::MoveRight, 0), "L");
  press("ResetBindings");
  // Compares the whole table with a freshly made one, so a leftover of the L binding in any slot
  // would fail.
  EXPECT_EQ(input().bindings(), dr::Bindings());
  EXPECT_EQ(shown(Action::MoveRight, 0), "D");
  press("ControlsBack");
  EXPECT_FALSE(controls->isOpen());
  EXPECT_TRUE(options->isOpen());
}

} // namespace
