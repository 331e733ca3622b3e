// Scrolling a list: dragging moves the content within its bounds, a drag is not a click on a
// row, and game code can scroll by an amount.
#include "platform/ui/ScrollRect.hpp"
#include "UiFixture.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

using test::makeButton;
using test::makeCanvas;
using test::makeElement;
using test::OpLog;

// A viewport 400 x 300 over x 100..500, y 100..400 (screen 1920 x 1080, scale 1) and a content of
// ten rows 100 tall: 1000 in all, so it scrolls by up to 700.
struct List : ::testing::Test {
  World w;
  Canvas& canvas = makeCanvas(w, "Screen");
  OpLog& log = w.createObject("Log").addComponent<OpLog>();
  SceneObject& view = makeElement(w, canvas.object(), "View", {0, 0}, {300, 250}, {400, 300});
  ScrollRect& scroll = view.addComponent<ScrollRect>();
  RectTransform* content = nullptr;

  void SetUp() override {
    view.addComponent<Image>();
    view.addComponent<RectMask>();
    SceneObject& c = w.createObject("Content", &view);
    content = &c.addComponent<RectTransform>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll.content = content;
    for (int i = 0; i < 10; ++i) {
      SceneObject& row = w.createObject("Row" + std::to_string(i), &c);
      auto& rt = row.addComponent<RectTransform>();
      rt.anchorMin = {0, 1};
      rt.anchorMax = {1, 1};
      rt.pivot = {0.5f, 1};
      rt.sizeDelta = {0, 100};
      rt.anchoredPosition = {0, -100.0f * i};
      row.addComponent<Image>();
      makeButton(row, log, "Row" + std::to_string(i));
    }
    frames();
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) w.step(1 / 60.0f);
  }
  // A press at `from`, a move to `to` over a few frames, and the release there.
  void drag(Vec2 from, Vec2 to) {
    w.input().pointerPress(from);
    frames();
    for (int i = 1; i <= 4; ++i) {
      w.input().pointerMove(from + (to - from) * (i / 4.0f));
      frames();
    }
    w.input().pointerRelease(to);
    frames();
  }
  std::vector<std::string> clicks() {
    std::vector<std::string> out;
    for (const std::string& c : std::exchange(log.calls, {}))
      if (c.ends_with("Click")) out.push_back(c);
    return out;
  }
};

TEST_F(List, DraggingMovesTheContentWithinItsBounds) {
  EXPECT_FLOAT_EQ(scroll.maxOffset(), 700);
  struct C {
    const char* what;
    float dy;     // pointer movement, screen pixels (up is positive)
    float offset; // afterwards
  };
  for (const C& c : {C{"up shows later rows", 200, 200}, C{"further up", 300, 500}, C{"past the end", 900, 700},
                     C{"back down", -250, 450}, C{"past the start", -2000, 0}}) {
    drag({300, 200}, {300, 200 + c.dy});
    EXPECT_FLOAT_EQ(scroll.offset(), c.offset) << c.what;
  }
  EXPECT_TRUE(clicks().empty()) << "drags click nothing";
}

TEST_F(List, AShortWobbleIsStillAClickAndAScrolledRowIsTheOneClicked) {
  drag({300, 370}, {300, 375}); // under the threshold; the top row sits at 300..400
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Row0Click"}));
  EXPECT_FLOAT_EQ(scroll.offset(), 0);
  scroll.scrollBy(250); // row 2 now spans 350..450 on screen, its visible part 350..400
  frames();
  drag({300, 370}, {300, 370});
  EXPECT_EQ(clicks(), (std::vector<std::string>{"Row2Click"}));
}

TEST_F(List, ADragThatStartsOutsideTheListScrollsNothing) {
  drag({800, 200}, {800, 500});
  EXPECT_FLOAT_EQ(scroll.offset(), 0);
  // A row scrolled out above the viewport cannot be pressed there.
  scroll.scrollBy(300);
  frames();
  EXPECT_EQ(UiSystem::hitTest(w, {300, 450}).target, nullptr);
}

TEST_F(List, ScrollingByCodeIsClampedAndRowsGoneShrinkTheRange) {
  scroll.scrollBy(-50);
  EXPECT_FLOAT_EQ(scroll.offset(), 0);
  scroll.scrollBy(10000);
  EXPECT_FLOAT_EQ(scroll.offset(), 700);
  content->sizeDelta.y = 500; // rows removed: only 200 left to scroll
  frames();
  EXPECT_FLOAT_EQ(scroll.offset(), 200);
  content->sizeDelta.y = 100; // shorter than the viewport: nothing to scroll
  frames();
  EXPECT_FLOAT_EQ(scroll.maxOffset(), 0);
  EXPECT_FLOAT_EQ(scroll.offset(), 0);
}

TEST_F(List, DraggingFollowsTheScaledLayout) {
  w.input().setScreenSize(960, 540); // half the reference: a pixel is two canvas units
  frames();
  drag({150, 125}, {150, 225}); // 100 pixels up on the half-size screen
  EXPECT_FLOAT_EQ(scroll.offset(), 200);
}

// The keyboard focus walks the whole list, the rows its mask hides too: each step scrolls just
// far enough for the focused row and 10 units round it (its rim) to show.
TEST_F(List, TheFocusScrollsTheRowItStepsOntoIntoView) {
  UiSystem& ui = w.systemOrAdd<UiSystem>();
  ui.focusLook.margin = 10;
  auto go = [&](NavCommand c) {
    ui.navigate(c);
    frames();
    return ui.focused() ? ui.focused()->object().name : std::string();
  };
  EXPECT_EQ(go(NavCommand::Down), "Row0");
  struct Step {
    NavCommand command;
    const char* row;
    float offset;
  };
  // Row i spans 400 - 100 i + offset down to 100 less; the view shows y 110..390 with the rim.
  // clang-format off
  const Step steps[] = {
      {NavCommand::Down,     "Row1", 0},   // in view: no scrolling
      {NavCommand::Down,     "Row2", 10},  // its rim below the view
      {NavCommand::Down,     "Row3", 110}, // the row below the view
      {NavCommand::Down,     "Row4", 210},
      {NavCommand::Up,       "Row3", 210}, // back up, still in view
      {NavCommand::Up,       "Row2", 190},
      {NavCommand::Up,       "Row1", 90},
      {NavCommand::Previous, "Row0", 0},   // never above the list's top
      {NavCommand::Previous, "Row9", 700}, // wraps to the end of the list
  };
  // clang-format on
  for (const Step& s : steps) {
    EXPECT_EQ(go(s.command), s.row);
    EXPECT_FLOAT_EQ(scroll.offset(), s.offset) << s.row;
  }
  log.calls.clear(); // the rows' hovers as the focus passed
  go(NavCommand::Confirm);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"Row9Click"}));
  // The pointer scrolls the list back to the top: the next key shows the rim on Row9 again, in view.
  scroll.setOffset(0);
  w.input().pointerMove({1000, 1000});
  frames();
  EXPECT_EQ(go(NavCommand::Down), "Row9");
  EXPECT_FLOAT_EQ(scroll.offset(), 700);
}

} // namespace
} // namespace dr
