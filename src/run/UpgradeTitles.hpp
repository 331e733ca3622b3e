#pragma once
// The short name each run-upgrade card shows above its text, by id (1..25, 100 the fallback).
#include <array>
#include <string_view>

// clang-format off
inline constexpr std::array<std::string_view, 25> kUpgradeTitles{{
    "Twin Shot",      // 1  an extra bullet
    "Fast Rounds",    // 2  bullet speed
    "Keen Eye",       // 3  critical chance
    "Deadly Aim",     // 4  critical damage
    "Firepower",      // 5  more damage
    "Rapid Fire",     // 6  fire rate
    "Tough Skin",     // 7  hit points
    "Heavy Hitter",   // 8  knock-back
    "Armour",         // 9  less damage taken
    "Gold Digger",    // 10 more coins
    "Swift Feet",     // 11 move speed
    "Piercing",       // 12 pierce
    "Long Reach",     // 13 range
    "Overcharge",     // 14 special recharge
    "Vampire",        // 15 kill heal
    "Second Life",    // 16 revive
    "Last Stand",     // 17 damage while low
    "Air Support",    // 18 rockets
    "Triple Shot",    // 19 a second extra bullet
    "Block Shield",   // 20 block
    "Sharpshooter",   // 21 distance damage
    "Minelayer",      // 22 bombs
    "Fresh Start",    // 23 day heal
    "Supercharged",   // 24 crits while the special is full
    "Glass Cannon",   // 25 one hit point, faster
}};
// clang-format on
inline constexpr std::string_view kFallbackTitle = "Power Up";

// The name of card `id`; empty for an id that is no card.
constexpr std::string_view UpgradeTitle(int id) {
  if (id == 100) return kFallbackTitle;
  if (id < 1 || id > static_cast<int>(kUpgradeTitles.size())) return {};
  return kUpgradeTitles[static_cast<size_t>(id - 1)];
}
