#pragma once
// The profile's preset: what a brand-new player starts with. Every balancing value of the
// profile sits in this one table.
#include "profile/Weapon.hpp"

#include <array>

namespace scenes {

struct ProfilePreset {
  bool isMusic = true;
  bool isSound = true;
  int curGun = 1;  // the Pistols
  int curSkin = 1; // the starting skin, owned from the start

  // The six guns, entry gun id - 1.
  //  unlocked, upgrade, damage per shot, shop fire-rate line (s between shots), range (units), price (coins)
  std::array<Weapon, 6> weapons{{
      {true, 1, 10.0f, 0.50f, 9.0f, 100},   // Pistols: steady all-rounder
      {false, 1, 8.0f, 1.10f, 7.0f, 250},   // Shotgun: a fan of pellets up close
      {false, 1, 6.0f, 0.12f, 10.0f, 400},  // SMG: light hits, very fast
      {false, 1, 45.0f, 1.50f, 16.0f, 600}, // Sniper: a piercing beam, far and slow
      {false, 1, 3.0f, 0.10f, 6.0f, 800},   // Flamethrower: short range, constant burn
      {false, 1, 35.0f, 1.80f, 12.0f, 1000} // Launcher: slow grenades that hit a crowd
  }};

  // First target of each challenge, entry challenge id - 1. Each starts at its own base, so the
  // first stage is as long as the formula makes every later one (base x 1.25^level).
  //  1 zombies, 2 crits, 3 rockets, 4 bombs, 5 coins, 6 days, 7..12 kills per gun, 13 upgrades,
  //  14 health restored, 15 bosses
  std::array<float, 15> firstTargets{50, 500, 75, 50, 500, 10, 100, 100, 100, 100, 100, 100, 5, 100, 5};
};

} // namespace scenes
