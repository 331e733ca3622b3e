#pragma once
// InputFeed: device events as a person makes them, in window pixels (top-left origin), into the
// world's dr::Input (drawable pixels, bottom-left origin). The desktop front end feeds SDL's events
// through it and an input script feeds its lines, so both reach the game the same way; whatever
// is fed is also handed to `onEvent`, which is how a session is recorded.
//
// The first finger down is the primary pointer until it lifts; touchCount counts the fingers
// (and, in phone mode, the left mouse button while it is held). A focus loss lets go of the pads'
// buttons and centres their axes too.
#include "platform/input/InputEvent.hpp"
#include "platform/input/Pad.hpp"
#include "platform/input/ScreenSpace.hpp"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace dr {

class Input;

class InputFeed {
public:
  ScreenSpace screen;
  // Phone mode on the desktop: the left mouse button plays the finger, so it also counts as one
  // touch while held.
  bool mouseIsTouch = false;
  // Sees every event fed, after it took effect (its frame is left 0 for the listener to fill).
  std::function<void(const InputEvent&)> onEvent;

  // Feeds a pointer, button, key, touch or focus event (a focus loss lets go of everything held;
  // what the game does about the focus is the caller's). A press is not a device event (see
  // Pressables).
  void apply(const InputEvent& event, Input& input);

  void pointer(Input& input, glm::dvec2 at);
  void button(Input& input, MouseButton button, bool down);
  // `name` is SDL's key name in any case ("Escape", "left shift").
  void key(Input& input, std::string_view name, bool down);
  // A finger touches (down true), lifts (down false) or moves (no down) at `at`.
  void touch(Input& input, long long id, std::optional<glm::dvec2> at, std::optional<bool> down);
  // Gamepad `pad` is plugged in or unplugged; its buttons and axes count only while it is in
  // (events of a pad that is not are dropped). An axis value is clamped to -1..1.
  void pad(Input& input, long long pad, bool connected);
  void padButton(Input& input, long long pad, PadButton button, bool down);
  void padAxis(Input& input, long long pad, PadAxis axis, double value);
  // Lets go of every held button, key and finger (the window lost focus), each as its own event.
  void releaseAll(Input& input);

  // Where the mouse is, window pixels.
  glm::dvec2 pointerAt() const { return pointer_; }

private:
  void touchCount(Input& input) const;

  glm::dvec2 pointer_{0, 0};
  bool left_ = false, right_ = false;
  std::map<std::string, std::string> keys_; // held keys: Input's name -> the name fed
  std::map<long long, glm::dvec2> fingers_; // fingers down and where they are
  std::optional<long long> primary_;        // the finger that drives the pointer
  struct PadHeld {
    std::set<PadButton> buttons;
    std::map<PadAxis, double> axes; // axes away from 0
  };
  std::map<long long, PadHeld> pads_; // pads plugged in
};

} // namespace dr
