#pragma once
// The gun shop's numbers and texts: the upgrade price curve, the info panel's lines (each value
// beside the value after one more upgrade), the guns' names, specials and unlock levels, and
// what one upgrade does to a gun's record. Gun ids are 1 Pistols .. 6 Launcher.
#include "profile/Weapon.hpp"

#include <cstdint>
#include <string>

namespace gunshop {

inline constexpr int kGuns = 6;
inline constexpr float kDamageStep = 1.1f;   // damage multiplier per upgrade
inline constexpr float kFireRateStep = 1.1f; // seconds between shots divisor per upgrade
inline constexpr float kRangeStep = 1.05f;   // range multiplier per upgrade

// Coins for the next upgrade level: price + upgrade x (upgrade - 1) x (price / 5 + 25), with
// whole-number division. Out-of-range records (a level below 1, a price below 1) count as level 1
// and price 1, and a price past the int32 range stays at its largest value, so an upgrade is
// never free and never pays.
int32_t UpgradePrice(const Weapon& w);

// One upgrade level more: damage x 1.1, seconds between shots / 1.1, range x 1.05, level + 1.
void ApplyUpgrade(Weapon& w);

// Number patterns of the info panel, always with a decimal point whatever the locale.
std::string Whole(double v);      // nearest whole number; below one half, nothing
std::string Hundredths(double v); // at least one integer digit, two decimals: "0.50"
std::string Tenths(double v);     // one decimal, no integer digit below 1: ".5", "12.0"

// The info panel's lines for gun `gun` with record w: "now > <color=#8CFF00>next</color>".
// The Shotgun's damage shows tripled (its shot is three pellets).
std::string DamageText(int gun, const Weapon& w);
std::string FireRateText(const Weapon& w);
std::string RangeText(const Weapon& w);

// The gun's special as the shop shows it, or null for an id outside 1..6.
const char* SpecialText(int gun);
// The gun's name in capitals ("PISTOLS"), or "" for an id outside 1..6.
const char* Name(int gun);
// The profile level at which the gun unlocks (gun 1 is unlocked from the start: 1).
int UnlockLevel(int gun);

} // namespace gunshop
