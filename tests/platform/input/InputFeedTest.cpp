// The input feed: window pixels into dr::Input's bottom-left space, fingers (the first one is the
// pointer until it lifts), letting go of everything as events a recording keeps, and the
// recorder keeping one pointer position per frame.
#include "platform/input/InputFeed.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputPlayer.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/KeyNames.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

struct Fed : ::testing::Test {
  Input in;
  InputFeed feed;
  std::vector<InputEvent> seen;
  void SetUp() override {
    feed.screen = {{640, 360}, {1280, 720}}; // HiDPI: two drawable pixels per window pixel
    feed.onEvent = [this](const InputEvent& e) { seen.push_back(e); };
  }
};

TEST_F(Fed, WindowPixelsBecomeDrawablePixelsFromTheBottomLeft) {
  feed.pointer(in, {10, 20});
  in.beginFrame();
  EXPECT_EQ(in.pointerPosition(), glm::vec2(20, 680));
  feed.button(in, MouseButton::Left, true);
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(20, 680));
  EXPECT_EQ(feed.screen.toWindow(feed.screen.toDrawable({123.5f, 77})), glm::vec2(123.5f, 77));
}

TEST_F(Fed, TheFirstFingerDrivesThePointerUntilItLifts) {
  feed.touch(in, 3, glm::dvec2(100, 100), true);
  feed.touch(in, 5, glm::dvec2(500, 300), true);
  feed.touch(in, 5, glm::dvec2(510, 300), std::nullopt); // not the primary: the pointer stays
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(200, 520));
  EXPECT_EQ(in.touchCount(), 2);
  feed.touch(in, 3, glm::dvec2(120, 100), std::nullopt);
  feed.touch(in, 3, std::nullopt, false); // lifts where it last was
  in.beginFrame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(240, 520));
  EXPECT_EQ(in.touchCount(), 1);
  // A finger that never touched neither moves nor lifts anything, and is not recorded.
  const size_t before = seen.size();
  feed.touch(in, 9, glm::dvec2(1, 1), false);
  feed.touch(in, 9, glm::dvec2(1, 1), std::nullopt);
  EXPECT_EQ(seen.size(), before);
  EXPECT_EQ(in.touchCount(), 1);
}

TEST_F(Fed, LettingGoOfEverythingIsFedAsEvents) {
  feed.button(in, MouseButton::Left, true);
  feed.button(in, MouseButton::Right, true);
  feed.key(in, "Left Shift", true);
  feed.key(in, "A", true);
  feed.touch(in, 0, glm::dvec2(5, 5), true);
  in.beginFrame();
  seen.clear();
  feed.releaseAll(in);
  in.beginFrame();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_FALSE(in.right().held);
  EXPECT_FALSE(in.keyHeld("left shift"));
  EXPECT_FALSE(in.keyHeld("a"));
  EXPECT_EQ(in.touchCount(), 0);
  ASSERT_EQ(seen.size(), 5u); // two buttons, two keys, one finger: what a replay must repeat
  for (const InputEvent& e : seen) EXPECT_EQ(e.down, false);
  EXPECT_EQ(seen[2].name, "A"); // keys keep the name they were fed with
  EXPECT_EQ(seen[3].name, "Left Shift");
}

TEST_F(Fed, AFocusLossLetsGoOfWhatIsHeldBeforeItIsRecorded) {
  feed.key(in, "Escape", true);
  feed.button(in, MouseButton::Left, true);
  in.beginFrame();
  seen.clear();
  InputEvent lost;
  lost.kind = InputEventKind::Focus;
  lost.down = false;
  feed.apply(lost, in);
  in.beginFrame();
  EXPECT_FALSE(in.keyHeld("escape"));
  EXPECT_FALSE(in.pointerHeld());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen.back().kind, InputEventKind::Focus); // a replay lets go first, then loses the focus
  InputEvent gained = lost;
  gained.down = true;
  feed.apply(gained, in);
  EXPECT_EQ(seen.size(), 4u);
}

TEST(InputRecorder, KeepsTheLastPointerPositionOfAFrameBeforeEachOtherEvent) {
  InputRecorder r;
  auto pointer = [](double x) {
    InputEvent e;
    e.kind = InputEventKind::Pointer;
    e.at = glm::dvec2(x, 0);
    return e;
  };
  InputEvent down;
  down.kind = InputEventKind::Button;
  down.down = true;
  r.add(1, pointer(1));
  r.add(1, pointer(2));
  r.add(1, down);
  r.add(1, pointer(3));
  r.add(2, pointer(4)); // a new frame keeps its own
  r.add(2, pointer(5));
  ASSERT_EQ(r.events().size(), 4u);
  EXPECT_EQ(r.events()[0].at->x, 2);
  EXPECT_EQ(r.events()[1].kind, InputEventKind::Button);
  EXPECT_EQ(r.events()[2].at->x, 3);
  EXPECT_EQ(r.events()[3].at->x, 5);
  EXPECT_EQ(r.events()[3].frame, 2);
}

TEST(InputPlayer, HandsOverEachFramesEventsInFileOrder) {
  std::vector<InputEvent> events(4);
  events[0].frame = 0;
  events[1].frame = 2;
  events[2].frame = 2;
  events[3].frame = 9;
  for (size_t i = 0; i < events.size(); ++i) events[i].touch = static_cast<long long>(i);
  InputPlayer player(events);
  std::vector<long long> got;
  auto take = [&](const InputEvent& e) { got.push_back(e.touch); };
  player.play(0, take);
  EXPECT_EQ(got, (std::vector<long long>{0}));
  player.play(1, take);
  player.play(2, take);
  EXPECT_EQ(got, (std::vector<long long>{0, 1, 2}));
  EXPECT_EQ(player.remaining(), 1u);
}

TEST(KeyNames, SdlNamesInAnyCaseAndSingleCharacters) {
  struct Case {
    const char* name;
    bool key;
  };
  const Case cases[] = {
      {"Escape", true}, {"escape", true},     {"Space", true}, {"A", true},        {"a", true},
      {"7", true},      {"Left Shift", true}, {"F11", true},   {"Keypad 7", true}, {"\xc3\xb6", true}, // o umlaut
      {"Enter", false}, {"Escpae", false},    {"", false},     {" ", false},       {"AB", false},
      {"\xc3", false}, // a cut UTF-8 sequence
  };
  for (const Case& c : cases) EXPECT_EQ(KeyNames::isKey(c.name), c.key) << "\"" << c.name << "\"";
  EXPECT_EQ(KeyNames::inputName("Left Shift"), "left shift");
}

} // namespace
} // namespace dr
