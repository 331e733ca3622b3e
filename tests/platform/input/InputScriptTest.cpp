// The input script format: every kind of line reads to its event, what is written reads back to
// the same event, and lines are counted as a text editor counts them. (Refused files are checked
// through the game binary, with their exit code: tests/app.)
#include "platform/input/InputScript.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

std::vector<InputEvent> parsed(const std::string& text) {
  InputScriptError error;
  auto events = InputScript::parse(text, error);
  EXPECT_TRUE(events) << "line " << error.line << ": " << error.message;
  return events.value_or(std::vector<InputEvent>{});
}

InputEvent make(long long frame, InputEventKind kind) {
  InputEvent e;
  e.frame = frame;
  e.kind = kind;
  return e;
}

TEST(InputScript, EachKindOfLineReadsToItsEvent) {
  const auto events = parsed(R"({"frame": 60, "pointer": [640, 360.5]}
{"frame": 61, "button": "left", "down": true}
{"frame": 62, "button": "right", "down": false}
{"frame": 90, "key": "Left Shift", "down": true}
{"frame": 100, "touch": 0, "at": [200, 500], "down": true}
{"frame": 101, "touch": 0, "at": [210, 490]}
{"frame": 102, "touch": 0, "down": false}
{"frame": 120, "press": "RestartButton"}
{"frame": 130, "focus": false}
)");
  ASSERT_EQ(events.size(), 9u);
  EXPECT_EQ(events[0].kind, InputEventKind::Pointer);
  EXPECT_EQ(events[0].frame, 60);
  EXPECT_EQ(*events[0].at, glm::dvec2(640, 360.5));
  EXPECT_EQ(events[1].button, MouseButton::Left);
  EXPECT_EQ(events[1].down, true);
  EXPECT_EQ(events[2].button, MouseButton::Right);
  EXPECT_EQ(events[2].down, false);
  EXPECT_EQ(events[3].kind, InputEventKind::Key);
  EXPECT_EQ(events[3].name, "Left Shift");
  EXPECT_EQ(events[4].kind, InputEventKind::Touch);
  EXPECT_EQ(events[4].down, true);
  EXPECT_EQ(events[5].down, std::nullopt); // a move
  EXPECT_EQ(*events[5].at, glm::dvec2(210, 490));
  EXPECT_EQ(events[6].at, std::nullopt); // lifted where it was
  EXPECT_EQ(events[7].kind, InputEventKind::Press);
  EXPECT_EQ(events[7].name, "RestartButton");
  EXPECT_EQ(events[8].kind, InputEventKind::Focus);
  EXPECT_EQ(events[8].down, false);
}

TEST(InputScript, WrittenLinesReadBackToTheSameEvents) {
  std::vector<InputEvent> events;
  InputEvent p = make(0, InputEventKind::Pointer);
  p.at = glm::dvec2(0.1 + 0.2, 1e-7); // fractions that print long must still come back exact
  events.push_back(p);
  InputEvent b = make(0, InputEventKind::Button);
  b.button = MouseButton::Right;
  b.down = true;
  events.push_back(b);
  InputEvent k = make(3, InputEventKind::Key);
  k.name = "Keypad = (AS400)";
  k.down = false;
  events.push_back(k);
  InputEvent t = make(4, InputEventKind::Touch);
  t.touch = 2;
  t.at = glm::dvec2(-5, 720);
  events.push_back(t);
  InputEvent lift = make(4, InputEventKind::Touch);
  lift.touch = 2;
  lift.down = false;
  events.push_back(lift);
  InputEvent press = make(1LL << 40, InputEventKind::Press);
  press.name = "Menu \"quoted\" \\ button";
  events.push_back(press);
  InputEvent focus = make(1LL << 40, InputEventKind::Focus);
  focus.down = true;
  events.push_back(focus);

  std::string text;
  for (const InputEvent& e : events) text += InputScript::line(e) + "\n";
  EXPECT_EQ(parsed(text), events) << text;
  EXPECT_EQ(InputScript::line(events[3]), R"({"frame":4,"touch":2,"at":[-5,720]})"); // whole pixels stay whole
}

TEST(InputScript, BlankLinesAndWindowsLineEndsAreCountedAndSkipped) {
  const std::string text =
      "{\"frame\": 1, \"key\": \"A\", \"down\": true}\r\n\r\n  \n{\"frame\": 2, \"key\": \"a\"}\r\n";
  InputScriptError error;
  EXPECT_FALSE(InputScript::parse(text, error));
  EXPECT_EQ(error.line, 4);
  EXPECT_NE(error.message.find("\"down\""), std::string::npos) << error.message;
  EXPECT_EQ(parsed("\n\n").size(), 0u);
  EXPECT_EQ(parsed("{\"frame\": 1, \"key\": \"A\", \"down\": true}").size(), 1u); // no final line break
}

} // namespace
} // namespace dr
