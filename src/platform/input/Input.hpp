#pragma once
// The frame's input: the primary pointer (the first touch or the left mouse button), the right
// mouse button, keys by name, the gamepads, the key bindings, the menu commands given this frame
// and the screen size. The front end (or a test, or the bot) injects
// raw events at any time; beginFrame() turns them into this frame's edges. Pointer positions are
// in pixels with the origin at the bottom-left corner, y up.
#include "platform/input/Bindings.hpp"
#include "platform/input/NavCommand.hpp"
#include "platform/input/Pad.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace dr {

struct ButtonState {
  bool down = false; // went down this frame
  bool held = false;
  bool up = false; // went up this frame
};

class Input {
public:
  // Injection.
  void pointerPress(glm::vec2 pos);
  void pointerRelease(glm::vec2 pos);
  void pointerMove(glm::vec2 pos);
  void rightPress();
  void rightRelease();
  void keyPress(std::string_view name);
  void keyRelease(std::string_view name);
  void setTouchCount(int n) { touchCount_ = n; }
  void setScreenSize(int width, int height) { screen_ = {width, height}; }
  // Drops every held button and key (focus lost).
  void releaseAll();
  // Gamepads by number (from 0). Unplugging one lets go of its buttons and centres its axes.
  void padConnect(int pad, bool connected);
  void padPress(int pad, PadButton b);
  void padRelease(int pad, PadButton b);
  void padMove(int pad, PadAxis a, float value); // clamped to -1..1

  // Called once per frame by the world before any frame tick.
  void beginFrame();

  // Reading.
  const ButtonState& pointer() const { return pointer_; }
  bool pointerDown() const { return pointer_.down; }
  bool pointerHeld() const { return pointer_.held; }
  bool pointerUp() const { return pointer_.up; }
  glm::vec2 pointerPosition() const { return pointerPos_; }
  const ButtonState& right() const { return right_; }
  bool keyDown(std::string_view name) const; // went down this frame (case-insensitive)
  bool keyHeld(std::string_view name) const;
  bool keyUp(std::string_view name) const;
  int touchCount() const { return touchCount_; }
  glm::ivec2 screenSize() const { return screen_; }
  // Keys that went down this frame, by Input's (lower-case) names, sorted.
  std::vector<std::string> keysPressed() const;

  // Gamepads: how many are plugged in, whether one was unplugged or plugged in since the last
  // frame, a button on any pad, and an axis as the pad that pushes it furthest reads it.
  int padCount() const;
  bool padRemoved() const { return padRemoved_; }
  bool padAdded() const { return padAdded_; }
  const ButtonState& padButton(PadButton b) const { return padButtons_[static_cast<size_t>(b)]; }
  float padAxis(PadAxis a) const;
  // The left stick with y up (screen axes): x right, y up, each -1..1.
  glm::vec2 padStick() const { return {padAxis(PadAxis::LeftX), -padAxis(PadAxis::LeftY)}; }

  // Menu commands given this frame, in a fixed order: the keys bound to moving (arrows and WASD by
  // default), Tab (Shift+Tab: previous), Return and the pause keys (back), the pad's D-pad and
  // stick flicks, A (confirm), B (back) and the shoulder buttons (previous, next).
  const std::vector<NavCommand>& menuNav() const { return nav_; }
  // The same, only those the gamepads gave (for readers that take the keys themselves).
  const std::vector<NavCommand>& padNav() const { return padNav_; }
  bool navPressed(NavCommand c) const;

  // The key bindings of a run (this world's).
  Bindings& bindings() { return bindings_; }
  const Bindings& bindings() const { return bindings_; }

  static std::string normalizeKey(std::string_view name);

private:
  struct Button {
    bool raw = false;
    bool pressedSince = false;  // a press arrived since the last frame
    bool releasedSince = false; // a release arrived since the last frame
  };
  struct Pad {
    bool connected = false;
    std::array<Button, kPadButtonCount> raw{};
    std::array<ButtonState, kPadButtonCount> state{};
    std::array<float, kPadAxisCount> axes{};      // as last moved
    std::array<float, kPadAxisCount> axesFrame{}; // as this frame reads them
    glm::ivec2 flick{0, 0};                       // the left stick's flick held (-1, 0, 1 per axis)
  };
  static void edge(Button& b, ButtonState& s);
  void padFrame();
  void navFrame();

  Button pointerRaw_, rightRaw_;
  ButtonState pointer_, right_;
  glm::vec2 pointerPos_{0, 0};
  glm::ivec2 screen_{1920, 1080};
  int touchCount_ = 0;
  std::unordered_set<std::string> keysHeld_, keysPressedSince_, keysReleasedSince_;
  std::unordered_set<std::string> keysDown_, keysUp_, keysHeldFrame_;
  std::map<int, Pad> pads_;
  std::array<ButtonState, kPadButtonCount> padButtons_{};
  bool padRemovedSince_ = false, padAddedSince_ = false;
  bool padRemoved_ = false, padAdded_ = false;
  std::vector<NavCommand> nav_;
  std::vector<NavCommand> padNav_; // the part of nav_ the pads gave
  Bindings bindings_;
};

} // namespace dr
