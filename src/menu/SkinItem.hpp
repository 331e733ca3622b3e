#pragma once
// SkinItem: one row of the skins tab. A skin is bought once with gems and then worn; one skin is
// worn at a time (Main::curSkin), and ownership is the profile's skin1Unlocked .. skin11Unlocked.
// The row's widget shows the skin's picture (a frame pick of "skins" on track 0), its state on a
// frozen "lock" track 1 (off: not affordable, on: affordable, owned), "select" / "deselect" on
// track 2 and the hover pulse "btnOver" on track 3. Wearing a skin swaps the preview's head.
//
// Hooks: start (takes the profile, picks the picture, marks the worn row).
// Operations by name, for the pointer: "Buy", "Select", "Over".
// Reads and writes Main::gems, curSkin and the owned flags; writes Upgrades::instance's gemsUI
// and heads; refreshes every row of Upgrades::instance's skins after a purchase.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/widgets/TrackEntry.hpp"

#include <cstdint>

namespace dr {
class SceneObject;
class Text;
class Widget;
} // namespace dr
class Main;

class SkinItem : public dr::Component {
public:
  static constexpr int kCount = 11;
  // Track times of the frozen "lock" track.
  static constexpr float kOffFrame = 0;              // not owned and too dear
  static constexpr float kOnFrame = 0.053333335f;    // not owned and affordable
  static constexpr float kOwnedFrame = 0.086666666f; // owned

  SkinItem();

  dr::Ref<dr::Widget> skMain;         // preset: "skins", "lock", "select", "deselect", "btnOver"
  dr::Ref<dr::Text> info;             // preset: the caption; nothing here writes it
  int32_t type = 1;                   // preset: the skin, 1..11
  bool isLocked = true;               // not owned; recomputed by every CheckPrice
  dr::Ref<dr::SceneObject> buyBtn;    // preset: shown while not owned
  dr::Ref<dr::SceneObject> selectBtn; // preset: shown once owned
  int32_t price = 0;                  // preset: gems
  dr::TrackEntryPtr lockTrack;        // the frozen "lock" entry, from the first CheckPrice
  dr::Ref<Main> main;                 // the profile

  void CheckPrice();
  void Buy();
  void Select();
  void Over();
  void Deselect();

  // The profile's owned flag of skin `type`, or null outside 1..11.
  static bool* OwnedFlag(Main& profile, int type);

protected:
  void start() override;

private:
  Main* profile();
  bool affordable();
  void setLockFrame(float t);
  void showWorn(bool worn);
};
