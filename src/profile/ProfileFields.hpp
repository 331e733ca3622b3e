#pragma once
// The stored profile fields in the order they are saved, as lists that the profile, its save
// record and the preference keys all expand, so that the order is written down exactly once.
// X(name) is called for each field.

// From `isMusic` to `skin11Unlocked` (the weapons follow them).
// clang-format off
#define DEADRISE_PROFILE_HEAD(X)                                                                      \
  X(isMusic) X(isSound) X(curQuality) X(level1Days) X(level2Days) X(level3Days) X(skillPoints)        \
  X(perkDamage) X(perkCritChance) X(perkCritDamage) X(perkFireRate) X(perkHP) X(perkMoveSpeed)        \
  X(perkMagnet) X(perkRegen) X(firstTime) X(curLV) X(curXP) X(maxXP) X(coins) X(gems) X(curSkin)      \
  X(curGun) X(skin1Unlocked) X(skin2Unlocked) X(skin3Unlocked) X(skin4Unlocked) X(skin5Unlocked)      \
  X(skin6Unlocked) X(skin7Unlocked) X(skin8Unlocked) X(skin9Unlocked) X(skin10Unlocked)               \
  X(skin11Unlocked)

// The 45 challenge fields: counter, target and level of each challenge, in stored order.
#define DEADRISE_PROFILE_CHALLENGES(X)                                                                \
  X(curZombies) X(maxZombies) X(s1Current)                                                            \
  X(curCritHits) X(maxCritHits) X(s2Current)                                                          \
  X(curRockets) X(maxRockets) X(s3Current)                                                            \
  X(curBombs) X(maxBombs) X(s4Current)                                                                \
  X(curCoins) X(maxCoins) X(s5Current)                                                                \
  X(curDays) X(maxDays) X(s6Current)                                                                  \
  X(curRecover) X(maxRecover) X(s14Current)                                                           \
  X(curWeaponUpg) X(maxWeaponUpg) X(s13Current)                                                       \
  X(curBosses) X(maxBosses) X(s15Current)                                                             \
  X(curPistols) X(maxPistols) X(s7Current)                                                            \
  X(curShotgun) X(maxShotgun) X(s8Current)                                                            \
  X(curSMG) X(maxSMG) X(s9Current)                                                                    \
  X(curSnipers) X(maxSnipers) X(s10Current)                                                           \
  X(curFlamethrower) X(maxFlamethrower) X(s11Current)                                                 \
  X(curLauncher) X(maxLauncher) X(s12Current)
// clang-format on
