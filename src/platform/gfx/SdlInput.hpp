#pragma once
// SdlInput: turns SDL's mouse, keyboard and touch events into dr::Input. Positions are converted
// from window points to drawable pixels with the origin at the bottom-left, y up. Touch drives
// the primary pointer too (the first finger), and SDL's mouse events made from touches are
// ignored so that a tap is not counted twice. Key names are SDL's names in lower case ("a",
// "space", "escape", "left shift", "f11").
#include <SDL.h>

#include <glm/vec2.hpp>

#include <string>

namespace dr {

class Input;

class SdlInput {
public:
  // Phone mode on the desktop: the left mouse button plays the finger, so it also counts as one
  // touch while held.
  bool mouseIsTouch = false;

  // Returns true when the event was an input event (and so is handled).
  bool handle(const SDL_Event& e, Input& input, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  static std::string keyName(SDL_Keycode key);

private:
  SDL_FingerID primaryFinger_ = -1;
  int fingers_ = 0;
  bool mouseTouch_ = false;
};

} // namespace dr
