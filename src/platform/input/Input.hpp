#pragma once
// The frame's input: the primary pointer (the first touch or the left mouse button), the right
// mouse button, keys by name and the screen size. The front end (or a test, or the bot) injects
// raw events at any time; beginFrame() turns them into this frame's edges. Pointer positions are
// in pixels with the origin at the bottom-left corner, y up.
#include <glm/vec2.hpp>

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

  static std::string normalizeKey(std::string_view name);

private:
  struct Button {
    bool raw = false;
    bool pressedSince = false;  // a press arrived since the last frame
    bool releasedSince = false; // a release arrived since the last frame
  };
  static void edge(Button& b, ButtonState& s);

  Button pointerRaw_, rightRaw_;
  ButtonState pointer_, right_;
  glm::vec2 pointerPos_{0, 0};
  glm::ivec2 screen_{1920, 1080};
  int touchCount_ = 0;
  std::unordered_set<std::string> keysHeld_, keysPressedSince_, keysReleasedSince_;
  std::unordered_set<std::string> keysDown_, keysUp_, keysHeldFrame_;
};

} // namespace dr
