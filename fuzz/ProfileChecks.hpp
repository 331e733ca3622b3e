#pragma once
// What the fuzz targets hold every loaded profile to: the first-run profile they load onto, and
// the checks that a loaded, mended record is one the game can use.
#include "profile/SaveData.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fuzz {

inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "profile loader: %s\n", what);
    std::abort();
  }
}

// The game's first-run profile, from the saved file the tests keep.
inline SaveData firstRunProfile() {
  std::ifstream in(DEADRISE_FIRST_RUN_SAVE, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  SaveData d;
  check(d.LoadFromJson(ss.str()), "the first-run save file does not load");
  check(d.weapons.size() == SaveData::kWeaponCount && d.powers.size() == SaveData::kPowerCount,
        "the first-run save file is incomplete");
  return d;
}

// Every field of a mended record within its valid values, and the arrays whole.
inline void checkUsable(const SaveData& d) {
  check(d.weapons.size() == SaveData::kWeaponCount && d.powers.size() == SaveData::kPowerCount,
        "arrays of the wrong length");
#define DEADRISE_CHECK(type, name, initial, recordInitial, validValues)                                                \
  check(validValues.holds(d.name), #name " out of range");
  DEADRISE_PROFILE_HEAD(DEADRISE_CHECK)
  DEADRISE_PROFILE_CHALLENGES(DEADRISE_CHECK)
#undef DEADRISE_CHECK
  for (const Weapon& w : d.weapons) {
#define DEADRISE_CHECK(type, name, initial, validValues) check(validValues.holds(w.name), "gun " #name " out of range");
    DEADRISE_WEAPON_FIELDS(DEADRISE_CHECK)
#undef DEADRISE_CHECK
  }
  for (int32_t p : d.powers) check(SaveData::kPowerLevels.holds(p), "power level out of range");
}

} // namespace fuzz
