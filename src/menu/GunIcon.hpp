#pragma once
// GunIcon: one gun of the gun shop's list. Its widget shows the gun's picture ("guns", a frame
// pick on track 0) or, while the gun is locked, a lock ("lock"); the lock caption shows until
// the gun unlocks. The current gun's icon is highlighted ("select" / "deselect" on track 1) and
// an unlocked other gun lights up under the pointer ("over" on track 2). The look is decided once,
// at the first frame: guns unlock only at a run's end, never while the screen is open.
//
// Hooks: awake (the operations), start (takes the screen and the profile, picks the look).
// Operations by name, for the pointer: "Over", "Select".
// Reads Main::weapons, curGun. Calls Upgrades::SelectWeapon; writes Upgrades::gunSpecial.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class SceneObject;
class Widget;
} // namespace dr
class Main;
class Upgrades;

class GunIcon : public dr::Component {
public:
  GunIcon();

  dr::Ref<dr::Widget> mainSK;        // preset: "guns", "lock", "select", "deselect", "over"
  dr::Ref<dr::SceneObject> textLock; // preset: the lock caption
  int type = 1;                      // preset: the gun id, 1..6
  dr::Ref<Main> main;                // the profile, taken at the first frame
  dr::Ref<Upgrades> upgrades;        // the screen, taken at the first frame

  void Over();
  void Select();
  void Deselect();
  // Writes this gun's special into the screen's special text (an unknown type leaves it).
  void CheckInfo();

protected:
  void start() override;

private:
  bool unlocked() const;
  void play(int track, const char* name);
};
