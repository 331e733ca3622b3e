#pragma once
// Settings: the player's choices about the app itself (not the profile): how the screen shakes,
// what the HUD shows and how large, the palette, the master volume, the window and its pacing,
// whether usage is reported, and the key bindings. Kept in "settings.json" (SettingsStore).
//
// Every number states its unit and range; clamp() brings any value into its range.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dr {

struct Settings {
  static constexpr int32_t kShakeMin = 0, kShakeMax = 100;
  static constexpr int32_t kUiScaleMin = 75, kUiScaleMax = 150;
  static constexpr int32_t kVolumeMin = 0, kVolumeMax = 100;
  static constexpr int32_t kFrameCapMin = 30, kFrameCapMax = 240; // or 0, no cap of the player's own

  int32_t screenShake = 100;  // % of the game's shake strength, 0..100
  bool damageNumbers = true;  // hits show their damage over the enemy
  int32_t uiScale = 100;      // % of the screen UI's size, 75..150
  bool colourSafe = false;    // hit flash, low-health pulse and health bars in a red-green safe palette
  int32_t masterVolume = 100; // % of the whole mix's loudness, 0..100
  bool fullscreen = false;    // desktop-sized fullscreen instead of a window
  bool vsync = true;          // frames paced by the display
  int32_t frameCap = 0;       // frames per second at most, 30..240; 0 leaves the game's own rate
  bool analytics = true;      // usage events are recorded
  // Action name -> key names, kept as given; empty means the default bindings.
  std::map<std::string, std::vector<std::string>> bindings;

  // Visits the stored scalar fields in file order with f(name, field&) (Self is Settings or
  // const Settings); the bindings are stored after them.
  template <class Self, class F> static void visit(Self& s, F&& f) {
    f("screenShake", s.screenShake);
    f("damageNumbers", s.damageNumbers);
    f("uiScale", s.uiScale);
    f("colourSafe", s.colourSafe);
    f("masterVolume", s.masterVolume);
    f("fullscreen", s.fullscreen);
    f("vsync", s.vsync);
    f("frameCap", s.frameCap);
    f("analytics", s.analytics);
  }

  // The range of an integer field by name; false for a name that is not one.
  static bool range(const std::string& name, int32_t& lo, int32_t& hi);
  // `v` brought into the range of the integer field `name` (a frame cap between 1 and 29 is 30).
  static int32_t clampField(const std::string& name, int64_t v);
  // Every integer field within its range; returns the names of those that were not.
  std::vector<std::string> clamp();

  bool operator==(const Settings&) const = default;
};

} // namespace dr
