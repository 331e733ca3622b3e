#pragma once
// PerkBtn: the perks tab's buy button. One click raises the selected perk by one level for one
// skill point. Its widget's frozen "state" animation (track 0) shows the on frame while a purchase
// is possible and the off frame otherwise; "over" (track 1) is its hover and its confirmation.
// While no purchase is possible the button is also not interactable (the disabled look) and its
// reason line says why.
//
// Hooks: awake (the operations), start (takes the profile and the screen, freezes "state").
// Operations by name, for the pointer: "Click", "Over".
// Reads and writes Main::skillPoints and the perk level fields; writes Upgrades::perkInfo.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/widgets/TrackEntry.hpp"

namespace dr {
class PointerTarget;
class Text;
class Widget;
} // namespace dr
class Main;
class Upgrades;

class PerkBtn : public dr::Component {
public:
  static constexpr float kOff = 0; // the "state" frames' track times
  static constexpr float kOn = 0.053333335f;

  PerkBtn();

  dr::Ref<dr::Widget> mainSK;        // preset: "state" (off, on), "over"
  dr::Ref<dr::PointerTarget> target; // preset: the button's pointer target
  dr::Ref<dr::Text> reason;          // preset: the line under the button saying why it is off
  dr::Ref<Upgrades> upgrades;        // the screen, taken at the first frame
  dr::Ref<Main> main;                // the profile, taken at the first frame
  dr::TrackEntryPtr state;           // the frozen "state" entry

  void Click();
  void Over();
  void UpdateState();
  // True while a purchase is possible: a perk is selected, below its cap, and a point is left.
  bool CanBuy() const;

protected:
  void start() override;

private:
  void take();
};
