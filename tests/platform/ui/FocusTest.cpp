// The keyboard/pad focus over a screen's buttons (UiSystem::navigate): where each command takes
// it, the reading order of Next and Previous, Confirm as a click, a panel on top keeping the focus
// to itself, a hidden or removed element letting it go, the pointer hiding the rim, and the rim
// in the draw list. A 1920 x 1080 screen: canvas units are pixels, y up.
#include "UiFixture.hpp"
#include "platform/ui/GlyphAtlas.hpp"
#include "platform/ui/PictureAtlas.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace dr {
namespace {

using test::makeButton;
using test::makeCanvas;
using test::makeElement;
using test::OpLog;

struct Screen {
  World w;
  Canvas& canvas = makeCanvas(w, "Screen");
  OpLog& log = w.createObject("Log").addComponent<OpLog>();
  UiSystem& ui = w.systemOrAdd<UiSystem>();
  std::map<const PointerTarget*, std::string> names;
  std::map<std::string, PointerTarget*> targets;

  PointerTarget& button(const std::string& name, Vec2 at, Vec2 size = {200, 100}, Canvas* on = nullptr) {
    SceneObject& o = makeElement(w, (on ? *on : canvas).object(), name, {0, 0}, at, size);
    PointerTarget& t = makeButton(o, log, name);
    names[&t] = name;
    targets[name] = &t;
    return t;
  }
  // Three rows of three, A1 top-left to C3 bottom-right, 400 apart across and 200 down.
  void grid() {
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        button(std::string(1, static_cast<char>('A' + col)) + std::to_string(row + 1),
               {400.0f + 400.0f * static_cast<float>(col), 700.0f - 200.0f * static_cast<float>(row)});
  }
  std::string command(NavCommand c) {
    ui.navigate(c);
    w.step(1 / 60.0f);
    return focused();
  }
  std::string focused() const {
    const PointerTarget* f = ui.focused();
    return f ? names.at(f) : "";
  }
  // Commands until the focus is on `name` (at most one round of the screen).
  void focusOn(const std::string& name) {
    for (size_t i = 0; i <= names.size() && focused() != name; ++i) command(NavCommand::Next);
    ASSERT_EQ(focused(), name);
  }
  std::vector<std::string> take() { return std::exchange(log.calls, {}); }
};

struct Focus : ::testing::Test, Screen {};

const char* nameOf(NavCommand c) {
  static const char* const kNames[] = {"Up", "Down", "Left", "Right", "Next", "Previous", "Confirm", "Back"};
  return kNames[static_cast<int>(c)];
}

TEST(FocusMoves, EachCommandGoesToTheNearestElementThatWay) {
  // The grid, and a small "Near" between the top two rows to the right of B, nearer than C2 to
  // B2 but far off the straight line: a step to the right from B2 passes it by, one from B1 takes
  // it (within the cone and nearer than C1).
  struct Case {
    const char* from;
    NavCommand command;
    const char* to;
  };
  // clang-format off
  const Case cases[] = {
      {"B2",   NavCommand::Right, "C2"},
      {"B1",   NavCommand::Right, "Near"},
      {"C1",   NavCommand::Left,  "B1"},
      {"C2",   NavCommand::Left,  "B2"},
      {"B2",   NavCommand::Up,    "B1"},
      {"A3",   NavCommand::Up,    "A2"},
      {"A1",   NavCommand::Down,  "A2"},
      {"Near", NavCommand::Down,  "B2"},
      {"A2",   NavCommand::Left,  "A2"}, // nothing that way: the focus stays
      {"C3",   NavCommand::Down,  "C3"},
      {"B2",   NavCommand::Back,  "B2"}, // Back belongs to the screen
  };
  // clang-format on
  for (const Case& c : cases) {
    Screen f;
    f.grid();
    f.button("Near", {900, 620}, {60, 60});
    f.targets.at(c.from)->focusFirst = true;
    ASSERT_EQ(f.command(NavCommand::Next), c.from) << "the first command only sets the focus";
    EXPECT_EQ(f.command(c.command), c.to) << c.from << " " << nameOf(c.command);
  }
}

TEST_F(Focus, StartsNearestTheTopLeftThenWalksRowsInReadingOrder) {
  // Made out of order, the rows a little ragged (cards that spring in): the order is the screen's.
  for (auto [name, x, y] : {std::tuple{"C2", 1200.0f, 495.0f},
                            {"A1", 400.0f, 708.0f},
                            {"B2", 800.0f, 505.0f},
                            {"C1", 1200.0f, 700.0f},
                            {"A2", 400.0f, 500.0f},
                            {"B1", 800.0f, 692.0f}})
    button(name, {x, y});
  EXPECT_EQ(command(NavCommand::Down), "A1") << "the first command focuses without moving";
  std::vector<std::string> walk;
  for (int i = 0; i < 6; ++i) walk.push_back(command(NavCommand::Next));
  EXPECT_EQ(walk, (std::vector<std::string>{"B1", "C1", "A2", "B2", "C2", "A1"}));
  EXPECT_EQ(command(NavCommand::Previous), "C2") << "Previous wraps back to the end";
  EXPECT_EQ(command(NavCommand::Previous), "B2");
  // The focus plays each element's hover as the pointer would: in on arrival, out on leaving; it
  // clicks nothing.
  std::vector<std::string> expected{"A1Over"};
  std::string at = "A1";
  for (const char* next : {"B1", "C1", "A2", "B2", "C2", "A1", "C2", "B2"}) {
    expected.push_back(at + "Out");
    expected.push_back(std::string(next) + "Over");
    at = next;
  }
  EXPECT_EQ(take(), expected);
}

TEST_F(Focus, ConfirmClicksTheFocusedElementOnly) {
  grid();
  EXPECT_EQ(command(NavCommand::Confirm), "A1");
  EXPECT_EQ(take(), (std::vector<std::string>{"A1Over"})) << "a Confirm with no focus only shows where it is";
  command(NavCommand::Right);
  command(NavCommand::Confirm);
  EXPECT_EQ(take(), (std::vector<std::string>{"A1Out", "B1Over", "B1Click"}));
  command(NavCommand::Confirm);
  command(NavCommand::Confirm);
  EXPECT_EQ(take(), (std::vector<std::string>{"B1Click", "B1Click"}));
}

TEST_F(Focus, OnlyWhatAClickWouldReachCanHoldTheFocus) {
  button("Backdrop", {960, 540}, {1920, 1080}).focusable = false; // under the grid: it takes stray clicks
  grid();
  button("Locked", {400, 900}).interactable = false;
  EXPECT_EQ(command(NavCommand::Next), "A1") << "neither the locked button nor the backdrop";
  // A panel on a canvas above: a full-screen veil with two buttons of its own.
  Canvas& top = makeCanvas(w, "Panel", 1);
  makeElement(w, top.object(), "Veil", {0, 0}, {960, 540}, {1920, 1080}).addComponent<Image>();
  button("Ok", {760, 420}, {200, 100}, &top);
  button("Cancel", {1200, 400}, {200, 100}, &top);
  w.step(1 / 60.0f);
  EXPECT_EQ(focused(), "") << "covered by the panel, A1 lets the focus go";
  EXPECT_EQ(command(NavCommand::Next), "Ok") << "it starts near where it stood, on the panel";
  EXPECT_EQ(command(NavCommand::Next), "Cancel");
  EXPECT_EQ(command(NavCommand::Next), "Ok");
  EXPECT_EQ(command(NavCommand::Up), "Ok");
  top.object().setActive(false);
  w.step(1 / 60.0f);
  EXPECT_EQ(command(NavCommand::Next), "B2") << "the panel gone, the focus comes back nearest where it was";
}

TEST_F(Focus, AHiddenDisabledOrRemovedElementLosesTheFocus) {
  grid();
  PointerTarget& b1 = *targets.at("B1");
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  for (const Case& c : std::vector<Case>{
           {"hidden", [&] { b1.object().setActive(false); }},
           {"not interactable", [&] { b1.interactable = false; }},
           {"removed", [&] { w.remove(b1.object()); }},
       }) {
    b1.object().setActive(true);
    b1.interactable = true;
    focusOn("B1");
    c.act();
    w.step(1 / 60.0f);
    EXPECT_EQ(focused(), "") << c.what;
    EXPECT_FALSE(ui.focusShown()) << c.what;
  }
  EXPECT_EQ(command(NavCommand::Next), "A1") << "a removed element leaves no place to come back to (B2 is nearest B1)";
}

TEST_F(Focus, MovingThePointerHidesTheRimUntilTheNextCommand) {
  grid();
  Selectable& look = targets.at("B2")->object().addComponent<Selectable>();
  focusOn("B2");
  EXPECT_TRUE(ui.focusShown());
  EXPECT_EQ(look.state(), SelectState::Hovered) << "the focused button wears its hover look";
  const std::string at = focused();
  w.input().pointerMove({5, 5});
  w.step(1 / 60.0f);
  EXPECT_FALSE(ui.focusShown());
  EXPECT_EQ(look.state(), SelectState::Normal);
  EXPECT_EQ(command(NavCommand::Right), at) << "the first command after the pointer only shows the rim again";
  EXPECT_TRUE(ui.focusShown());
  EXPECT_EQ(command(NavCommand::Right), "C2");
  w.input().pointerMove({5, 5});
  w.step(1 / 60.0f);
  EXPECT_TRUE(ui.focusShown()) << "a pointer that stays still leaves the rim";
}

TEST_F(Focus, TheFocusAndThePointerNeverPlayOneHoverTwice) {
  grid();
  focusOn("B2");
  take();
  // The pointer onto the focused button: its hover goes on with no second "Over", and the
  // hidden rim plays no "Out" under the pointer.
  w.input().pointerMove({800, 500});
  w.step(1 / 60.0f);
  EXPECT_TRUE(take().empty());
  // The pointer away onto C2: B2's hover ends once, C2's starts.
  w.input().pointerMove({1200, 500});
  w.step(1 / 60.0f);
  EXPECT_EQ(take(), (std::vector<std::string>{"B2Out", "C2Over"}));
  // A key shows the rim on B2 again while the pointer rests on C2: both show their hover.
  EXPECT_EQ(command(NavCommand::Next), "B2");
  EXPECT_EQ(take(), (std::vector<std::string>{"B2Over"}));
  // The pointer moves off: B2's focus hover ends with the rim, C2's with the pointer.
  w.input().pointerMove({5, 5});
  w.step(1 / 60.0f);
  std::vector<std::string> ends = take();
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, (std::vector<std::string>{"B2Out", "C2Out"}));
}

TEST_F(Focus, TheRimIsDrawnRoundTheFocusedElementWhileShown) {
  grid();
  UiDrawBuilder builder{GlyphAtlas::shared(), PictureAtlas::shared()};
  UiDrawList plain, rimmed;
  builder.build(w, {}, plain);
  command(NavCommand::Next); // A1, 200 x 100 round (400, 700)
  builder.build(w, {}, rimmed);
  ASSERT_GT(rimmed.vertices.size(), plain.vertices.size());
  Vec2 lo(1e9f), hi(-1e9f);
  for (size_t i = plain.vertices.size(); i < rimmed.vertices.size(); ++i) {
    const UiVertex& v = rimmed.vertices[i];
    lo = glm::min(lo, Vec2(v.position));
    hi = glm::max(hi, Vec2(v.position));
    EXPECT_GT(v.r, 200);
    EXPECT_LT(v.b, 100) << "gold";
  }
  EXPECT_LT(lo.x, 300 - ui.focusLook.margin);
  EXPECT_GT(hi.y, 750 + ui.focusLook.margin);
  EXPECT_LT(hi.x - lo.x, 200 + 2 * (ui.focusLook.margin + 40)) << "round A1 alone";
  w.input().pointerMove({5, 5});
  w.step(1 / 60.0f);
  builder.build(w, {}, rimmed);
  EXPECT_EQ(rimmed.vertices.size(), plain.vertices.size()) << "no rim once the pointer moved";
}

} // namespace
} // namespace dr
