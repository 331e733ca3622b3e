// Kit buttons and tab strips built on a screen and pressed with the pointer.
#include "scenes/kit/Buttons.hpp"
#include "KitFixture.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/TabGroup.hpp"
#include "platform/ui/Text.hpp"

namespace {

using namespace scenes::kit;
using kittest::Screen;

// Builds buttons and tab strips on the fixture's canvas and checks them by where they lie and what
// a click does. Points to click come from centreOf, which lays the screen out first; click then
// runs one frame for the press and one for the release. Operations are registered with listen and
// bound to a target, and those that fire are added to calls.made in order. Face and label colours
// are compared only after 30 further frames.
TEST_F(Screen, AButtonIsOneNamedObjectThatClicksOnlyWhileEnabled) {
  Button b = button(w, canvas, "PlayButton", {.pos = {0, 0}, .size = {400, 120}}, Look::Button, "PLAY");
  calls.listen("Play");
  b.target.bindClick(calls, "Play");
  EXPECT_EQ(b.object.name, "PlayButton");
  EXPECT_EQ(&b.label.object(), &b.object) << "hiding the label hides the button";
  EXPECT_EQ(b.label.text, "PLAY");
  EXPECT_EQ(b.face.color, style(Look::Button).fill);

  const dr::Vec2 at = centreOf(b.object);
  // Position {0, 0} is the middle of the 1920 x 1080 canvas, hence (960, 540).
  EXPECT_EQ(at, dr::Vec2(960, 540));
  click(at);
  EXPECT_EQ(calls.made.size(), 1u);
  b.look.setInteractable(false);
  click(at);
  EXPECT_EQ(calls.made.size(), 1u) << "a disabled button does not click";
  frames(30);
  EXPECT_TRUE(dr::nearlyEqual(b.face.color, faceColors(Look::Button).disabled, 1e-3f));
  EXPECT_TRUE(dr::nearlyEqual(b.label.color, inkColors(Look::Button).disabled, 1e-3f));
}

TEST_F(Screen, AButtonWithAnIconMakesRoomForIt) {
  Button both = button(w, canvas, "ShopButton", {.pos = {0, 200}, .size = {400, 100}}, Look::Button, "SHOP", "coin");
  Button alone = button(w, canvas, "PauseButton", {.pos = {0, -200}, .size = {100, 100}}, Look::Button, "", "pause");
  dr::SceneObject* icon = both.object.findChild("Icon");
  ASSERT_NE(icon, nullptr);
  // With an icon the label gets a child object of its own, unlike the text-only button, whose
  // label sits on the button itself.
  ASSERT_EQ(both.label.object().name, "Label");
  // The icon's side is the button's height of 100 less the style's space above and below; half of
  // that from its centre gives its right edge.
  const float iconRight = centreOf(*icon).x + (100 - 2 * style(Look::Button).space) / 2;
  frames();
  const float labelLeft = both.label.object().getComponent<dr::RectTransform>()->canvasCorners()[0].x;
  EXPECT_LE(iconRight, labelLeft + 1e-3f) << "the label starts after the icon";
  EXPECT_LT(centreOf(*icon).x, 960);
  dr::SceneObject* lone = alone.object.findChild("Icon");
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(centreOf(*lone), centreOf(alone.object)) << "an icon alone sits in the middle";
}

TEST(Strip, SlotsTileTheLengthInOrderWithTheirGaps) {
  struct C {
    int count;
    float length, gap;
  };
  for (const C& c : {C{1, 300, 10}, C{3, 900, 12}, C{5, 1000, 20}}) {
    // The gaps lie only between slots. For 3 slots in 900 with gaps of 12, a slot is (900 - 24) /
    // 3 = 292 long and the centres are -304, 0 and 304, measured from the strip's middle; the
    // first slot then starts at -304 - 146 = -450, the strip's end.
    const float slot = (c.length - c.gap * static_cast<float>(c.count - 1)) / static_cast<float>(c.count);
    EXPECT_FLOAT_EQ(stripSlot(0, c.count, c.length, c.gap) - slot / 2, -c.length / 2);
    EXPECT_FLOAT_EQ(stripSlot(c.count - 1, c.count, c.length, c.gap) + slot / 2, c.length / 2);
    for (int i = 1; i < c.count; ++i)
      EXPECT_FLOAT_EQ(stripSlot(i, c.count, c.length, c.gap) - stripSlot(i - 1, c.count, c.length, c.gap),
                      slot + c.gap);
  }
}

TEST_F(Screen, ATabStripSelectsTheTabClickedAndCallsWhatItOpens) {
  const std::vector<TabSpec> specs{{"SkinsTab", "SKINS"}, {"GunsTab", "GUNS"}, {"PerksTab", "PERKS"}};
  TabStrip strip = tabStrip(w, canvas, "Tabs", {.pos = {0, 300}, .size = {900, 100}}, specs);
  ASSERT_EQ(strip.tabs.size(), 3u);
  for (size_t i = 0; i < specs.size(); ++i) {
    EXPECT_EQ(strip.tabs[i].object.name, specs[i].name);
    calls.listen(specs[i].name);
    strip.tabs[i].target.bindClick(calls, specs[i].name);
  }
  std::vector<dr::Vec2> centres;
  for (const Button& t : strip.tabs) centres.push_back(centreOf(t.object));
  EXPECT_LT(centres[0].x, centres[1].x);
  EXPECT_LT(centres[1].x, centres[2].x);
  // No tab is selected until one is clicked or chosen in code.
  EXPECT_EQ(strip.group.selectedIndex(), -1);

  click(centres[2]);
  EXPECT_EQ(strip.group.selectedIndex(), 2);
  click(centres[0]);
  EXPECT_EQ(strip.group.selectedIndex(), 0);
  // The selected flag changes with the click, while the face colour is given 30 frames before it
  // is compared.
  EXPECT_TRUE(strip.tabs[0].look.selected);
  EXPECT_FALSE(strip.tabs[2].look.selected);
  EXPECT_EQ(calls.made, (std::vector<std::string>{"PerksTab", "SkinsTab"}));
  frames(30);
  EXPECT_TRUE(dr::nearlyEqual(strip.tabs[0].face.color, style(Look::TabSelected).fill, 1e-3f));
}

TEST_F(Screen, AColumnStripRunsFromTheTop) {
  const std::vector<TabSpec> specs{{"ATab", "A"}, {"BTab", "B"}};
  TabStrip strip = tabStrip(w, canvas, "Side", {.pos = {-700, 0}, .size = {200, 400}}, specs, Flow::Column);
  // Canvas y grows upwards, so the first tab has the larger y.
  EXPECT_GT(centreOf(strip.tabs[0].object).y, centreOf(strip.tabs[1].object).y);
  EXPECT_EQ(centreOf(strip.tabs[0].object).x, centreOf(strip.object).x);
}

} // namespace
