#pragma once
// One gun's record in the profile. The profile holds six, entry (gun id - 1):
// 1 Pistols, 2 Shotgun, 3 SMG, 4 Sniper, 5 Flamethrower, 6 Launcher.
#include <cstdint>

struct Weapon {
  bool unlocked = false; // the gun can be selected
  int32_t upgrade = 0;   // upgrade level, >= 1 in a sound profile; 1 is the first level
  float damage = 0;      // damage of one shot, > 0; each shop upgrade multiplies it by 1.1
  float fireRate = 0;    // the shop's fire-rate line, > 0; each shop upgrade divides it by 1.1
  float range = 0;       // firing range in units, > 0; each shop upgrade multiplies it by 1.05
  int32_t price = 0;     // base price of the gun's upgrades in coins, > 0

  bool operator==(const Weapon&) const = default;
};
