#pragma once
// SdlInput: turns SDL's mouse, keyboard and touch events into InputFeed calls, so that they reach
// dr::Input (and a recording) the way an input script's lines do. Mouse positions are SDL's
// window points; fingers arrive normalised to the window and are scaled to its points, and each
// finger is numbered from 0 (the lowest number free when it touches) whatever id SDL gives it. SDL's
// mouse events made from touches are ignored so that a tap is not counted twice. Keys go by
// SDL's names ("Left Shift"); dr::Input knows them in lower case ("left shift").
// The header keeps SDL to itself: the event is only named here.
#include <cstdint>
#include <map>
#include <string>

union SDL_Event;

namespace dr {

class Input;
class InputFeed;

class SdlInput {
public:
  // Returns true when the event was an input event (and so is handled). The feed's screen must
  // hold the window's current sizes.
  bool handle(const SDL_Event& e, InputFeed& feed, Input& input);
  // SDL's name of a key code ("F11"; empty for an unknown key).
  static std::string keyName(int32_t keycode);

private:
  std::map<int64_t, long long> fingers_; // SDL's finger id -> the number fed
};

} // namespace dr
