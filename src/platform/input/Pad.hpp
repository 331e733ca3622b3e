#pragma once
// A gamepad's buttons and axes, in the layout of the common console pad (A is the bottom face
// button), with the names input scripts use for them ("a", "start", "dpup", "leftx"). Sticks read
// from -1 to 1 (x right, y down, as pads report them); triggers from 0 to 1.
#include <array>
#include <optional>
#include <string_view>

namespace dr {

enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
};
inline constexpr int kPadButtonCount = 15;

enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kPadAxisCount = 6;

// clang-format off
inline constexpr std::array<std::string_view, kPadButtonCount> kPadButtonNames{
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
inline constexpr std::array<std::string_view, kPadAxisCount> kPadAxisNames{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// clang-format on

inline std::string_view padButtonName(PadButton b) { return kPadButtonNames[static_cast<size_t>(b)]; }
inline std::string_view padAxisName(PadAxis a) { return kPadAxisNames[static_cast<size_t>(a)]; }

// The button or axis a script name stands for (exact, lower case), if any.
inline std::optional<PadButton> padButtonNamed(std::string_view name) {
  for (size_t i = 0; i < kPadButtonNames.size(); ++i)
    if (kPadButtonNames[i] == name) return static_cast<PadButton>(i);
  return std::nullopt;
}
inline std::optional<PadAxis> padAxisNamed(std::string_view name) {
  for (size_t i = 0; i < kPadAxisNames.size(); ++i)
    if (kPadAxisNames[i] == name) return static_cast<PadAxis>(i);
  return std::nullopt;
}

} // namespace dr
