#include "UiFixture.hpp"
#include "platform/ui/FontSet.hpp"
#include "platform/ui/GlyphAtlas.hpp"
#include "platform/ui/ImmediateGui.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/PictureAtlas.hpp"
#include "platform/ui/UiDrawBuilder.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace dr {
namespace {

using test::makeCanvas;
using test::makeElement;

struct Draw : ::testing::Test {
  World w;
  Canvas& canvas = makeCanvas(w, "HUD");
  UiDrawBuilder builder{GlyphAtlas::shared(), PictureAtlas::shared()};
  UiDrawList list;

  UiDrawList& build(UiFrame frame = {}) {
    builder.build(w, frame, list);
    return list;
  }
  // Area covered by the list's triangles, in screen pixels.
  float area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
      const Vec3 p = list.vertices[list.indices[i]].position, q = list.vertices[list.indices[i + 1]].position,
                 r = list.vertices[list.indices[i + 2]].position;
      a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
  }
  Image& image(Vec2 pos, Vec2 size) {
    return makeElement(w, canvas.object(), "Image", {0, 0}, pos, size).addComponent<Image>();
  }
};

TEST_F(Draw, InactiveAndDisabledThingsDrawNothing) {
  Image& img = image({100, 100}, {50, 50});
  EXPECT_EQ(build().quadCount(), 1u);
  img.object().setActive(false);
  EXPECT_EQ(build().quadCount(), 0u);
  img.object().setActive(true);
  img.setEnabled(false);
  EXPECT_EQ(build().quadCount(), 0u);
  img.setEnabled(true);
  img.color.a = 0;
  EXPECT_EQ(build().quadCount(), 0u) << "fully transparent images are skipped";
}

TEST_F(Draw, RectsScaleToTheWindow) {
  image({100, 100}, {50, 50});
  UiFrame half;
  half.screen = {960, 540};
  build(half);
  EXPECT_NEAR(area(), 25 * 25, 1e-2);
  EXPECT_NEAR(list.vertices[0].position.x, 37.5f, 1e-3);
}

TEST_F(Draw, LinearFillsCoverTheirFraction) {
  struct C {
    FillMethod method;
    int origin;
    float amount;
    float minX, minY; // expected lower-left corner of the shown part
  };
  for (const C& c : {C{FillMethod::Horizontal, 0, 0.25f, 0, 0}, C{FillMethod::Horizontal, 1, 0.25f, 150, 0},
                     C{FillMethod::Vertical, 0, 0.5f, 0, 0}, C{FillMethod::Vertical, 1, 0.5f, 0, 50}}) {
    World fresh;
    Canvas& cv = makeCanvas(fresh, "HUD");
    Image& img = makeElement(fresh, cv.object(), "Bar", {0, 0}, {100, 50}, {200, 100}).addComponent<Image>();
    img.type = ImageType::Filled;
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    builder.build(fresh, {}, list);
    ASSERT_EQ(list.quadCount(), 1u);
    EXPECT_NEAR(area(), 200 * 100 * c.amount, 1e-2);
    EXPECT_NEAR(list.vertices[0].position.x, c.minX, 1e-3);
    EXPECT_NEAR(list.vertices[0].position.y, c.minY, 1e-3);
  }
}

// The wedge is cut by angle, as a clock hand sweeps: each eighth of a turn ends on a corner or an
// edge's middle and covers an eighth of the square; in between the area only grows.
TEST_F(Draw, RadialFillsSweepByAngleFromEveryOrigin) {
  Image& img = image({100, 100}, {100, 100});
  img.type = ImageType::Filled;
  img.fillMethod = FillMethod::Radial360;
  for (int origin = 0; origin < 4; ++origin)
    for (bool clockwise : {true, false}) {
      img.fillOrigin = origin;
      img.fillClockwise = clockwise;
      float last = -1;
      for (int step = 0; step <= 80; ++step) {
        img.fillAmount = step / 80.0f;
        build();
        const float a = area();
        EXPECT_GE(a, last) << "origin " << origin << " cw " << clockwise << " step " << step;
        if (step % 10 == 0) {
          EXPECT_NEAR(a, 100 * 100 * step / 80.0f, 0.5f) << "origin " << origin << " step " << step;
        }
        last = a;
      }
      img.fillAmount = 1.5f; // clamped
      build();
      EXPECT_NEAR(area(), 100 * 100, 0.5f);
    }
}

TEST_F(Draw, RadialFillStartsAtItsOriginAndTurnsItsWay) {
  Image& img = image({100, 100}, {100, 100}); // spans 50..150
  img.type = ImageType::Filled;
  img.fillMethod = FillMethod::Radial360;
  img.fillOrigin = 2; // top
  img.fillAmount = 0.25f;
  img.fillClockwise = true;
  build();
  // A clockwise quarter from the top covers the top-right quadrant only.
  for (const UiVertex& v : list.vertices) {
    EXPECT_GE(v.position.x, 100 - 1e-3);
    EXPECT_GE(v.position.y, 100 - 1e-3);
  }
  img.fillClockwise = false;
  build();
  for (const UiVertex& v : list.vertices) EXPECT_LE(v.position.x, 100 + 1e-3);
}

TEST_F(Draw, SlicedKeepsItsCornersAtEverySize) {
  Image& img = image({500, 500}, {400, 100});
  img.sprite = "roundedRect";
  img.type = ImageType::Sliced;
  build();
  EXPECT_EQ(list.quadCount(), 9u);
  EXPECT_NEAR(area(), 400 * 100, 1e-2);
  const Picture& pic = *PictureAtlas::shared().find("roundedRect");
  // The bottom-left corner piece is the border's size, whatever the rect.
  EXPECT_NEAR(list.vertices[2].position.x - list.vertices[0].position.x, pic.border.x, 1e-3);
  img.object().getComponent<RectTransform>()->sizeDelta = {20, 20}; // smaller than both borders
  build();
  EXPECT_NEAR(area(), 400, 1e-2);
}

TEST_F(Draw, TextsDrawOneQuadPerVisibleGlyphThatAlsoCarriesItsOutline) {
  SceneObject& e = makeElement(w, canvas.object(), "Text", {0.5f, 0.5f}, {0, 0}, {600, 100});
  Text& t = e.addComponent<Text>();
  t.text = "<color=#FF0000>+5</color> coins";
  t.fontSize = 30;
  build();
  EXPECT_EQ(list.quadCount(), 7u);
  EXPECT_EQ(list.vertices[0].r, 255);
  EXPECT_EQ(list.vertices[0].g, 0);
  EXPECT_EQ(list.vertices[0].glyph, 1.0f);
  EXPECT_EQ(list.vertices[0].outlineA, 0);

  Outline& o = e.addComponent<Outline>();
  o.effectColor = {0, 0, 1, 1};
  o.effectDistance = {3, -3};
  build();
  ASSERT_EQ(list.quadCount(), 7u) << "the outline adds no quads";
  EXPECT_EQ(list.vertices[0].r, 255) << "the glyph keeps its own colour";
  EXPECT_EQ(list.vertices[0].outlineB, 255);
  EXPECT_EQ(list.vertices[0].outlineA, 255);
  // 3 canvas units at 30 per em is 4 pixels of the 40-pixel field, 25.6 field steps each.
  EXPECT_NEAR(list.vertices[0].glyph - 1, 3.0f / 30 * 40 * 25.6f / 255, 1e-5f) << "the rim pushed out";
  t.color.a = 0.5f;
  build();
  EXPECT_EQ(list.vertices[0].outlineA, 128) << "the outline fades with the text";
  t.color.a = 0;
  o.useGraphicAlpha = false;
  build();
  EXPECT_EQ(list.quadCount(), 7u) << "an outline of its own alpha shows round invisible text";
}

// Padding keeps a margin clear: the text starts inside it and a best-fit text shrinks to what
// is left between the margins.
TEST_F(Draw, PaddingKeepsTheTextOffTheEdges) {
  SceneObject& e = makeElement(w, canvas.object(), "Label", {0, 0}, {300, 100}, {400, 100}); // x 100..500
  Text& t = e.addComponent<Text>();
  t.text = "CHALLENGES";
  t.fontSize = 60;
  t.alignment = TextAnchor::MiddleLeft;
  t.horizontalOverflow = HorizontalOverflow::Overflow;
  auto span = [&] {
    build();
    float lo = 1e9f, hi = -1e9f;
    for (const UiVertex& v : list.vertices) {
      lo = std::min(lo, v.position.x);
      hi = std::max(hi, v.position.x);
    }
    return std::pair{lo, hi};
  };
  const auto [lo0, hi0] = span();
  ASSERT_GT(hi0, 500) << "too long for the rect as it stands";
  t.padding = {50, 0};
  t.bestFit = true;
  t.maxSize = 60;
  t.minSize = 10;
  // Glyph quads reach a few units past their advances (the glyphs' soft edges).
  const auto [lo, hi] = span();
  EXPECT_NEAR(lo, lo0 + 50, 3);
  EXPECT_LT(hi, 450 + 5);
}

// Layouts are kept between frames; every change to a text must still show at once.
TEST_F(Draw, TextChangesShowInTheNextBuild) {
  Text& t = makeElement(w, canvas.object(), "T", {0.5f, 0.5f}, {0, 0}, {600, 100}).addComponent<Text>();
  t.text = "ab";
  t.fontSize = 30;
  EXPECT_EQ(build().quadCount(), 2u);
  t.text = "abc";
  EXPECT_EQ(build().quadCount(), 3u);
  const float x = list.vertices[0].position.x;
  t.alignment = TextAnchor::MiddleRight;
  build();
  EXPECT_GT(list.vertices[0].position.x, x);
  t.color = {0, 0, 1, 1};
  build();
  EXPECT_EQ(list.vertices[0].b, 255);
  EXPECT_EQ(list.vertices[0].r, 0);
  t.object().getComponent<RectTransform>()->sizeDelta = {20, 100}; // now wraps letter by letter
  build();
  EXPECT_GT(list.vertices[0].position.y, list.vertices[8].position.y);
}

TEST_F(Draw, AHudIsOneBatchAndWorldCanvasesAddOne) {
  for (int i = 0; i < 20; ++i) image({50.0f * i, 40}, {40, 40}).sprite = i % 2 ? "coin" : "heart";
  Text& t = makeElement(w, canvas.object(), "T", {0.5f, 1}, {0, -50}, {400, 60}).addComponent<Text>();
  t.text = "DAY 3";
  build();
  EXPECT_EQ(list.batches.size(), 1u);

  Canvas& bar = makeCanvas(w, "EnemyBar");
  bar.renderMode = CanvasRenderMode::WorldSpace;
  bar.transform().localPosition = {0, 2, 5};
  bar.transform().localScale = {0.01f, 0.01f, 0.01f};
  bar.object().getComponent<RectTransform>()->sizeDelta = {100, 20};
  makeElement(w, bar.object(), "Fill", {0.5f, 0.5f}, {0, 0}, {100, 20}).addComponent<Image>();
  EXPECT_EQ(build().batches.size(), 1u) << "no camera: world canvases are skipped";
  UiFrame f;
  f.hasCamera = true;
  build(f);
  ASSERT_EQ(list.batches.size(), 2u);
  EXPECT_EQ(list.batches[0].space, UiSpace::World);
  // The bar is one world unit wide around its position.
  const UiVertex& v = list.vertices[list.indices[list.batches[0].firstIndex]];
  EXPECT_NEAR(v.position.x, -0.5f, 1e-4);
  EXPECT_NEAR(v.position.z, 5, 1e-4);
}

TEST_F(Draw, WorldCanvasesFaceTheCamera) {
  Canvas& bar = makeCanvas(w, "EnemyBar");
  bar.renderMode = CanvasRenderMode::WorldSpace;
  bar.object().getComponent<RectTransform>()->sizeDelta = {2, 2};
  makeElement(w, bar.object(), "Fill", {0.5f, 0.5f}, {0, 0}, {2, 2}).addComponent<Image>();
  UiFrame f;
  f.hasCamera = true;
  // A camera looking down -y from above (view right = +x, view up = +z in world).
  f.view = glm::lookAt(Vec3(0, 10, 0), Vec3(0, 0, 0), Vec3(0, 0, 1));
  build(f);
  ASSERT_EQ(list.quadCount(), 1u);
  for (const UiVertex& v : list.vertices) EXPECT_NEAR(v.position.y, 0, 1e-4) << "flat under a top-down camera";
  // Farther canvases draw first.
  Canvas& near = makeCanvas(w, "Near");
  near.renderMode = CanvasRenderMode::WorldSpace;
  near.transform().localPosition = {0, 5, 0};
  near.object().getComponent<RectTransform>()->sizeDelta = {1, 1};
  makeElement(w, near.object(), "Fill", {0.5f, 0.5f}, {0, 0}, {1, 1}).addComponent<Image>();
  build(f);
  ASSERT_EQ(list.quadCount(), 2u);
  EXPECT_NEAR(list.vertices[0].position.y, 0, 1e-4);
  EXPECT_NEAR(list.vertices[4].position.y, 5, 1e-4);
}

TEST_F(Draw, LabelsDrawOnTopOnlyInTheirFrame) {
  image({100, 100}, {50, 50});
  w.step(1 / 60.0f);
  ui::label(w, {0, 0, 1920, 21}, "60", {21});
  build();
  ASSERT_EQ(list.quadCount(), 3u);
  // The label sits at the top of the screen (its rect is counted from the top-left).
  const float centreY = (list.vertices[4].position.y + list.vertices[5].position.y) / 2;
  EXPECT_GT(centreY, 1080 - 21);
  EXPECT_LT(centreY, 1080);
  w.step(1 / 60.0f);
  EXPECT_EQ(build().quadCount(), 1u) << "last frame's label is gone";
}

TEST_F(Draw, UnknownPicturesDrawAsPlainRectangles) {
  image({100, 100}, {50, 50}).sprite = "no such picture";
  build();
  ASSERT_EQ(list.quadCount(), 1u);
  const Picture& white = PictureAtlas::shared().white();
  EXPECT_EQ(list.vertices[0].uv, white.uv0);
}

} // namespace
} // namespace dr
