// SDL events into dr::Input: window points to drawable pixels with the origin at the bottom-left
// (HiDPI included), the right button, key names, touches as the primary pointer, and the mouse
// events SDL makes from touches ignored. No window is needed: events are built by hand.
#include "platform/gfx/SdlInput.hpp"
#include "platform/input/Input.hpp"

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
    SdlInput sdl;
    sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.x, c.y), in, c.window, c.drawable);
    in.beginFrame();
    EXPECT_TRUE(in.pointerDown());
    EXPECT_EQ(in.pointerPosition(), c.expected) << c.x << "," << c.y;
  }
}

TEST(SdlInputTest, rightButtonAndKeysByLowerCaseName) {
  Input in;
  SdlInput sdl;
  const glm::ivec2 size{640, 480};
  sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), in, size, size);
  sdl.handle(key(SDL_KEYDOWN, SDLK_s), in, size, size);
  sdl.handle(key(SDL_KEYDOWN, SDLK_SPACE), in, size, size);
  in.beginFrame();
  EXPECT_TRUE(in.right().down);
  EXPECT_FALSE(in.pointerHeld()); // the right button is not the primary pointer
  EXPECT_TRUE(in.keyDown("s"));
  EXPECT_TRUE(in.keyDown("space"));
  // A held key's auto-repeat is not a new press.
  sdl.handle(key(SDL_KEYDOWN, SDLK_s, true), in, size, size);
  in.beginFrame();
  EXPECT_FALSE(in.keyDown("s"));
  EXPECT_TRUE(in.keyHeld("s"));
  sdl.handle(key(SDL_KEYUP, SDLK_s), in, size, size);
  in.beginFrame();
  EXPECT_TRUE(in.keyUp("s"));
  EXPECT_EQ(SdlInput::keyName(SDLK_F11), "f11");
}

TEST(SdlInputTest, theFirstFingerIsThePointerAndTouchMadeMouseEventsAreIgnored) {
  Input in;
  SdlInput sdl;
  const glm::ivec2 size{1000, 500};
  sdl.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.2f), in, size, size);
  // SDL's copy of the same touch as a mouse press must not count twice or move the pointer.
  sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 900, 10, SDL_TOUCH_MOUSEID), in, size, size);
  sdl.handle(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), in, size, size); // a second finger
  in.beginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), glm::vec2(250, 400));
  EXPECT_EQ(in.touchCount(), 2);
  sdl.handle(finger(SDL_FINGERUP, 8, 0.9f, 0.9f), in, size, size); // not the primary: still held
  in.beginFrame();
  EXPECT_TRUE(in.pointerHeld());
  sdl.handle(finger(SDL_FINGERUP, 7, 0.3f, 0.2f), in, size, size);
  in.beginFrame();
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(SdlInputTest, inPhoneModeTheMouseCountsAsOneTouchWhileHeld) {
  Input in;
  SdlInput sdl;
  sdl.mouseIsTouch = true;
  const glm::ivec2 size{640, 480};
  sdl.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), in, size, size);
  EXPECT_EQ(in.touchCount(), 1);
  sdl.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10), in, size, size);
  EXPECT_EQ(in.touchCount(), 0);
}

} // namespace
} // namespace dr
