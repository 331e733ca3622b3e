#pragma once
// One gun's record in the profile. The profile holds six, entry (gun id - 1):
// 1 Pistols, 2 Shotgun, 3 SMG, 4 Sniper, 5 Flamethrower, 6 Launcher.
#include "profile/FieldRange.hpp"

#include <cstdint>

// X(type, name, initial value, valid values) /* meaning */ for each stored field, in stored order.
// clang-format off
#define DEADRISE_WEAPON_FIELDS(X) \
  X(bool,    unlocked, false, valid::any)        /* the gun can be selected */ \
  X(int32_t, upgrade,  0,     valid::atLeast(1)) /* upgrade level; 1 is the first level */ \
  X(float,   damage,   0,     valid::above(0))   /* damage of one shot; each shop upgrade multiplies it by 1.1 */ \
  X(float,   fireRate, 0,     valid::above(0))   /* the shop's fire-rate line; each shop upgrade divides it by 1.1 */ \
  X(float,   range,    0,     valid::above(0))   /* firing range in units; each shop upgrade multiplies it by 1.05 */ \
  X(int32_t, price,    0,     valid::above(0))   /* base price of the gun's upgrades, in coins */
// clang-format on

struct Weapon {
#define DEADRISE_DECLARE(type, name, initial, validValues) type name = initial;
  DEADRISE_WEAPON_FIELDS(DEADRISE_DECLARE)
#undef DEADRISE_DECLARE

  // Visits the stored fields in order as f(name, field); Self is Weapon or const Weapon.
  template <class Self, class F> static void visit(Self& w, F&& f) {
#define DEADRISE_VISIT(type, name, initial, validValues) f(#name, w.name);
    DEADRISE_WEAPON_FIELDS(DEADRISE_VISIT)
#undef DEADRISE_VISIT
  }

  bool operator==(const Weapon&) const = default;
};
