#pragma once
// SdlInput: turns SDL's mouse, keyboard and touch events into InputFeed calls, so that they reach
// dr::Input (and a recording) the way an input script's lines do. Mouse positions are SDL's
// window points; fingers arrive normalised to the window and are scaled to its points, and each
// finger is numbered from 0 (the lowest number free when it touches) whatever id SDL gives it. SDL's
// mouse events made from touches are ignored so that a tap is not counted twice. Keys go by
// their place on the keyboard, SDL's scancode names ("Left Shift", "W" for the key left of "E"
// whatever the layout types); dr::Input knows them in lower case ("left shift").
//
// Gamepads go through SDL's game-controller API: each pad SDL knows a mapping for is opened when
// it is plugged in (or found at the start) and numbered from 0 (the lowest number free); its
// buttons and axes reach the feed by the names of Pad.hpp, axes rounded to 1/1000 so that a
// recording replays exactly. A joystick SDL has no mapping for is ignored with one log line.
// The header keeps SDL to itself: the event is only named here.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

union SDL_Event;

namespace dr {

class Input;
class InputFeed;

class SdlInput {
public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Starts SDL's game-controller support (the pads plugged in already arrive as events); false
  // with a log line when it cannot, and the game plays without pads.
  bool startPads();
  // Closes the open pads (before SDL shuts down).
  void closePads();

  // Returns true when the event was an input event (and so is handled). The feed's screen must
  // hold the window's current sizes.
  bool handle(const SDL_Event& e, InputFeed& feed, Input& input);
  // SDL's name of a key code ("F11"; empty for an unknown key).
  static std::string keyName(int32_t keycode);
  // SDL's name of a scancode ("W", "Left Shift"; empty for an unknown one).
  static std::string scancodeName(int scancode);

private:
  struct Pads;
  bool handlePad(const SDL_Event& e, InputFeed& feed, Input& input);

  std::map<int64_t, long long> fingers_; // SDL's finger id -> the number fed
  std::unique_ptr<Pads> pads_;
  bool padsStarted_ = false;
};

} // namespace dr
