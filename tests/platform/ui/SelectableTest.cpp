// The look of pressable elements (Selectable) and one-of-many tabs (TabGroup), driven by the real
// pointer system on a 1920 x 1080 screen (canvas units are pixels).
#include "platform/ui/Selectable.hpp"
#include "UiFixture.hpp"
#include "platform/ui/TabGroup.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

using test::makeButton;
using test::makeCanvas;
using test::makeElement;
using test::OpLog;

// The five colours all differ by far more than the 1e-3 the checks allow, so a face in the wrong
// state cannot pass.
const StateColors kColors{
    {0.5f, 0.5f, 0.5f, 1}, {0.7f, 0.7f, 0.7f, 1}, {0.3f, 0.3f, 0.3f, 1}, {1, 0.8f, 0, 1}, {0.2f, 0.2f, 0.2f, 0.5f}};

// Sets up a world, a canvas and a call log, with helpers that feed pointer input and then step one
// frame so that the UI has reacted before a check runs. Members are initialised in the order they
// are declared, so the world must stay ahead of the canvas and the log made from it.
struct Pointer : ::testing::Test {
  World w;
  Canvas& canvas = makeCanvas(w, "Screen");
  OpLog& log = w.createObject("Log").addComponent<OpLog>();

  // A button of 200 x 100 centred at `at`, with its face tinted by state.
  Selectable& button(const std::string& tag, Vec2 at) {
    // Anchored to the lower left corner, so `at` is also the screen position to point at. A button
    // at (300, 300) covers 200..400 by 250..350.
    SceneObject& o = makeElement(w, canvas.object(), tag, {0, 0}, at, {200, 100});
    Image& face = o.addComponent<Image>();
    makeButton(o, log, tag);
    Selectable& s = o.addComponent<Selectable>();
    s.addGraphic(face, kColors);
    return s;
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) w.step(1 / 60.0f);
  }
  void moveTo(Vec2 p) {
    w.input().pointerMove(p);
    frames();
  }
  void press(Vec2 p) {
    w.input().pointerPress(p);
    frames();
  }
  void release(Vec2 p) {
    w.input().pointerRelease(p);
    frames();
  }
  // Reads the first graphic only, which is enough because button() adds just one.
  static Color face(const Selectable& s) { return s.graphics[0].graphic->color; }
  // Empties the log as it reads it, so a later check sees only the calls made since.
  std::vector<std::string> take() { return std::exchange(log.calls, {}); }
};

// Each step of a pointer's visit, with the state the look shows and the size it settles at.
TEST_F(Pointer, AButtonShowsHoverPressAndRestAndSettlesOnEachLook) {
  Selectable& b = button("Play", {300, 300});
  struct Step {
    const char* what;
    std::function<void()> act;
    SelectState state;
    Color color;
    float scale;
  };
  // The steps share one pointer and must run in this order, each starting where the last one left
  // off. A press that slides off the button is not forgotten: coming back while still held shows
  // Pressed, not Hovered.
  const std::vector<Step> steps{
      {"away",
       [&] {
         moveTo({900, 900});
       },
       SelectState::Normal, kColors.normal, 1},
      {"over",
       [&] {
         moveTo({300, 300});
       },
       SelectState::Hovered, kColors.hovered, b.hoverScale},
      {"held",
       [&] {
         press({300, 300});
       },
       SelectState::Pressed, kColors.pressed, b.pressScale},
      {"held, slid off",
       [&] {
         moveTo({900, 900});
       },
       SelectState::Normal, kColors.normal, 1},
      {"held, back on",
       [&] {
         moveTo({300, 300});
       },
       SelectState::Pressed, kColors.pressed, b.pressScale},
      {"released",
       [&] {
         release({300, 300});
       },
       SelectState::Hovered, kColors.hovered, b.hoverScale},
  };
  for (const Step& s : steps) {
    s.act();
    // The state is checked after a single frame, while colour and size get time to ease before
    // they are compared.
    EXPECT_EQ(b.state(), s.state) << s.what;
    frames(30); // half a second: the look has eased all the way
    EXPECT_TRUE(nearlyEqual(face(b), s.color, 1e-3f)) << s.what;
    EXPECT_NEAR(b.transform().localScale.x, s.scale, 1e-3f) << s.what;
  }
  // Sliding off and back logs an Out and a second Over, and the press itself logs nothing. The
  // click comes from the release, which still counts after the detour.
  EXPECT_EQ(take(), (std::vector<std::string>{"PlayOver", "PlayOut", "PlayOver", "PlayClick"}));
}

TEST_F(Pointer, ADisabledButtonLooksDisabledAndNeverClicks) {
  Selectable& b = button("Buy", {300, 300});
  b.setInteractable(false);
  moveTo({300, 300});
  press({300, 300});
  EXPECT_EQ(b.state(), SelectState::Disabled);
  release({300, 300});
  frames(30);
  // The pointer arrived after the button was disabled, so not even an Over is logged.
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(nearlyEqual(face(b), kColors.disabled, 1e-3f));
  EXPECT_NEAR(b.transform().localScale.x, 1, 1e-3f) << "a disabled button does not grow under the pointer";
  // Enabled again, the same press clicks.
  b.setInteractable(true);
  // The pointer has not moved since, yet the button now counts as entered, which is why BuyOver
  // comes before the click below.
  press({300, 300});
  release({300, 300});
  EXPECT_EQ(take(), (std::vector<std::string>{"BuyOver", "BuyClick"}));
}

TEST_F(Pointer, ASpentButtonDisablesItselfOnItsClick) {
  Selectable& b = button("Reward", {300, 300});
  // This handler is added beside the log's own, and both run on the first click.
  b.target()->bindClick(b, "Disable");
  for (int i = 0; i < 2; ++i) {
    press({300, 300});
    release({300, 300});
  }
  // Once spent the pointer no longer counts as over it: it is left, and the second press is nothing.
  EXPECT_EQ(take(), (std::vector<std::string>{"RewardOver", "RewardClick", "RewardOut"}));
  EXPECT_EQ(b.state(), SelectState::Disabled);
}

TEST_F(Pointer, TheLookAnswersWhileGameTimeIsFrozen) {
  Selectable& b = button("Resume", {300, 300});
  // With game time stopped, an ease driven by scaled time would never leave the normal colour.
  w.time().timeScale = 0;
  moveTo({300, 300});
  frames(30);
  EXPECT_TRUE(nearlyEqual(face(b), kColors.hovered, 1e-3f));
}

TEST_F(Pointer, AButtonShownAgainPopsUpFromItsAppearSize) {
  Selectable& b = button("Retry", {300, 300});
  b.appearScale = 0.6f;
  b.transform().localScale = Vec3(2); // its rest scale was taken when it woke: 1
  frames();
  b.object().setActive(false);
  b.object().setActive(true);
  // Checked before a frame has run: activation itself sets the size. It is 0.6 of the rest scale
  // 1, where taking the scale of 2 set above as the rest would give 1.2.
  EXPECT_NEAR(b.transform().localScale.x, 0.6f, 1e-3f);
  frames(30);
  EXPECT_NEAR(b.transform().localScale.x, 1, 1e-3f);
}

// Three tabs centred at x 200, 450 and 700, each 200 wide, so 50 units lie between neighbours and
// a click reaches just one.
struct Tabs : Pointer {
  TabGroup& group = w.createObject("Strip").addComponent<TabGroup>();
  std::vector<Selectable*> tabs;
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      Selectable& t = button("Tab" + std::to_string(i), {200.0f + 250 * i, 500});
      // A click runs Select on the tab itself, and the group it was added to then follows.
      t.target()->bindClick(t, "Select");
      group.add(t);
      tabs.push_back(&t);
    }
  }
  void click(int i) {
    // Must match the positions given in SetUp, or the clicks miss the tabs.
    const Vec2 at{200.0f + 250 * i, 500};
    press(at);
    release(at);
  }
  // Reads the flag on each tab rather than asking the group, so the tests can hold both against
  // each other.
  std::vector<bool> selected() const {
    std::vector<bool> out;
    for (const Selectable* t : tabs) out.push_back(t->selected);
    return out;
  }
};

TEST_F(Tabs, OneTabAtATimeIsSelected) {
  EXPECT_EQ(group.selectedIndex(), -1);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false})) << "none at first";
  click(1);
  EXPECT_EQ(group.selectedIndex(), 1);
  EXPECT_EQ(selected(), (std::vector<bool>{false, true, false}));
  click(2);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, true}));
  click(2);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, true})) << "clicking the open tab keeps it";
  tabs[0]->setInteractable(false);
  click(0);
  EXPECT_EQ(group.selectedIndex(), 2) << "a disabled tab cannot be chosen";
  // Game code follows its own state, and out-of-range means none.
  group.select(0);
  // Tab 0 is still disabled here: selecting from code works where the click above did not.
  EXPECT_EQ(selected(), (std::vector<bool>{true, false, false}));
  group.select(7);
  EXPECT_EQ(selected(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(group.selectedIndex(), -1);
}

TEST_F(Tabs, TheSelectedLookHoldsUnderThePointerButAPressShows) {
  click(1);
  frames(30);
  // The click left the pointer on the tab, so hover and selection both apply and selection wins.
  // The press below outranks both.
  EXPECT_EQ(tabs[1]->state(), SelectState::Selected) << "hovered, still selected";
  EXPECT_TRUE(nearlyEqual(face(*tabs[1]), kColors.selected, 1e-3f));
  press({450, 500});
  EXPECT_EQ(tabs[1]->state(), SelectState::Pressed);
}

} // namespace
} // namespace dr
