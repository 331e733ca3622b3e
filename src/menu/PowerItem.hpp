#pragma once
// PowerItem: one row of the powers tab, the power of one run upgrade. It shows the run upgrade's
// text at the row's power level (the same text the run's card shows) and a price in gems; buying
// adds a level. A capped power at its cap is owned: its price tag (which holds the buy button) is
// hidden. The widget's frozen "lock" animation (track 1) shows off, on (affordable) or owned;
// "btnOver" (track 3) is the hover and the purchase's confirmation.
//
// Hooks: awake (the operations), start (takes the profile, picks the power's picture).
// Operations by name, for the pointer: "Buy", "Over".
// Reads and writes Main::gems and Main::powers; writes Upgrades::gemsUI.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/widgets/TrackEntry.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace dr {
class PointerTarget;
class SceneObject;
class Text;
class Widget;
} // namespace dr
class Main;

class PowerItem : public dr::Component {
public:
  static constexpr int kCount = 25;
  static constexpr float kOff = 0; // the "lock" frames' track times
  static constexpr float kOn = 0.053333335f;
  static constexpr float kOwned = 0.086666666f;

  PowerItem();

  dr::Ref<dr::Widget> skMain;       // preset: "skins" (the pictures), "lock", "btnOver"
  dr::Ref<dr::Text> info;           // preset: the power's text
  dr::Ref<dr::SceneObject> priceGO; // preset: the price tag with the buy button
  dr::Ref<dr::PointerTarget> buy;   // preset: the buy button's pointer target
  dr::Ref<dr::Text> buyLabel;       // preset: the buy button's label ("BUY" or why not)
  int type = 1;                     // preset: the run upgrade, 1 to 25
  int32_t price = 0;                // preset: gems per level
  dr::TrackEntryPtr lockTrack;      // the frozen "lock" entry, from the first price check
  dr::Ref<Main> main;               // the profile

  void CheckPrice();
  void Buy();
  void Over();

  // The level at which power `type` becomes owned, 0 for none.
  static int Cap(int type);
  // The power's level on the profile (0 when the array is short).
  static int32_t Level(const Main& profile, int type);
  // True when the power is capped and at or past its cap.
  static bool Owned(const Main& profile, int type);

protected:
  void start() override;

private:
  void take();
  void frame(float time);
};
