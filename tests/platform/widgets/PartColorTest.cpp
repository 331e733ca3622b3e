// A part's colour set by game code (a palette choice): it holds while animations pose the part,
// keeps the posed alpha, and clearing it gives the animations their colour back.
#include "WidgetFixture.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

TEST(PartColor, HoldsOverAnimationsKeepsTheirAlphaAndClears) {
  WidgetScene s;
  s.state().setAnimation(0, "show", false);
  s.widget.setPartColor("panel", {0.2f, 0.4f, 1, 1});
  s.widget.setPartColor("nowhere", {0, 0, 0, 1}); // no such part: nothing happens
  for (int f = 1; f <= 30; ++f) {
    s.frames(1);
    const Color c = s.part("panel").color;
    EXPECT_EQ((Vec3{c.r, c.g, c.b}), (Vec3{0.2f, 0.4f, 1})) << f;
    EXPECT_NEAR(c.a, f / 60.0f, 1e-3f) << "the fade-in still shows, at frame " << f;
  }
  s.widget.clearPartColor("panel");
  EXPECT_EQ(s.part("panel").color.r, 1.0f) << "the animation's own white, at once";
  EXPECT_EQ(s.part("icon").color, (Color{1, 1, 1, 1})) << "other parts never changed";
  // New data drops what was set for the old parts.
  s.widget.setPartColor("panel", {0, 1, 0, 1});
  s.widget.setData(testWidgetData());
  EXPECT_EQ(s.part("panel").color.g, 1.0f);
  EXPECT_EQ(s.part("panel").color.r, 1.0f);
}

} // namespace
} // namespace dr::test
