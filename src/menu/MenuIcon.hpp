#pragma once
// MenuIcon: one of the upgrades screen's five tab icons. Its widget shows the picture of its tab
// (a frame pick of "Type" on track 1) and lights up under the pointer ("Over" / "Out" on track 0).
// On a phone hover does nothing and the open tab's icon stays lit instead (Select / Deseect,
// called by Upgrades).
//
// Hooks: awake (the operations), start (takes the profile, picks the icon's picture).
// Operations by name, for the pointer: "Over", "Out", "Click".
// Reads Main::isMobile. Calls Upgrades::instance's tab openers.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class Widget;
}
class Main;

class MenuIcon : public dr::Component {
public:
  MenuIcon();

  dr::Ref<dr::Widget> mainSK; // preset: "Type" (the tabs' pictures), "Over", "Out"
  int type = 1;               // preset: the tab it opens, 1 skins .. 5 powers
  dr::Ref<Main> main;         // the profile, taken at the first frame

  void Over();
  void Out();
  void Click();
  void Select();
  void Deseect();

protected:
  void start() override;

private:
  bool mobile() const;
};
