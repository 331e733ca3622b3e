// SDL events into dr::Input through the input feed: window points to drawable pixels with the
// origin at the bottom-left (HiDPI included), the right button, key names, touches as the primary
// pointer, and the mouse events SDL makes from touches ignored. No window is needed: events are
// built by hand. Also: every key name SDL gives is one an input script accepts, what the feed
// records from SDL replays to the same input, and gamepads plugged in and out.
#include "platform/gfx/SdlInput.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/input/InputPlayer.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/KeyNames.hpp"
#include "support/TestSupport.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

namespace dr {
namespace {

SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

InputFeed feedFor(glm::ivec2 window, glm::ivec2 drawable) {
  InputFeed f;
  f.screen = {window, drawable};
  return f;
}

TEST(SdlInputTest, pointerPositionsAreDrawablePixelsFromTheBottomLeft) {
  struct Case {
    glm::ivec2 window, drawable;
    int x, y;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {{800, 600}, {800, 600}, 0, 0, {0, 600}},         // the top-left corner
      {{800, 600}, {800, 600}, 100, 500, {100, 100}},   // y flips
      {{800, 600}, {1600, 1200}, 100, 500, {200, 200}}, // HiDPI: twice the pixels
  };
  for (const Case& c : cases) {
    Input in;
    InputFeed feed = feedFor(c.window, c.drawable);
    SdlInput sdl;
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y), feed, in);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), c.expected) << c.x << "," << c.y;
  }
}

TEST(SdlInputTest, rightButtonAndKeysByLowerCaseName) {
  Input in;
  InputFeed feed = feedFor({640, 480}, {640, 480});
  SdlInput sdl;
  sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), feed, in);
  sdl.handle(key(SDL_KEYDOWN, SDLK_s), feed, in);
  sdl.handle(key(SDL_KEYDOWN, SDLK_SPACE), feed, in);
  sdl.handle(key(SDL_KEYDOWN, SDLK_LSHIFT), feed, in);
  in.beginFrame();
  EXPECT_TRUE(in.right().down);
  EXPECT_FALSE(in.pointerHeld()); // the right button is not the primary pointer
  EXPECT_TRUE(in.keyDown("s"));
  EXPECT_TRUE(in.keyDown("space"));
  EXPECT_TRUE(in.keyDown("left shift"));
  // A held key's auto-repeat is not a new press.
  sdl.handle(key(SDL_KEYDOWN, SDLK_s, true), feed, in);
  in.beginFrame();
  EXPECT_FALSE(in.keyDown("s"));
  EXPECT_TRUE(in.keyHeld("s"));
  sdl.handle(key(SDL_KEYUP, SDLK_s), feed, in);
  in.beginFrame();
  EXPECT_TRUE(in.keyUp("s"));
  EXPECT_EQ(SdlInput::keyName(SDLK_F11), "F11");
}

TEST(SdlInputTest, theFirstFingerIsThePointerAndTouchMadeMouseEventsAreIgnored) {
  Input in;
  InputFeed feed = feedFor({1000, 500}, {1000, 500});
  SdlInput sdl;
  sdl.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.2f), feed, in);
  // SDL's copy of the same touch as a mouse press must not count twice or move the pointer.
  sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 900, 10, SDL_TOUCH_MOUSEID), feed, in);
  sdl.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), feed, in); // a second finger
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(250, 400));
  EXPECT_EQ(in.touchCount(), 2);
  sdl.handle(finger(SDL_FINGERUP, 8, 0.9f, 0.9f), feed, in); // not the primary: still held
  in.beginFrame();
  EXPECT_TRUE(in.pointerHeld());
  sdl.handle(finger(SDL_FINGERUP, 7, 0.3f, 0.2f), feed, in);
  in.beginFrame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(SdlInputTest, inPhoneModeTheMouseCountsAsOneTouchWhileHeld) {
  Input in;
  InputFeed feed = feedFor({640, 480}, {640, 480});
  feed.mouseIsTouch = true;
  SdlInput sdl;
  sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), feed, in);
  EXPECT_EQ(in.touchCount(), 1);
  sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10), feed, in);
  EXPECT_EQ(in.touchCount(), 0);
}

// Scripts are checked without SDL against a table of its names; the table must know every name
// SDL gives a key, or a recorded session could not be replayed.
TEST(SdlInputTest, everyKeyNameSdlGivesIsAcceptedByScripts) {
  int checked = 0;
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    const auto scancode = static_cast<SDL_Scancode>(sc);
    for (const char* name : {SDL_GetScancodeName(scancode), SDL_GetKeyName(SDL_GetKeyFromScancode(scancode))}) {
      if (!name || !*name) continue;
      EXPECT_TRUE(KeyNames::isKey(name)) << "\"" << name << "\"";
      ++checked;
    }
  }
  EXPECT_GT(checked, 200);
}

// What the feed records from SDL's events, written as a script and played into a fresh input,
// leaves that input as the live one was, frame by frame.
TEST(SdlInputTest, aRecordedSessionReplaysToTheSameInput) {
  const std::vector<std::vector<SDL_Event>> frames = {
      {motion(100, 100), motion(120, 110), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 125, 112)},
      {motion(300, 200), key(SDL_KEYDOWN, SDLK_ESCAPE)},
      {mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 301, 199), key(SDL_KEYUP, SDLK_ESCAPE)},
      {finger(SDL_FINGERDOWN, 1234567, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1)},
      {finger(SDL_FINGERMOTION, 1234567, 0.6f, 0.4f)},
      {finger(SDL_FINGERUP, 1234567, 0.6f, 0.4f)},
  };
  struct Seen {
    bool down, held, up, right, escape;
    glm::vec2 at;
    int touches;
    bool operator==(const Seen&) const = default;
  };
  auto seen = [](const Input& in) {
    return Seen{in.pointerDown(),     in.pointerHeld(),     in.pointerUp(), in.right().held,
                in.keyHeld("escape"), in.pointerPosition(), in.touchCount()};
  };

  Input live;
  InputFeed feed = feedFor({800, 600}, {1600, 1200});
  InputRecorder recorder;
  long long frame = 0;
  feed.onEvent = [&](const InputEvent& e) { recorder.add(frame, e); };
  SdlInput sdl;
  std::vector<Seen> liveFrames;
  for (; frame < static_cast<long long>(frames.size()); ++frame) {
    for (const SDL_Event& e : frames[static_cast<size_t>(frame)]) sdl.handle(e, feed, live);
    live.beginFrame();
    liveFrames.push_back(seen(live));
  }

  std::string text;
  for (const InputEvent& e : recorder.events()) text += InputScript::line(e) + "\n";
  InputScriptError error;
  auto events = InputScript::parse(text, error);
  ASSERT_TRUE(events) << error.line << ": " << error.message << "\n" << text;
  InputPlayer player(std::move(*events));
  Input replayed;
  InputFeed replayFeed = feedFor({800, 600}, {1600, 1200});
  for (long long f = 0; f < static_cast<long long>(frames.size()); ++f) {
    player.play(f, [&](const InputEvent& e) { replayFeed.apply(e, replayed); });
    replayed.beginFrame();
    EXPECT_TRUE(seen(replayed) == liveFrames[static_cast<size_t>(f)]) << "frame " << f << "\n" << text;
  }
  EXPECT_NE(text.find("\"touch\":0"), std::string::npos) << "SDL's finger ids are numbered from 0\n" << text;
}

// ---- Gamepads ------------------------------------------------------------------------------------
// SDL's virtual joysticks stand in for pads: one of the game-controller type has SDL's standard
// mapping, a plain one has none.

struct SdlPads : ::testing::Test {
  Input in;
  InputFeed feed = feedFor({640, 480}, {640, 480});
  SdlInput sdl;
  InputRecorder recorder;
  long long frame = 0;
  void SetUp() override {
    ASSERT_TRUE(sdl.startPads());
    feed.onEvent = [this](const InputEvent& e) { recorder.add(frame, e); };
  }
  void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) sdl.handle(e, feed, in);
    in.beginFrame();
    ++frame;
  }
};

TEST_F(SdlPads, APadPluggedInPlaysAndUnpluggingItIsSeen) {
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                               SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  ASSERT_EQ(in.padCount(), 1);
  EXPECT_TRUE(in.padAdded());
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
  SDL_JoystickUpdate();
  pump();
  pump(); // the controller's events follow the joystick's
  EXPECT_TRUE(in.padButton(PadButton::Start).held);
  EXPECT_NEAR(in.padAxis(PadAxis::LeftX), 0.5f, 0.001f);
  SDL_JoystickDetachVirtual(device);
  pump();
  EXPECT_EQ(in.padCount(), 0);
  EXPECT_TRUE(in.padRemoved());
  EXPECT_FALSE(in.padButton(PadButton::Start).held);

  // What the feed recorded reads back as a script with the same pad lines.
  std::string text;
  for (const InputEvent& e : recorder.events()) text += InputScript::line(e) + "\n";
  EXPECT_NE(text.find(R"("pad":0,"connected":true)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("pad":0,"button":"start","down":true)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("pad":0,"axis":"leftx","value":0.5})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("pad":0,"connected":false)"), std::string::npos) << text;
  InputScriptError error;
  EXPECT_TRUE(InputScript::parse(text, error)) << error.message << "\n" << text;
}

TEST_F(SdlPads, AJoystickWithoutAMappingIsIgnoredWithOneLogLine) {
  test::LogCatcher log;
  const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 3, 0);
  ASSERT_GE(device, 0) << SDL_GetError();
  pump();
  pump();
  EXPECT_EQ(in.padCount(), 0);
  EXPECT_EQ(log.count("ignored"), 1);
  SDL_JoystickDetachVirtual(device);
  pump();
}

} // namespace
} // namespace dr
