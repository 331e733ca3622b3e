/*
 * Drives the pointer over two overlapping buttons and checks what is hit and which events are
 * sent. Input calls only queue a change; the following World::step lets the UI system turn it into
 * enter, leave and click calls, which the buttons' bindings write to the OpLog. The tests drain
 * that log with take(), so each expectation covers just what happened since the last one. hitTest
 * and isPointerOverUi are asked directly and need no step.
 */
#include "UiFixture.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

using test::makeButton;
using test::makeCanvas;
using test::makeElement;
using test::OpLog;

// Two overlapping buttons on one canvas, B drawn after (so over) A. Screen 1920x1080, scale 1.
struct Buttons : ::testing::Test {
  // Members initialise in declaration order: the world comes first, and the log and both elements
  // must exist before makeButton binds them.
  World w;
  Canvas& canvas = makeCanvas(w, "HUD");
  OpLog& log = w.createObject("Log").addComponent<OpLog>();
  SceneObject& a = makeElement(w, canvas.object(), "A", {0, 0}, {200, 200}, {200, 200}); // 100..300
  SceneObject& b = makeElement(w, canvas.object(), "B", {0, 0}, {300, 200}, {200, 200}); // 200..400
  PointerTarget& ta = makeButton(a, log, "A");
  PointerTarget& tb = makeButton(b, log, "B");

  void moveTo(Vec2 p) {
    w.input().pointerMove(p);
    w.step(1 / 60.0f);
  }
  // A press carries its own position, so it can also cause an enter or leave without a moveTo
  // before it.
  void press(Vec2 p) {
    w.input().pointerPress(p);
    w.step(1 / 60.0f);
  }
  void release(Vec2 p) {
    w.input().pointerRelease(p);
    w.step(1 / 60.0f);
  }
  // Returns the calls so far and leaves the log empty.
  std::vector<std::string> take() { return std::exchange(log.calls, {}); }
};

TEST_F(Buttons, AButtonBringsThePointerSystem) { EXPECT_NE(w.system<UiSystem>(), nullptr); }

TEST_F(Buttons, TopmostElementWins) {
  EXPECT_EQ(UiSystem::hitTest(w, {250, 200}).target, &tb); // the overlap belongs to B
  EXPECT_EQ(UiSystem::hitTest(w, {150, 200}).target, &ta);
  // B ends at x = 400, so nothing at all lies here and even the element is null.
  EXPECT_EQ(UiSystem::hitTest(w, {500, 200}).element, nullptr);
  // A canvas with a higher sorting order covers one made later with a lower order.
  Canvas& over = makeCanvas(w, "Popup", 3);
  SceneObject& p = makeElement(w, over.object(), "P", {0, 0}, {250, 200}, {20, 20});
  PointerTarget& tp = makeButton(p, log, "P");
  // Spans 0..500 in x and -50..450 in y, so it lies under both points tested below; its order of
  // -2 must keep it beneath although it was made last.
  SceneObject& under = makeElement(w, makeCanvas(w, "Under", -2).object(), "U", {0, 0}, {250, 200}, {500, 500});
  makeButton(under, log, "U");
  EXPECT_EQ(UiSystem::hitTest(w, {250, 200}).target, &tp);
  // P covers only 190..210 in y, so at 260 the hit falls through to B.
  EXPECT_EQ(UiSystem::hitTest(w, {250, 260}).target, &tb);
}

TEST_F(Buttons, InactiveAndDisabledElementsAreIgnored) {
  b.setActive(false);
  EXPECT_EQ(UiSystem::hitTest(w, {250, 200}).target, &ta);
  b.setActive(true);
  // Only the component is switched off here; the object stays active, yet the hit still passes to
  // A.
  tb.setEnabled(false);
  EXPECT_EQ(UiSystem::hitTest(w, {250, 200}).target, &ta);
  canvas.object().setActive(false);
  EXPECT_EQ(UiSystem::hitTest(w, {150, 200}).element, nullptr);
}

TEST_F(Buttons, APanelBlocksButtonsBelowAndAPassiveTextDoesNot) {
  SceneObject& label = makeElement(w, canvas.object(), "Label", {0, 0}, {150, 200}, {50, 50});
  label.addComponent<Text>().text = "hi";
  EXPECT_EQ(UiSystem::hitTest(w, {150, 200}).target, &ta);

  SceneObject& panel = makeElement(w, canvas.object(), "Panel", {0, 0}, {150, 200}, {50, 50});
  panel.addComponent<Image>();
  // The element is the topmost thing hit, the target the button that would receive events. A panel
  // with no button yields an element and a null target, which is how it blocks A.
  const UiHit hit = UiSystem::hitTest(w, {150, 200});
  EXPECT_EQ(hit.element, &panel);
  EXPECT_EQ(hit.target, nullptr);
}

TEST_F(Buttons, AGraphicInsideAButtonSendsToTheButton) {
  // Anchored to A's centre at (200, 200) and moved 50 left, it spans 130..170 by 180..220. It has
  // no target of its own, so the hit resolves to its parent.
  SceneObject& icon = makeElement(w, a, "Icon", {0.5f, 0.5f}, {-50, 0}, {40, 40}); // around (150, 200)
  icon.addComponent<Image>().sprite = "coin";
  const UiHit hit = UiSystem::hitTest(w, {150, 200});
  EXPECT_EQ(hit.element, &icon);
  EXPECT_EQ(hit.target, &ta);
}

TEST_F(Buttons, EnterLeaveAndClickFollowThePointer) {
  moveTo({150, 200});
  EXPECT_EQ(take(), (std::vector<std::string>{"AOver"}));
  EXPECT_TRUE(ta.hovered());
  moveTo({160, 200});
  EXPECT_TRUE(take().empty()) << "moving inside a button sends nothing";
  moveTo({250, 200});
  EXPECT_EQ(take(), (std::vector<std::string>{"AOut", "BOver"}));
  press({250, 200});
  EXPECT_TRUE(take().empty()) << "a press alone is not a click";
  release({250, 200});
  EXPECT_EQ(take(), (std::vector<std::string>{"BClick"}));
  moveTo({900, 900});
  EXPECT_EQ(take(), (std::vector<std::string>{"BOut"}));
  EXPECT_FALSE(tb.hovered());
}

TEST_F(Buttons, AClickNeedsPressAndReleaseOnTheSameButton) {
  press({150, 200});
  // The hover moves on to B, but neither button clicks, as the press began on A.
  release({350, 200});
  EXPECT_EQ(take(), (std::vector<std::string>{"AOver", "AOut", "BOver"}));
  press({350, 200});
  // No step in between, so the move and the release are handled together in one frame.
  w.input().pointerMove({900, 900});
  release({900, 900});
  EXPECT_EQ(take(), (std::vector<std::string>{"BOut"}));
  // Down and up inside one frame still clicks.
  w.input().pointerPress({150, 200});
  // Both edges are queued before a single step. The enter still comes before the click, as the
  // pointer was last at (900, 900).
  w.input().pointerRelease({150, 200});
  w.step(1 / 60.0f);
  EXPECT_EQ(take(), (std::vector<std::string>{"AOver", "AClick"}));
}

TEST_F(Buttons, TouchesEnterOnPressAndLeaveAfterRelease) {
  w.system<UiSystem>()->touchMode = true;
  moveTo({150, 200});
  EXPECT_TRUE(take().empty()) << "no finger, no hover";
  press({150, 200});
  EXPECT_EQ(take(), (std::vector<std::string>{"AOver"}));
  release({150, 200});
  EXPECT_EQ(take(), (std::vector<std::string>{"AClick"}));
  // In touch mode the release frame delivers the click while the button is still hovered; the
  // leave follows a step later, so this extra step is needed.
  w.step(1 / 60.0f);
  EXPECT_EQ(take(), (std::vector<std::string>{"AOut"}));
}

TEST_F(Buttons, ANonInteractableButtonGetsNothingButStillBlocks) {
  // A also lies under (250, 200), so an empty log shows that B does not let the events through to
  // it.
  tb.interactable = false;
  moveTo({250, 200});
  press({250, 200});
  release({250, 200});
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(UiSystem::isPointerOverUi(w));
}

TEST_F(Buttons, AButtonHiddenWhileHoveredIsForgotten) {
  moveTo({150, 200});
  take();
  a.setActive(false);
  // The hover is dropped without a leave call, which is why showing A again produces a fresh
  // enter.
  moveTo({150, 200});
  EXPECT_TRUE(take().empty()) << "no leave for a hidden button";
  a.setActive(true);
  moveTo({150, 200});
  EXPECT_EQ(take(), (std::vector<std::string>{"AOver"}));
}

TEST_F(Buttons, ARemovedBindingTargetIsSkipped) {
  OpLog& other = w.createObject("Other").addComponent<OpLog>();
  other.listen("X");
  // A second binding beside the one to the fixture's log. Once its receiver is removed, the first
  // must still deliver AClick.
  ta.bindClick(other, "XClick");
  w.remove(other.object());
  w.step(1 / 60.0f);
  press({150, 200});
  release({150, 200});
  EXPECT_EQ(take(), (std::vector<std::string>{"AOver", "AClick"}));
}

TEST_F(Buttons, PointerOverUiFollowsTheScaledLayout) {
  // At scale 0.5, A covers 50..150 and B 100..200 across. So x = 75 is over A, though it would
  // miss at full scale, and x = 210 is just past B.
  w.input().setScreenSize(960, 540); // half the reference: every rect halves on screen
  w.input().pointerMove({75, 100});
  EXPECT_TRUE(UiSystem::isPointerOverUi(w));
  w.input().pointerMove({210, 100});
  EXPECT_FALSE(UiSystem::isPointerOverUi(w));
}

} // namespace
} // namespace dr
