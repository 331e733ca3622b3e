#pragma once
// Perk: one of the perks tab's eight icons. Its widget shows the perk's picture (a frame pick of
// "perk" on track 0), grows under the pointer ("over", track 1) and is ringed while selected
// ("select" / "deselect", track 2). Clicking it makes it the screen's selected perk and writes its
// description.
//
// Hooks: awake (the operations), start (takes the profile and the screen, picks the picture).
// Operations by name, for the pointer: "Click", "Over".
// Reads the perk's level field of Main. Writes Upgrades::curPerk and perkInfo.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class Widget;
}
class Main;
class Upgrades;

class Perk : public dr::Component {
public:
  Perk();

  dr::Ref<dr::Widget> mainSK; // preset: "perk" (the pictures), "over", "select", "deselect"
  int type = 1;               // preset: the perk, 1 to 8
  dr::Ref<Upgrades> upgrades; // the screen, taken at the first frame
  dr::Ref<Main> main;         // the profile, taken at the first frame

  void Click();
  void Over();
  void Select();
  void Deselect();

protected:
  void start() override;

private:
  void take();
  void play(int track, const char* animation);
};
