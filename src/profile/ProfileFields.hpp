#pragma once
// The stored profile fields, one row each, in the order they are saved. The profile (Main), its
// save record (SaveData), the record's JSON form, the preference keys and the repair after a load
// all expand these rows, so that a new field is one new row.
//
// X(type, name, profile's initial value, record's initial value, valid values) /* meaning */
// The profile's initial value is the one the class gives before the scene's preset; the record's
// is what a fresh SaveData holds. Valid values: see FieldRange.hpp.
#include "profile/FieldRange.hpp"

#include <cstdint>

// From `isMusic` to `skin11Unlocked` (the weapons follow them).
// clang-format off
#define DEADRISE_PROFILE_HEAD(X) \
  X(bool,    isMusic,        false, false, valid::any)            /* music on */ \
  X(bool,    isSound,        false, false, valid::any)            /* sound effects on */ \
  X(int32_t, curQuality,     2,     2,     valid::between(1, 3))  /* render quality: 1 low, 2 normal, 3 high */ \
  X(int32_t, level1Days,     0,     0,     valid::atLeast(0))     /* best day completed on map 1 */ \
  X(int32_t, level2Days,     0,     0,     valid::atLeast(0))     /* best day completed on map 2 */ \
  X(int32_t, level3Days,     0,     0,     valid::atLeast(0))     /* best day completed on map 3 */ \
  X(int32_t, skillPoints,    0,     0,     valid::atLeast(0))     /* unspent skill points */ \
  X(int32_t, perkDamage,     0,     0,     valid::atLeast(0))     /* perk level */ \
  X(int32_t, perkCritChance, 0,     0,     valid::atLeast(0))     /* perk level */ \
  X(int32_t, perkCritDamage, 0,     0,     valid::atLeast(0))     /* perk level */ \
  X(int32_t, perkFireRate,   0,     0,     valid::atLeast(0))     /* perk level */ \
  X(int32_t, perkHP,         0,     0,     valid::atLeast(0))     /* perk level */ \
  X(int32_t, perkMoveSpeed,  0,     0,     valid::atLeast(0))     /* perk level */ \
  X(int32_t, perkMagnet,     0,     0,     valid::atLeast(0))     /* perk level */ \
  X(int32_t, perkRegen,      0,     0,     valid::atLeast(0))     /* perk level */ \
  X(bool,    firstTime,      true,  true,  valid::any)            /* no run started from the title yet */ \
  X(int32_t, curLV,          0,     0,     valid::atLeast(0))     /* profile level */ \
  X(float,   curXP,          0,     0,     valid::atLeast(0))     /* experience towards the next level */ \
  X(float,   maxXP,          100,   0,     valid::above(0))       /* experience the next level needs */ \
  X(int32_t, coins,          0,     0,     valid::atLeast(0))     /* coins */ \
  X(int32_t, gems,           0,     0,     valid::atLeast(0))     /* gems */ \
  X(int32_t, curSkin,        1,     0,     valid::between(1, 11)) /* worn skin */ \
  X(int32_t, curGun,         1,     0,     valid::between(1, 6))  /* selected gun */ \
  X(bool,    skin1Unlocked,  true,  true,  valid::any)            /* skin 1 owned */ \
  X(bool,    skin2Unlocked,  false, false, valid::any)            /* skin 2 owned */ \
  X(bool,    skin3Unlocked,  false, false, valid::any)            /* skin 3 owned */ \
  X(bool,    skin4Unlocked,  false, false, valid::any)            /* skin 4 owned */ \
  X(bool,    skin5Unlocked,  false, false, valid::any)            /* skin 5 owned */ \
  X(bool,    skin6Unlocked,  false, false, valid::any)            /* skin 6 owned */ \
  X(bool,    skin7Unlocked,  false, false, valid::any)            /* skin 7 owned */ \
  X(bool,    skin8Unlocked,  false, false, valid::any)            /* skin 8 owned */ \
  X(bool,    skin9Unlocked,  false, false, valid::any)            /* skin 9 owned */ \
  X(bool,    skin10Unlocked, false, false, valid::any)            /* skin 10 owned */ \
  X(bool,    skin11Unlocked, false, false, valid::any)            /* skin 11 owned */

// The 45 challenge fields: counter, target (a whole number) and level of each challenge, in
// stored order. The preset gives the first targets.
#define DEADRISE_PROFILE_CHALLENGES(X) \
  X(float,   curZombies,      0, 0, valid::atLeast(0)) /* challenge 1: zombies killed */ \
  X(float,   maxZombies,      0, 0, valid::above(0))   \
  X(int32_t, s1Current,       0, 0, valid::atLeast(0)) \
  X(float,   curCritHits,     0, 0, valid::atLeast(0)) /* challenge 2: critical hits */ \
  X(float,   maxCritHits,     0, 0, valid::above(0))   \
  X(int32_t, s2Current,       0, 0, valid::atLeast(0)) \
  X(float,   curRockets,      0, 0, valid::atLeast(0)) /* challenge 3: rockets called */ \
  X(float,   maxRockets,      0, 0, valid::above(0))   \
  X(int32_t, s3Current,       0, 0, valid::atLeast(0)) \
  X(float,   curBombs,        0, 0, valid::atLeast(0)) /* challenge 4: bombs dropped while running */ \
  X(float,   maxBombs,        0, 0, valid::above(0))   \
  X(int32_t, s4Current,       0, 0, valid::atLeast(0)) \
  X(float,   curCoins,        0, 0, valid::atLeast(0)) /* challenge 5: coins collected */ \
  X(float,   maxCoins,        0, 0, valid::above(0))   \
  X(int32_t, s5Current,       0, 0, valid::atLeast(0)) \
  X(float,   curDays,         0, 0, valid::atLeast(0)) /* challenge 6: days survived */ \
  X(float,   maxDays,         0, 0, valid::above(0))   \
  X(int32_t, s6Current,       0, 0, valid::atLeast(0)) \
  X(float,   curRecover,      0, 0, valid::atLeast(0)) /* challenge 14: health restored */ \
  X(float,   maxRecover,      0, 0, valid::above(0))   \
  X(int32_t, s14Current,      0, 0, valid::atLeast(0)) \
  X(float,   curWeaponUpg,    0, 0, valid::atLeast(0)) /* challenge 13: weapon upgrades bought */ \
  X(float,   maxWeaponUpg,    0, 0, valid::above(0))   \
  X(int32_t, s13Current,      0, 0, valid::atLeast(0)) \
  X(float,   curBosses,       0, 0, valid::atLeast(0)) /* challenge 15: bosses killed */ \
  X(float,   maxBosses,       0, 0, valid::above(0))   \
  X(int32_t, s15Current,      0, 0, valid::atLeast(0)) \
  X(float,   curPistols,      0, 0, valid::atLeast(0)) /* challenge 7: kills with the Pistols */ \
  X(float,   maxPistols,      0, 0, valid::above(0))   \
  X(int32_t, s7Current,       0, 0, valid::atLeast(0)) \
  X(float,   curShotgun,      0, 0, valid::atLeast(0)) /* challenge 8: kills with the Shotgun */ \
  X(float,   maxShotgun,      0, 0, valid::above(0))   \
  X(int32_t, s8Current,       0, 0, valid::atLeast(0)) \
  X(float,   curSMG,          0, 0, valid::atLeast(0)) /* challenge 9: kills with the SMG */ \
  X(float,   maxSMG,          0, 0, valid::above(0))   \
  X(int32_t, s9Current,       0, 0, valid::atLeast(0)) \
  X(float,   curSnipers,      0, 0, valid::atLeast(0)) /* challenge 10: kills with the Sniper */ \
  X(float,   maxSnipers,      0, 0, valid::above(0))   \
  X(int32_t, s10Current,      0, 0, valid::atLeast(0)) \
  X(float,   curFlamethrower, 0, 0, valid::atLeast(0)) /* challenge 11: kills with the Flamethrower */ \
  X(float,   maxFlamethrower, 0, 0, valid::above(0))   \
  X(int32_t, s11Current,      0, 0, valid::atLeast(0)) \
  X(float,   curLauncher,     0, 0, valid::atLeast(0)) /* challenge 12: kills with the Launcher */ \
  X(float,   maxLauncher,     0, 0, valid::above(0))   \
  X(int32_t, s12Current,      0, 0, valid::atLeast(0))
// clang-format on
