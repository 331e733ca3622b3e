#pragma once
// The stored profile as one plain record, in the order its fields are written. The phone build
// keeps it as the JSON text of "SaveData.dat"; the desktop build writes the same fields as keys
// of the preference store (ProfilePrefs).
//
// Reading is strict: text that is not a JSON object, or a field of the wrong type, rejects the
// whole record so that nothing half-read reaches the profile. Integer fields take any JSON number
// with a whole value in range (1, 1.0 and 1e2 all read), real fields any JSON number.
#include "profile/ProfileFields.hpp"
#include "profile/Weapon.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct SaveData {
  static constexpr int kWeaponCount = 6;
  static constexpr int kPowerCount = 25;

  bool isMusic = false;
  bool isSound = false;
  int32_t curQuality = 2;
  int32_t level1Days = 0, level2Days = 0, level3Days = 0;
  int32_t skillPoints = 0;
  int32_t perkDamage = 0, perkCritChance = 0, perkCritDamage = 0, perkFireRate = 0, perkHP = 0, perkMoveSpeed = 0,
          perkMagnet = 0, perkRegen = 0;
  bool firstTime = true;
  int32_t curLV = 0;
  float curXP = 0;
  float maxXP = 0;
  int32_t coins = 0;
  int32_t gems = 0;
  int32_t curSkin = 0;
  int32_t curGun = 0;
  bool skin1Unlocked = true, skin2Unlocked = false, skin3Unlocked = false, skin4Unlocked = false, skin5Unlocked = false,
       skin6Unlocked = false, skin7Unlocked = false, skin8Unlocked = false, skin9Unlocked = false,
       skin10Unlocked = false, skin11Unlocked = false;
  std::vector<Weapon> weapons; // empty when absent from the text
  float curZombies = 0, maxZombies = 0;
  int32_t s1Current = 0;
  float curCritHits = 0, maxCritHits = 0;
  int32_t s2Current = 0;
  float curRockets = 0, maxRockets = 0;
  int32_t s3Current = 0;
  float curBombs = 0, maxBombs = 0;
  int32_t s4Current = 0;
  float curCoins = 0, maxCoins = 0;
  int32_t s5Current = 0;
  float curDays = 0, maxDays = 0;
  int32_t s6Current = 0;
  float curRecover = 0, maxRecover = 0;
  int32_t s14Current = 0;
  float curWeaponUpg = 0, maxWeaponUpg = 0;
  int32_t s13Current = 0;
  float curBosses = 0, maxBosses = 0;
  int32_t s15Current = 0;
  float curPistols = 0, maxPistols = 0;
  int32_t s7Current = 0;
  float curShotgun = 0, maxShotgun = 0;
  int32_t s8Current = 0;
  float curSMG = 0, maxSMG = 0;
  int32_t s9Current = 0;
  float curSnipers = 0, maxSnipers = 0;
  int32_t s10Current = 0;
  float curFlamethrower = 0, maxFlamethrower = 0;
  int32_t s11Current = 0;
  float curLauncher = 0, maxLauncher = 0;
  int32_t s12Current = 0;
  std::vector<int32_t> powers; // empty when absent from the text

  // The record as JSON text: one object, keys in declaration order.
  std::string ToJson() const;
  // Overwrites the fields present in `a_Json`; absent fields keep their values. Returns false,
  // leaving the record untouched, when the text is not a JSON object or a field has the wrong type.
  bool LoadFromJson(const std::string& a_Json);

  // Brings a freshly read record back to values every later use can rely on, taking from
  // `current` (the profile as it was before the load) what cannot be trusted:
  //  - `weapons` or `powers` missing or short: the current arrays; longer ones are cut to 6 / 25;
  //  - a real that is not finite (a float overflowed on reading): the current value;
  //  - `maxXP` or a challenge target not above 0 (each would give a level for nothing): the current value;
  //  - `curGun` outside 1..6 or `curSkin` outside 1..11: 1, the starting gun and skin;
  //  - `curQuality` outside 1..3: 2, the normal quality.
  void Mend(const SaveData& current);

  // Visits the scalar fields from `isMusic` to `skin11Unlocked` as f(name, field&).
  template <class F> void visitHead(F&& f);
  // Visits the 45 challenge fields (counter, target, level per challenge) as f(name, field&).
  template <class F> void visitChallenges(F&& f);

  bool operator==(const SaveData&) const = default;
};

#define DEADRISE_VISIT(name) f(#name, name);
template <class F> void SaveData::visitHead(F&& f) { DEADRISE_PROFILE_HEAD(DEADRISE_VISIT) }
template <class F> void SaveData::visitChallenges(F&& f) { DEADRISE_PROFILE_CHALLENGES(DEADRISE_VISIT) }
#undef DEADRISE_VISIT
