#pragma once
// MoreOptions: the options panel's second window, the player's settings beyond sound, music and
// quality, on three pages chosen by tabs: GAME (screen shake, damage numbers, colour-safe
// palette, analytics), VIDEO (UI scale, fullscreen, vsync, frame cap) and AUDIO (master
// volume). Percentages step with -/+ buttons, the others switch on a click.
//
// It lives on its window, so its hooks run only while the window is shown.
// Hooks: start (shows the values), update (while open: keeps every value's text and switch in step with the settings,
// which F11 may change under it). Reads and writes the app's settings (SettingsEffects::Store);
// applies the UI scale and master volume at once (SettingsEffects::Apply). Saves the settings
// once when it closes, if they changed.
// Operations by name, for the buttons: "MoreBtnClick" (opens it over the options window),
// "MoreCloseBtnClick", "GameTabClick", "VideoTabClick", "AudioTabClick", "KeysTabClick", "ShakeDownClick",
// "ShakeUpClick", "DamageNumbersClick", "ColourSafeClick", "AnalyticsClick", "UiScaleDownClick",
// "UiScaleUpClick", "FullscreenClick", "VsyncClick", "FrameCapDownClick", "FrameCapUpClick",
// "MasterVolumeDownClick", "MasterVolumeUpClick". Called by: Options (Close, when the options
// panel closes under it).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace dr {
class Image;
class SceneObject;
class Selectable;
class TabGroup;
class Text;
} // namespace dr

class MoreOptions : public dr::Component {
public:
  static constexpr int32_t kShakeStep = 10;  // % per click
  static constexpr int32_t kUiScaleStep = 5; // % per click
  static constexpr int32_t kVolumeStep = 10; // % per click
  // The frame caps the steppers walk through, frames per second; 0 leaves the rate to the game.
  static constexpr std::array<int32_t, 8> kFrameCaps{0, 30, 60, 90, 120, 144, 165, 240};
  enum Page { Game, Video, Audio, Keys, PageCount };

  // A stepped value on a page: its text and the bar that shows it.
  struct Gauge {
    dr::Ref<dr::Text> value;
    dr::Ref<dr::Image> fill;
  };
  // A switch: its button's selected look shows "on", its text says it.
  struct Switch {
    dr::Ref<dr::Selectable> look;
    dr::Ref<dr::Text> state;
  };

  MoreOptions();

  dr::Ref<dr::SceneObject> window;                                // preset: the window, hidden while closed
  dr::Ref<dr::SceneObject> optionsWindow;                         // preset: the options window it covers
  std::array<dr::Ref<dr::SceneObject>, PageCount> pages;          // preset: one group per tab
  dr::Ref<dr::TabGroup> tabs;                                     // preset: the page tabs, in Page order
  Gauge shake, uiScale, masterVolume, frameCap;                   // presets
  Switch damageNumbers, colourSafe, analytics, fullscreen, vsync; // presets

  void MoreBtnClick();
  void MoreCloseBtnClick() { Close(); }
  // Closes the window and saves what changed; nothing when it is closed.
  void Close();
  void ShowPage(int page);

  bool isOpen() const { return open_; }
  int page() const { return page_; }
  // The frame cap one step above (+1) or below (-1) `cap` in kFrameCaps.
  static int32_t StepFrameCap(int32_t cap, int direction);
  // A value's text: "80 %"; a frame cap's: "AUTO" or "144 FPS".
  static std::string Percent(int32_t v);
  static std::string FrameCapText(int32_t cap);

protected:
  void start() override;
  void update() override;

private:
  bool open_ = false;
  int page_ = Game;

  void Step(int32_t& field, int32_t by, int32_t lo, int32_t hi);
  void Toggle(bool& field);
  void Changed();
  void Refresh();
  void PlayClick();
};
