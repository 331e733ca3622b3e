// Gamepads in the input: plugging in and out (an unplug lets go of what the pad held and is seen
// for one frame), buttons and axes over several pads, the menu commands from the keyboard and the
// pad, pad lines of the script format, the feed dropping events of a pad that is not plugged in,
// and a recording keeping one value per axis per frame.
#include "platform/input/Input.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputScript.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

// Plugging in, pressing and moving are all fed before one beginFrame, and all of them must show in
// that same frame.
TEST(PadInput, UnpluggingLetsGoOfThePadAndIsSeenForOneFrame) {
  Input in;
  in.padConnect(0, true);
  in.padPress(0, PadButton::A);
  in.padMove(0, PadAxis::LeftX, 0.7f);
  in.beginFrame();
  EXPECT_TRUE(in.padAdded());
  EXPECT_EQ(in.padCount(), 1);
  EXPECT_TRUE(in.padButton(PadButton::A).down);
  EXPECT_FLOAT_EQ(in.padAxis(PadAxis::LeftX), 0.7f);
  in.beginFrame();
  EXPECT_FALSE(in.padAdded());
  EXPECT_TRUE(in.padButton(PadButton::A).held);

  // Unplugged with A held and LeftX at 0.7, and no release fed. The input has to produce the up
  // edge and the centred axis itself, or the button and stick would stay stuck with no pad left to
  // free them.
  in.padConnect(0, false);
  in.beginFrame();
  EXPECT_TRUE(in.padRemoved());
  EXPECT_EQ(in.padCount(), 0);
  EXPECT_TRUE(in.padButton(PadButton::A).up);
  EXPECT_EQ(in.padAxis(PadAxis::LeftX), 0);
  in.beginFrame();
  EXPECT_FALSE(in.padRemoved());
}

TEST(PadInput, TwoPadsShareButtonsAndTheFurthestPushedAxisCounts) {
  Input in;
  in.padConnect(0, true);
  in.padConnect(1, true);
  in.padMove(0, PadAxis::LeftY, -0.3f);
  in.padMove(1, PadAxis::LeftY, 0.9f);
  in.padMove(1, PadAxis::LeftX, 5); // out of range: clamped
  in.padPress(0, PadButton::B);
  in.padPress(1, PadButton::B);
  in.beginFrame();
  // LeftY takes the value furthest from zero, so 0.9 from pad 1 beats -0.3 from pad 0, and
  // padStick flips its sign to -0.9. LeftX was fed as 5 and counts as 1.
  EXPECT_EQ(in.padStick(), glm::vec2(1, -0.9f)) << "y up on screen";
  in.padRelease(0, PadButton::B);
  // A button's state is combined over the pads: the up edge must wait until the last pad holding
  // it lets go.
  in.beginFrame();
  EXPECT_TRUE(in.padButton(PadButton::B).held);
  EXPECT_FALSE(in.padButton(PadButton::B).up) << "pad 1 still holds it";
}

// ---- Menu commands -------------------------------------------------------------------------------

struct NavCase {
  // The expected list is compared in order, and that order is not the order of pressing: Up then
  // Left gives Left, Up. A new row has to follow the order menuNav reports.
  const char* what;
  std::vector<const char*> keys;  // pressed this frame
  std::vector<PadButton> buttons; // pressed on pad 0 this frame
  std::vector<NavCommand> expected;
};

class MenuNav : public ::testing::TestWithParam<NavCase> {};

TEST_P(MenuNav, KeysAndPadButtonsGiveCommands) {
  const NavCase& c = GetParam();
  // Each row starts from a fresh Input with pad 0 plugged in, so no edge or held key leaks from
  // one row to the next.
  Input in;
  in.padConnect(0, true);
  // Moves slot 0 of MoveUp from "W" to "I", which the rows rely on: "I" must navigate and "W" must
  // not. "Up" stays in slot 1, so pressing "Up", "I" and the pad's up together reaches one command
  // by three ways.
  in.bindings().bind(Action::MoveUp, 0, "I");
  for (const char* k : c.keys) in.keyPress(k);
  for (PadButton b : c.buttons) in.padPress(0, b);
  in.beginFrame();
  EXPECT_EQ(in.menuNav(), c.expected) << c.what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, MenuNav, ::testing::Values(
    NavCase{"arrows",                     {"Up", "Left"},        {},  {NavCommand::Left, NavCommand::Up}},
    NavCase{"a bound key moves too",      {"I"},                 {},  {NavCommand::Up}},
    NavCase{"an unbound key does not",    {"W"},                 {},  {}},
    NavCase{"Return confirms, Escape backs", {"Return", "Escape"}, {}, {NavCommand::Back, NavCommand::Confirm}},
    NavCase{"Tab and Shift+Tab",          {"Tab"},               {},  {NavCommand::Next}},
    NavCase{"Shift+Tab",                  {"Left Shift", "Tab"}, {},  {NavCommand::Previous}},
    NavCase{"one command once a frame",   {"Up", "I"},           {PadButton::DpadUp}, {NavCommand::Up}},
    NavCase{"the pad's buttons",          {},  {PadButton::DpadDown, PadButton::A, PadButton::B, PadButton::RightShoulder},
            {NavCommand::Down, NavCommand::Confirm, NavCommand::Back, NavCommand::Next}},
    NavCase{"Start is not back",          {},  {PadButton::Start}, {}}));
// clang-format on

TEST(PadInput, AStickFlickCountsOnceUntilTheStickComesBack) {
  Input in;
  in.padConnect(0, true);
  // Each call is one whole frame. Both axes are set every time, so nothing is left over from the
  // call before.
  const auto frame = [&](float x, float y) {
    in.padMove(0, PadAxis::LeftX, x);
    in.padMove(0, PadAxis::LeftY, y);
    in.beginFrame();
    return in.menuNav();
  };
  using N = std::vector<NavCommand>;
  EXPECT_EQ(frame(0.5f, 0), N{}) << "not far enough";
  // Two limits are at work. A flick fires somewhere above 0.5 and by 0.8, but the stick must come
  // back further, below 0.4, before it can fire again. With a single limit, a stick trembling
  // around it would send a stream of commands.
  EXPECT_EQ(frame(0.8f, 0), N{NavCommand::Right});
  EXPECT_EQ(frame(1, 0), N{}) << "still held over";
  EXPECT_EQ(frame(0.4f, 0), N{}) << "not back inside yet";
  EXPECT_EQ(frame(0.8f, 0), N{}) << "so no second flick";
  // At 0.1 the stick counts as back, which arms it for the flick in the next call.
  EXPECT_EQ(frame(0.1f, 0), N{});
  EXPECT_EQ(frame(0, -0.9f), N{NavCommand::Up}) << "pads report y down";
}

// ---- Feed, script and recording ------------------------------------------------------------------

TEST(PadInput, TheFeedDropsEventsOfAPadNotPluggedInAndLetsGoOnFocusLoss) {
  Input in;
  InputFeed feed;
  std::vector<InputEvent> seen;
  feed.onEvent = [&](const InputEvent& e) { seen.push_back(e); };
  // Fed before the pad is plugged in, so it must reach neither the input nor the listener that a
  // recording would hang on.
  feed.padButton(in, 0, PadButton::A, true);
  in.beginFrame();
  EXPECT_FALSE(in.padButton(PadButton::A).held);
  EXPECT_TRUE(seen.empty());

  // From here on the same kind of event gets through, because the feed now knows pad 0.
  feed.pad(in, 0, true);
  feed.padButton(in, 0, PadButton::X, true);
  feed.padAxis(in, 0, PadAxis::RightX, -2); // clamped as it is fed, so the recording agrees
  in.beginFrame();
  EXPECT_TRUE(in.padButton(PadButton::X).held);
  EXPECT_EQ(seen.back().value, -1);

  // Cleared so that the count below covers only what the focus loss itself sends.
  seen.clear();
  InputEvent lost;
  lost.kind = InputEventKind::Focus;
  lost.down = false;
  // The feed first sends a release for X and a centring for RightX as events of their own, then
  // the focus event. A replay of the recording therefore lets go in the same order.
  feed.apply(lost, in);
  in.beginFrame();
  EXPECT_FALSE(in.padButton(PadButton::X).held);
  EXPECT_EQ(in.padAxis(PadAxis::RightX), 0);
  ASSERT_EQ(seen.size(), 3u) << "the button, the axis, then the focus";
  EXPECT_EQ(seen[0].kind, InputEventKind::PadButton);
  EXPECT_EQ(seen[1].kind, InputEventKind::PadAxis);
  EXPECT_EQ(in.padCount(), 1) << "the pad stays plugged in";
}

TEST(PadInput, PadLinesReadAndWriteBack) {
  // Written exactly as InputScript::line prints it, with the same field order, no spaces and 1
  // rather than 1.0, because the result is compared as text at the end.
  const std::string text = R"({"frame":1,"pad":0,"connected":true}
{"frame":2,"pad":3,"button":"dpleft","down":true}
{"frame":2,"pad":0,"axis":"lefty","value":-0.25}
{"frame":9,"pad":0,"axis":"righttrigger","value":1}
{"frame":9,"pad":0,"connected":false}
)";
  InputScriptError error;
  const auto events = InputScript::parse(text, error);
  ASSERT_TRUE(events) << error.line << ": " << error.message;
  ASSERT_EQ(events->size(), 5u);
  EXPECT_EQ((*events)[1].kind, InputEventKind::PadButton);
  EXPECT_EQ((*events)[1].pad, 3);
  EXPECT_EQ((*events)[2].value, -0.25);
  std::string written;
  // The line comes without its line break, so one is added to match the text.
  for (const InputEvent& e : *events) written += InputScript::line(e) + "\n";
  EXPECT_EQ(written, text);
}

TEST(PadInput, BadPadLinesAreRefusedWithAReason) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {R"({"frame":1,"pad":0})",                                   "one of \"connected\""},
      {R"({"frame":1,"pad":-1,"connected":true})",                 "gamepad number"},
      {R"({"frame":1,"pad":0,"button":"z","down":true})",          "unknown pad button \"z\""},
      {R"({"frame":1,"pad":0,"button":"a"})",                      "\"down\" is missing"},
      {R"({"frame":1,"pad":0,"axis":"leftx","value":1.5})",        "from -1 to 1"},
      {R"({"frame":1,"pad":0,"axis":"wheel","value":0})",          "unknown pad axis"},
      {R"({"frame":1,"pad":0,"connected":true,"key":"A"})",        "unknown field \"key\""},
      {R"({"frame":1,"pad":0,"connected":true,"axis":"leftx"})",   "one of \"connected\""},
  };
  // clang-format on
  for (const auto& [line, reason] : cases) {
    // A new error for each line, so a message left from an earlier case cannot satisfy this one.
    InputScriptError error;
    EXPECT_FALSE(InputScript::parse(line, error)) << line;
    // Only a part of the message is matched, so the wording around it may change. Naming no kind
    // of pad event and naming two at once are refused with the same reason.
    EXPECT_NE(error.message.find(reason), std::string::npos) << line << ": " << error.message;
  }
}

TEST(PadInput, ARecordingKeepsEachAxisOnceAFrame) {
  InputRecorder r;
  InputEvent axis;
  axis.kind = InputEventKind::PadAxis;
  axis.name = "leftx";
  // One event is reused for all the calls; only its name and value change, and the frame is passed
  // to add separately.
  const auto move = [&](long long frame, const char* name, double v) {
    axis.name = name;
    axis.value = v;
    r.add(frame, axis);
  };
  move(5, "leftx", 0.1);
  move(5, "lefty", 0.2);
  move(5, "leftx", 0.3); // the same frame: replaces the first
  move(6, "leftx", 0.4); // a new frame: kept
  ASSERT_EQ(r.events().size(), 3u);
  // The third move replaces the first in its place, although "lefty" came between them, so the
  // order is 0.3, 0.2, 0.4 and not 0.2, 0.3, 0.4. Axes are told apart by name, so "lefty" is left
  // alone.
  EXPECT_EQ(r.events()[0].value, 0.3);
  EXPECT_EQ(r.events()[1].value, 0.2);
  EXPECT_EQ(r.events()[2].value, 0.4);
}

} // namespace
} // namespace dr
