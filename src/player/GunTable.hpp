#pragma once
// The six guns' fixed rules, entry gun id - 1: the special's charge factor and the fan of each
// gun (the side angle of slots 2 and 3; the Shotgun adds slots 4 and 5 at its outer angle).
// Gun ids: 1 Pistols, 2 Shotgun, 3 SMG, 4 Sniper, 5 Flamethrower, 6 Launcher.
#include <array>
#include <cassert>

struct GunRules {
  const char* name;
  float chargeMlt;  // the special's charge per kill is chargeMlt x GM.charge, > 0
  float sideAngle;  // degrees of fan slots 2 (+) and 3 (-), >= 0
  float outerAngle; // degrees of slots 4 (+) and 5 (-); 0 when the gun has none
  float spread;     // a further random turn of every projectile in [-spread, +spread], degrees
};

// clang-format off
inline constexpr std::array<GunRules, 6> kGunRules{{
    //  name            charge side  outer spread
    {"Pistols",         0.65f, 7,    0,    0},
    {"Shotgun",         0.70f, 15,   35,   0},
    {"SMG",             0.50f, 8,    0,    6},
    {"Sniper",          0.20f, 10,   0,    0},
    {"Flamethrower",    0.35f, 0,    0,    0},
    {"Launcher",        0.30f, 7,    0,    0},
}};
// clang-format on

// The rules of gun `id` (1..6); null for any other id.
inline const GunRules* gunRules(int id) {
  if (id < 1 || id > static_cast<int>(kGunRules.size())) return nullptr;
  const GunRules& g = kGunRules[static_cast<size_t>(id - 1)];
  assert(g.chargeMlt > 0 && g.sideAngle >= 0 && g.outerAngle >= 0 && g.spread >= 0 && "bad row in kGunRules");
  return &g;
}
