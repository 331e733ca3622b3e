#pragma once
// Options: the options panel. It switches sound effects and music on or off and picks one of the
// three render-quality levels; in a level (`type` 2) it is also the pause panel: game time is
// frozen exactly while it is open, and its give-up button ends the run as a death. The panel's
// widget shows each control's state on its own track (0 opening, 1 quality, 2 music, 3 sound,
// 4 the give-up button, frozen).
//
// Its "MORE" button opens the player's other settings (MoreOptions) over the window; Escape then
// closes that window first, and closing the panel closes it too.
//
// Hooks: awake (becomes `instance`), start (links the run and the profile, applies the stored
// settings and the player's settings file, hides the panel, listens to the window's focus),
// update (Escape, the Pause key and the gamepad's Start open and close the pause panel, unless the
// controls panel over it is open; a gamepad unplugged pauses; the close completes on the frame
// after the close button), onDestroy.
// Reads and writes Main (isSound, isMusic, curQuality) and the world's time scale; writes the
// mixer's "SoundVolume" and "MusicVolume" and the render settings' quality. Saves the profile
// when a changed panel closes.
// Operations by name, for the buttons: "OptionsBtnClick", "CloseBtnClick", "MenuBtnClick",
// "SoundBtnClick", "MusicBtnClick", "LowBtnClick", "NormalBtnClick", "HighBtnClick", and
// "CloseOptions". Called by: Main::OnHideGame (Pause), the window's focus (Pause).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/WorldLocal.hpp"

#include <string>
#include <vector>

namespace dr {
class SceneObject;
class StateHasher;
class Text;
class Widget;
} // namespace dr
class GM;
class Main;
class MoreOptions;

class Upgrades;

class Options : public dr::Component {
public:
  static constexpr float kOnVolume = 0;                 // dB of a switched-on group
  static constexpr float kOffVolume = -80;              // dB of a switched-off group
  static constexpr float kMenuBtnHidden = 0.053333335f; // track-4 time of the give-up plate when hidden
  static constexpr int kMenu = 1, kLevel = 2;           // values of `type`

  Options();

  // The panel of the current scene (a menu's or a level's), null when the scene has none.
  static dr::WorldInstance<Options> instance;

  dr::Ref<dr::Widget> mainSK;                        // preset: the panel's graphic
  dr::Ref<dr::SceneObject> backGO;                   // preset: the backdrop shown while open
  dr::Ref<dr::Text> musicOn, soundOn;                // preset: "On" or "Off"
  std::vector<dr::Ref<dr::SceneObject>> hideObjects; // preset: UI hidden while the panel is open
  // The menu screen controller, set by the menu scene; opening the panel calls its "ShowDefault"
  // operation (closes its open tab). None in a level.
  dr::Ref<Upgrades> upgrades;
  dr::Ref<dr::SceneObject> menuBtn; // preset: the give-up button, shown only when `type` is 2
  int type = kMenu;                 // 1 in the menu scene, 2 in a level
  dr::Ref<MoreOptions> more;        // preset: the window of the other settings

  void OptionsBtnClick();
  void CloseBtnClick();
  void CloseOptions();
  void MenuBtnClick();
  void SoundBtnClick();
  void MusicBtnClick();
  void LowBtnClick() { ChooseQuality(1); }
  void NormalBtnClick() { ChooseQuality(2); }
  void HighBtnClick() { ChooseQuality(3); }

  // Opens the pause panel without a click, when the player looks away (focus loss, the app
  // hidden). Only in a level with a live run; an open panel stays as it is.
  void Pause();
  // This panel freezes game time while it is open: a level whose run is not over.
  bool CanPause() const;

  bool isOpen() const { return open_; }
  // Escape belongs to the panel this frame: it is open, or Escape has just closed it. A screen
  // whose Escape goes back asks this first, so one press does not do both.
  bool HoldsEscape() const;
  // The panel holds game time at 0 and will give back `heldTimeScale()` when it closes.
  bool holdsTime() const { return holding_; }
  float heldTimeScale() const { return heldScale_; }

  void hashState(dr::StateHasher& hasher) const override;

protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

private:
  dr::Ref<Main> main;
  dr::Ref<GM> gm;
  bool open_ = false;
  bool holding_ = false;       // game time is frozen by this panel
  float heldScale_ = 1;        // the time scale when the panel opened
  long long closeFrame_ = -1;  // the frame CloseBtnClick ran in; CloseOptions follows after it
  long long escapeFrame_ = -1; // the frame Escape last opened or closed the panel
  bool changed_ = false;       // a setting changed since the panel opened (saved at the close)

  void Open(bool click);
  void ApplySound();
  void ApplyMusic();
  void ApplyQuality();
  void ChooseQuality(int level);
  void PlayClick();
  void holdTime();
  void releaseTime();
};
