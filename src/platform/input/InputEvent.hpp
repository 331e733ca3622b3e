#pragma once
// InputEvent: one line of an input script (see InputScript): what a person did at one frame,
// in window pixels. The same record goes from a script to the InputFeed and from the feed to
// the recorder.
#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace dr {

enum class InputEventKind {
  Pointer,   // the mouse moves to `at`
  Button,    // a mouse button (`button`) goes down or up at the pointer
  Key,       // a key (`name`, SDL's key name) goes down or up
  Touch,     // finger `touch` touches, moves to or lifts at `at`
  Press,     // the UI element named `name` is clicked at its centre
  Focus,     // the window gains (`down` true) or loses (`down` false) the keyboard focus
  Pad,       // gamepad `pad` is plugged in (`down` true) or unplugged (`down` false)
  PadButton, // a button (`name`: "a", "start", "dpup", ...) of gamepad `pad` goes down or up
  PadAxis,   // an axis (`name`: "leftx", "lefty", "lefttrigger", ...) of gamepad `pad` moves to `value`
};

enum class MouseButton { Left, Right };

struct InputEvent {
  long long frame = 0; // frame of the run it belongs to, from 0
  InputEventKind kind = InputEventKind::Pointer;
  std::optional<glm::dvec2> at; // Pointer, Touch: window pixels, origin top-left
  MouseButton button = MouseButton::Left;
  std::string name;         // Key: SDL's key name ("Escape", "Left Shift"); Press: object name;
                            // PadButton, PadAxis: the button's or axis's name (see Pad.hpp)
  long long touch = 0;      // Touch: the finger's id, >= 0
  long long pad = 0;        // Pad, PadButton, PadAxis: the gamepad's number, >= 0
  double value = 0;         // PadAxis: -1..1 (sticks; y down), 0..1 (triggers)
  std::optional<bool> down; // Button, Key, Focus, Pad, PadButton: required; Touch: absent for a move

  bool operator==(const InputEvent&) const = default;
};

} // namespace dr
