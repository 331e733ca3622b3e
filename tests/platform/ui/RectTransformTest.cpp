/*
 * Checks how a canvas is scaled to the window and how anchors, pivots, sizes and parents turn into
 * rects in canvas units, then which canvases are laid out and in what order. The layout tests
 * build a World, run UiLayout::update for a screen size, and only then read corners or the
 * returned order. The update is what brings the corners up to date, so a test that changes a field
 * runs it again before the next check. Canvas y points up, so an anchor of (1, 0) is the bottom
 * right corner.
 */
#include "UiFixture.hpp"
#include "platform/ui/UiLayout.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

using test::makeCanvas;
using test::makeElement;

TEST(CanvasScale, BlendsWidthAndHeightRatios) {
  struct C {
    glm::ivec2 screen;
    float match, expect;
  };
  Canvas c;
  // The blend between the two ratios is geometric. 3840x1080 is 2 times the reference width and 1
  // times its height, so match 0 gives 2, match 1 gives 1 and match 0.5 gives sqrt(2 * 1), not
  // 1.5. An empty window gives 1, which keeps the scale usable as a divisor.
  for (const C& k : {C{{1920, 1080}, 0.5f, 1}, C{{3840, 2160}, 0.5f, 2}, C{{1280, 720}, 0.5f, 2 / 3.0f},
                     C{{3840, 1080}, 0.5f, std::sqrt(2.0f)}, C{{3840, 1080}, 0, 2}, C{{3840, 1080}, 1, 1},
                     C{{960, 1080}, 0.5f, std::sqrt(0.5f)}, C{{0, 0}, 0.5f, 1}}) {
    c.matchWidthOrHeight = k.match;
    EXPECT_NEAR(c.scaleFactor(k.screen), k.expect, 1e-4) << k.screen.x << "x" << k.screen.y << " match " << k.match;
  }
}

// Takes corner 0 as the lower left and corner 2 as the one opposite. This holds only while the
// element is not rotated: after a quarter turn the width would come out negative, so the rotation
// check below asks containsCanvasPoint instead.
Rect canvasBounds(const RectTransform& rt) {
  auto c = rt.canvasCorners();
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// A 1920x1080 design: a corner button keeps its margin to its corner, a stretched bar keeps its
// insets, whatever the window.
TEST(RectTransformAnchoring, HoldsAtEveryWindowSize) {
  for (glm::ivec2 screen : {glm::ivec2{1920, 1080}, {1280, 720}, {2560, 1080}, {1080, 1920}, {800, 600}}) {
    World w;
    Canvas& canvas = makeCanvas(w, "HUD");
    SceneObject& button = makeElement(w, canvas.object(), "Button", {1, 0}, {-60, 40}, {100, 50});
    SceneObject& bar = w.createObject("Bar", &canvas.object());
    RectTransform& barRt = bar.addComponent<RectTransform>();
    barRt.anchorMin = {0, 1};
    barRt.anchorMax = {1, 1};
    barRt.pivot = {0.5f, 1};
    barRt.anchoredPosition = {0, -10};
    barRt.sizeDelta = {-40, 30}; // 20 units in from each side, 30 tall

    UiLayout::update(w, screen);
    const Vec2 size = canvas.canvasSize(screen);
    // Canvas units times the scale must give the window back, here to a hundredth of a pixel.
    EXPECT_NEAR(size.x * canvas.scaleFactor(screen), screen.x, 1e-2);

    const Rect b = canvasBounds(*button.getComponent<RectTransform>());
    // The button's centre is 60 units left of the corner and half its width is 50, so 10 remain on
    // the right. Below it, 40 - 25 leaves 15.
    EXPECT_NEAR(b.x + b.width, size.x - 10, 1e-2) << screen.x;
    EXPECT_NEAR(b.y, 15, 1e-2) << screen.x;
    EXPECT_NEAR(b.width, 100, 1e-3);

    const Rect r = canvasBounds(barRt);
    EXPECT_NEAR(r.x, 20, 1e-2);
    EXPECT_NEAR(r.width, size.x - 40, 1e-2);
    // With the pivot on the top edge, the anchored position of -10 places that edge itself,
    // whatever the bar's height.
    EXPECT_NEAR(r.y + r.height, size.y - 10, 1e-2);
    EXPECT_NEAR(r.height, 30, 1e-3);
  }
}

TEST(RectTransformAnchoring, ChildrenFollowTheirParentsRectScaleAndRotation) {
  World w;
  Canvas& canvas = makeCanvas(w, "HUD");
  SceneObject& panel = makeElement(w, canvas.object(), "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  SceneObject& child = makeElement(w, panel, "Child", {1, 1}, {-20, -20}, {20, 20});
  UiLayout::update(w, {1920, 1080});
  // Top-right corner area of the panel: the panel spans 760..1160 x 440..640.
  Rect c = canvasBounds(*child.getComponent<RectTransform>());
  // The panel's top right corner is (1160, 640). The child's centre lies 20 in from it at (1140,
  // 620), and half its size of 20 takes the lower left to (1130, 610).
  EXPECT_NEAR(c.x, 1130, 1e-3);
  EXPECT_NEAR(c.y, 610, 1e-3);

  panel.transform().localScale = {2, 2, 1};
  UiLayout::update(w, {1920, 1080});
  c = canvasBounds(*child.getComponent<RectTransform>());
  // The panel scales about its centre at x 960. The child's left edge was 1130 - 960 = 170 from
  // there, so it moves to 340 and its width doubles as well.
  EXPECT_NEAR(c.x, 960 + 2 * 170, 1e-3);
  EXPECT_NEAR(c.width, 40, 1e-3);

  // The scale goes back to 1 so that the rotation is checked alone.
  panel.transform().localScale = {1, 1, 1};
  panel.transform().setLocalEulerAngles({0, 0, 90}); // a quarter turn anticlockwise
  UiLayout::update(w, {1920, 1080});
  const RectTransform& crt = *child.getComponent<RectTransform>();
  // The child's centre (170, 70) from the panel centre turns to (-70, 170).
  EXPECT_TRUE(crt.containsCanvasPoint({960 - 70, 540 + 170}));
  EXPECT_FALSE(crt.containsCanvasPoint({960 + 170, 540 + 70}));
}

TEST(RectTransformAnchoring, PivotAndStretchSetTheRect) {
  World w;
  Canvas& canvas = makeCanvas(w, "HUD");
  SceneObject& e = makeElement(w, canvas.object(), "E", {0, 0}, {100, 100}, {50, 20});
  RectTransform& rt = *e.getComponent<RectTransform>();
  rt.pivot = {0, 0};
  UiLayout::update(w, {1920, 1080});
  EXPECT_EQ(canvasBounds(rt), (Rect{100, 100, 50, 20}));
  rt.pivot = {1, 1};
  UiLayout::update(w, {1920, 1080});
  // The same anchored point (100, 100) is now the top right corner, so the rect starts at 100 - 50
  // and 100 - 20.
  EXPECT_EQ(canvasBounds(rt), (Rect{50, 80, 50, 20}));
  rt.stretch();
  UiLayout::update(w, {1920, 1080});
  EXPECT_EQ(canvasBounds(rt), (Rect{0, 0, 1920, 1080}));
  e.transform().localPosition = {10, -5, 0}; // moving the transform moves the element
  UiLayout::update(w, {1920, 1080});
  // The offset written to the transform survives the update and shifts the rect without changing
  // its size.
  EXPECT_EQ(canvasBounds(rt), (Rect{10, -5, 1920, 1080}));
}

TEST(UiLayoutOrder, OverlaysDrawBySortingOrderAfterWorldCanvases) {
  World w;
  Canvas& top = makeCanvas(w, "Top", 5);
  Canvas& low = makeCanvas(w, "Low", -1);
  Canvas& bar = makeCanvas(w, "Bar");
  bar.renderMode = CanvasRenderMode::WorldSpace;
  // Its order of 9 would put it last, but an inactive canvas is left out of the result altogether.
  Canvas& hidden = makeCanvas(w, "Hidden", 9);
  hidden.object().setActive(false);
  const auto order = UiLayout::update(w, {1920, 1080});
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(order[0].canvas, &bar);
  EXPECT_EQ(order[1].canvas, &low);
  EXPECT_EQ(order[2].canvas, &top);
}

// Layout visits only the canvases that woke: one on an object first made inactive joins when it
// is activated, and a removed one leaves without a trace.
TEST(UiLayoutOrder, CanvasesJoinWhenActivatedAndLeaveWhenRemoved) {
  World w;
  SceneObject& late = w.createObject("Late");
  late.setActive(false);
  late.addComponent<RectTransform>();
  Canvas& lateCanvas = late.addComponent<Canvas>();
  Canvas& gone = makeCanvas(w, "Gone");
  EXPECT_EQ(UiLayout::update(w, {1920, 1080}).size(), 1u);

  late.setActive(true);
  w.remove(gone.object());
  w.step(1.0f / 60);
  const auto order = UiLayout::update(w, {1920, 1080});
  ASSERT_EQ(order.size(), 1u);
  // The count is 1 before and after the swap, so only the pointer shows that one canvas took the
  // other's place.
  EXPECT_EQ(order[0].canvas, &lateCanvas);
}

} // namespace
} // namespace dr
