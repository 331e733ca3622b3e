/*
 * Poses widgets by hand and checks the quads the draw builder makes of them, with no animation or
 * frame step involved. Part states go in as setup poses, evaluate() turns them into the widget's
 * current parts, and build() then walks the world and fills the fixture's draw list. The tests
 * read that list four vertices to a quad, in part order.
 */
#include "UiFixture.hpp"
#include "platform/ui/GlyphAtlas.hpp"
#include "platform/ui/PictureAtlas.hpp"
#include "platform/ui/UiDrawBuilder.hpp"
#include "platform/widgets/Widget.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

using test::makeCanvas;
using test::makeElement;

struct WidgetDraw : ::testing::Test {
  World w;
  // Must stay declared after w, since its initialiser creates the canvas object in that world.
  Canvas& canvas = makeCanvas(w, "HUD");
  UiDrawBuilder builder{GlyphAtlas::shared(), PictureAtlas::shared()};
  UiDrawList list;

  Widget& widget(WidgetPartState icon, WidgetPartState gauge) {
    WidgetData def;
    // The bars separate the frames that attachment indexes from zero, so 1 picks gunShotgun.
    def.parts.push_back({"icon", WidgetPartKind::Picture, "gunPistols|gunShotgun|gunSMG", {80, 40}, "", icon});
    def.parts.push_back({"bar", WidgetPartKind::Gauge, "white", {200, 20}, "", gauge});
    SceneObject& o = makeElement(w, canvas.object(), "Widget", {0, 0}, {500, 300}, {200, 100});
    Widget& wd = o.addComponent<Widget>(WidgetData::make(def));
    wd.evaluate();
    return wd;
  }
};

TEST_F(WidgetDraw, PartsDrawTheirFramePictureAndFill) {
  WidgetPartState icon, gauge;
  icon.attachment = 1;
  icon.position = {0, 30};
  gauge.fill = 0.25f;
  gauge.position = {0, -30};
  widget(icon, gauge);
  builder.build(w, {}, list);
  // Fatal on a mismatch, because the vertex reads below would otherwise run past the list.
  ASSERT_EQ(list.quadCount(), 2u);
  const Picture& shotgun = *PictureAtlas::shared().find("gunShotgun");
  EXPECT_EQ(list.vertices[0].uv, shotgun.uv0);
  EXPECT_NEAR(list.vertices[0].position.x, 500 - 40, 1e-3);
  EXPECT_NEAR(list.vertices[0].position.y, 300 + 30 - 20, 1e-3);
  // The gauge shows its left quarter.
  EXPECT_NEAR(list.vertices[4].position.x, 400, 1e-3);
  // The 200-wide gauge starts at 500 - 100 = 400, and a fill of 0.25 adds 50.
  EXPECT_NEAR(list.vertices[6].position.x, 450, 1e-3);
}

TEST_F(WidgetDraw, SlicedPicturesKeepTheirCorners) {
  WidgetData def;
  def.parts.push_back({"frame", WidgetPartKind::Picture, "roundedFrame", {620, 54}, "", {}});
  WidgetPartState half;
  half.fill = 0.5f;
  def.parts.push_back({"fill", WidgetPartKind::Gauge, "bar", {600, 38}, "", half});
  SceneObject& o = makeElement(w, canvas.object(), "Bar", {0, 0}, {500, 300}, {620, 54});
  o.addComponent<Widget>(WidgetData::make(def)).evaluate();
  builder.build(w, {}, list);
  ASSERT_GE(list.quadCount(), 12u); // nine for the frame, the bar's pieces that have a size
  const Picture& frame = *PictureAtlas::shared().find("roundedFrame");
  // The frame's bottom-left corner piece is its border's size, not a stretched share of it.
  EXPECT_NEAR(list.vertices[2].position.x - list.vertices[0].position.x, frame.border.x, 1e-3);
  // The half-full bar ends at the middle.
  float right = -1e9f;
  // Starts after the frame's nine quads (9 * 4 = 36), whose right edge at 810 would hide the
  // bar's.
  for (size_t i = 36; i < list.vertices.size(); ++i) right = std::max(right, list.vertices[i].position.x);
  EXPECT_NEAR(right, 500, 1e-3);
}

TEST_F(WidgetDraw, HiddenFramesAndFramesPastTheListAreHandled) {
  WidgetPartState icon, gauge;
  icon.attachment = -1;
  gauge.color.a = 0;
  Widget& wd = widget(icon, gauge);
  builder.build(w, {}, list);
  EXPECT_EQ(list.quadCount(), 0u);
  icon.attachment = 7;
  // Hides the first widget so that the single quad counted below can only come from the second.
  wd.object().setActive(false);
  widget(icon, gauge);
  builder.build(w, {}, list);
  ASSERT_EQ(list.quadCount(), 1u);
  EXPECT_EQ(list.vertices[0].uv, PictureAtlas::shared().find("gunSMG")->uv0);
}

} // namespace
} // namespace dr
