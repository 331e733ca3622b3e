// Pressable UI elements as tools see them: listed with their label and window rect (top-left
// origin, HiDPI-aware), enabled only when a click at the centre would reach them, and pressed by
// name through the input feed as a person would click.
#include "platform/ui/Pressables.hpp"
#include "UiFixture.hpp"
#include "platform/input/InputFeed.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

using test::makeButton;
using test::makeCanvas;
using test::makeElement;
using test::OpLog;

// A 640x360 window with twice the drawable pixels; the canvas's 1920x1080 reference is 2/3 of
// a drawable pixel per unit, 1/3 of a window pixel.
struct Screen : ::testing::Test {
  World w;
  Canvas& canvas = makeCanvas(w, "HUD");
  OpLog& log = w.createObject("Log").addComponent<OpLog>();
  InputFeed feed;

  void SetUp() override {
    w.input().setScreenSize(1280, 720);
    feed.screen = {{640, 360}, {1280, 720}};
  }
  SceneObject& button(const char* name, Vec2 pos, Vec2 size = {300, 90}) {
    SceneObject& o = makeElement(w, canvas.object(), name, {0.5f, 0.5f}, pos, size);
    makeButton(o, log, name);
    return o;
  }
  const Pressable* listed(const std::vector<Pressable>& all, const std::string& name) {
    for (const Pressable& p : all)
      if (p.name == name) return &p;
    return nullptr;
  }
};

TEST_F(Screen, ListsWhatCanBePressedWithLabelRectAndWhetherAClickReachesIt) {
  SceneObject& play = button("Play", {0, 0});
  SceneObject& label = makeElement(w, play, "Label", {0.5f, 0.5f}, {0, 0}, {300, 90});
  label.addComponent<Text>().text = "<color=#FF0000>PLAY</color>";
  label.setActive(false); // a label that shows later still names its button
  button("Locked", {0, 300}).getComponent<PointerTarget>()->interactable = false;
  button("Under", {0, -300});
  makeElement(w, canvas.object(), "Panel", {0.5f, 0.5f}, {0, -300}, {600, 200}).addComponent<Image>();
  button("Hidden", {600, 0}).setActive(false);

  const std::vector<Pressable> all = Pressables::list(w, feed.screen);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].name, "Play");
  const Pressable* p = listed(all, "Play");
  EXPECT_EQ(p->text, "PLAY");
  EXPECT_EQ(p->rect, (std::array<long long, 4>{270, 165, 100, 30})); // centre (320, 180), 300x90 / 3
  EXPECT_EQ(p->centre, glm::dvec2(320, 180));
  EXPECT_TRUE(p->enabled);
  EXPECT_EQ(listed(all, "Locked")->rect[1], 65); // 300 units up is 100 window pixels higher
  EXPECT_FALSE(listed(all, "Locked")->enabled);
  EXPECT_FALSE(listed(all, "Under")->enabled); // the panel drawn over it takes the click
  EXPECT_EQ(listed(all, "Hidden"), nullptr);
}

TEST_F(Screen, PressingANameClicksItsElement) {
  button("Play", {-400, 0});
  button("Quit", {400, 0});
  ASSERT_TRUE(Pressables::press(w, feed, "Quit"));
  w.step(1 / 60.0f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"QuitOver", "QuitClick"}));
  EXPECT_NEAR(w.input().pointerPosition().x, 640 + 400 * 2 / 3.0f, 1e-3); // its centre, in drawable pixels
  EXPECT_NEAR(w.input().pointerPosition().y, 360, 1e-3);
}

TEST_F(Screen, ANameWithNoElementIsLoggedAndClicksNothing) {
  button("Play", {0, 0});
  ::test::LogCatcher logs;
  EXPECT_FALSE(Pressables::press(w, feed, "Nowhere"));
  w.step(1 / 60.0f);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(logs.count("press \"Nowhere\""), 1);
}

TEST_F(Screen, OfTwoOfOneNameTheOneThatTakesTheClickIsPressed) {
  button("Twin", {-400, 0});
  makeElement(w, canvas.object(), "Cover", {0.5f, 0.5f}, {-400, 0}, {400, 200}).addComponent<Image>();
  SceneObject& open = makeElement(w, canvas.object(), "Twin", {0.5f, 0.5f}, {400, 0}, {300, 90});
  makeButton(open, log, "Open");
  ASSERT_TRUE(Pressables::press(w, feed, "Twin"));
  w.step(1 / 60.0f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"OpenOver", "OpenClick"}));
}

} // namespace
} // namespace dr
