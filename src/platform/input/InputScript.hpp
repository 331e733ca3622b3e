#pragma once
// InputScript: the input file format, one JSON object per line, frames counted from 0 of the run:
//   {"frame": 60, "pointer": [640, 360]}             the mouse moves (window pixels, top-left origin)
//   {"frame": 61, "button": "left", "down": true}     "left" or "right", at the pointer
//   {"frame": 90, "key": "Escape", "down": true}      SDL's key names, any case
//   {"frame": 100, "touch": 0, "at": [200, 500], "down": true}   a finger touches; "down": false
//                                                     lifts it ("at" optional), no "down" moves it
//   {"frame": 120, "press": "NAME"}                  click the centre of the UI element NAME
//   {"frame": 130, "focus": false}                    the window loses the focus (true: gets it back)
//   {"frame": 140, "pad": 0, "connected": true}       gamepad 0 is plugged in (false: unplugged)
//   {"frame": 141, "pad": 0, "button": "a", "down": true}  a pad button (see Pad.hpp for the names)
//   {"frame": 142, "pad": 0, "axis": "leftx", "value": 0.8}  a pad axis, -1..1 (sticks: y down)
// A pad's buttons and axes count only while it is plugged in.
// Blank lines are skipped. Frames never go back. Anything else (bad JSON, a missing or unknown
// field, a wrong type, an unknown key or button) refuses the whole file with its line number.
#include "platform/input/InputEvent.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dr {

struct InputScriptError {
  int line = 0; // 1-based line of the file; 0 when the file itself cannot be read
  std::string message;
};

class InputScript {
public:
  // The events of a script's text, or the first fault.
  static std::optional<std::vector<InputEvent>> parse(std::string_view text, InputScriptError& error);
  // The events of a script file, or the first fault (line 0: the file cannot be read).
  static std::optional<std::vector<InputEvent>> load(const std::filesystem::path& path, InputScriptError& error);

  // One event as a line of the format (no line break); parse() reads it back to the same event.
  static std::string line(const InputEvent& event);
  // Writes the events, one line each; false with a reason when the file cannot be written.
  static bool save(const std::filesystem::path& path, const std::vector<InputEvent>& events, std::string& error);
};

} // namespace dr
