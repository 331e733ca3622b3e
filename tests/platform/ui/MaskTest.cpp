// Clipping by RectMask: what is drawn under a mask stays inside it, and the pointer reaches
// what lies under a mask only inside it.
#include "UiFixture.hpp"
#include "platform/ui/GlyphAtlas.hpp"
#include "platform/ui/PictureAtlas.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

using test::makeButton;
using test::makeCanvas;
using test::makeElement;
using test::OpLog;

// A 200 x 200 mask over 100..300 on both axes (screen 1920 x 1080, scale 1).
struct Masked : ::testing::Test {
  World w;
  Canvas& canvas = makeCanvas(w, "Screen");
  SceneObject& view = makeElement(w, canvas.object(), "View", {0, 0}, {200, 200}, {200, 200});
  RectMask& mask = view.addComponent<RectMask>();
  UiDrawBuilder builder{GlyphAtlas::shared(), PictureAtlas::shared()};
  UiDrawList list;

  void build() { builder.build(w, {}, list); }
  float area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
      const Vec3 p = list.vertices[list.indices[i]].position, q = list.vertices[list.indices[i + 1]].position,
                 r = list.vertices[list.indices[i + 2]].position;
      a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
  }
  // Every vertex lies within [lo, hi].
  bool within(Vec2 lo, Vec2 hi) const {
    for (const UiVertex& v : list.vertices)
      if (v.position.x < lo.x - 1e-3f || v.position.y < lo.y - 1e-3f || v.position.x > hi.x + 1e-3f ||
          v.position.y > hi.y + 1e-3f)
        return false;
    return true;
  }
  Image& child(SceneObject& parent, Vec2 centre, Vec2 size) {
    // Positions from the parent's lower-left corner.
    return makeElement(w, parent, "Child", {0, 0}, centre, size).addComponent<Image>();
  }
};

TEST_F(Masked, AChildIsCutToTheMaskWithItsPictureCutAlike) {
  struct C {
    const char* what;
    Vec2 centre, size;
    float shown; // area inside the mask
  };
  for (const C& c : {C{"inside", {100, 100}, {50, 50}, 2500}, C{"over the right edge", {200, 100}, {100, 100}, 5000},
                     C{"over a corner", {0, 0}, {100, 100}, 2500}, C{"outside", {400, 100}, {50, 50}, 0},
                     C{"around it", {100, 100}, {600, 600}, 40000}}) {
    Image& img = child(view, c.centre, c.size);
    build();
    EXPECT_NEAR(area(), c.shown, 0.5f) << c.what;
    EXPECT_TRUE(within({100, 100}, {300, 300})) << c.what;
    w.remove(img.object());
    w.step(1 / 60.0f);
  }
  // The uvs are cut with the shape: a picture over 200..400 shows its left half, up to the middle
  // of its uvs.
  Image& half = child(view, {200, 100}, {200, 200});
  half.sprite = "circle";
  build();
  const Picture& pic = *PictureAtlas::shared().find("circle");
  float uMin = 1, uMax = 0;
  for (const UiVertex& v : list.vertices) {
    uMin = std::min(uMin, v.uv.x);
    uMax = std::max(uMax, v.uv.x);
  }
  EXPECT_NEAR(uMin, pic.uv0.x, 1e-4f);
  EXPECT_NEAR(uMax, (pic.uv0.x + pic.uv1.x) / 2, 1e-4f);
}

TEST_F(Masked, TheMaskItselfAndThingsBesideItAreNotCut) {
  view.addComponent<Image>(); // the mask's own back
  makeElement(w, canvas.object(), "Beside", {0, 0}, {600, 200}, {100, 100}).addComponent<Image>();
  build();
  EXPECT_NEAR(area(), 200 * 200 + 100 * 100, 0.5f);
}

TEST_F(Masked, NestedMasksCutToTheirOverlap) {
  SceneObject& inner = makeElement(w, view, "Inner", {0, 0}, {200, 100}, {200, 100}); // 200..400 x 150..250 on screen
  inner.addComponent<RectMask>();
  child(inner, {100, 50}, {1000, 1000});
  build();
  EXPECT_NEAR(area(), 100 * 100, 0.5f);
  EXPECT_TRUE(within({200, 150}, {300, 250}));
}

TEST_F(Masked, TextIsCutAndStaysText) {
  SceneObject& o = makeElement(w, view, "Label", {0, 0}, {200, 100}, {400, 60}); // runs past the right edge
  Text& t = o.addComponent<Text>();
  t.text = "a long line of text";
  t.fontSize = 40;
  t.alignment = TextAnchor::MiddleCenter;
  build();
  ASSERT_FALSE(list.vertices.empty());
  EXPECT_TRUE(within({100, 100}, {300, 300}));
  for (const UiVertex& v : list.vertices) EXPECT_EQ(v.glyph, 1.0f);
}

TEST_F(Masked, ThePointerReachesAButtonOnlyInsideTheMask) {
  OpLog& log = w.createObject("Log").addComponent<OpLog>();
  SceneObject& b = makeElement(w, view, "Row", {0, 0}, {200, 100}, {200, 100}); // 200..400 x 150..250
  b.addComponent<Image>();
  PointerTarget& row = makeButton(b, log, "Row");
  EXPECT_EQ(UiSystem::hitTest(w, {250, 200}).target, &row);
  EXPECT_EQ(UiSystem::hitTest(w, {350, 200}).target, nullptr) << "the part outside the mask is not there";
  mask.setEnabled(false);
  EXPECT_EQ(UiSystem::hitTest(w, {350, 200}).target, &row);
}

} // namespace
} // namespace dr
