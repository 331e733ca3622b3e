#pragma once
// The eight perks by type (1..8, the perk icons' order): the profile field that holds each one's
// level and the level it stops at. The health perk has no cap. Used by the perks tab (what can
// still be bought) and by the repair after a load (a level past its cap).
#include <cstdint>
#include <limits>

namespace perkCaps {

constexpr int kCount = 8;
constexpr int32_t kNoCap = std::numeric_limits<int32_t>::max();

// clang-format off
// Type by type: Damage, Critical Chance, Critical Damage, Fire Rate, Health, Magnet Radius,
// Move Speed, Regeneration.
constexpr int32_t kCaps[kCount] = {5, 10, 5, 5, kNoCap, 5, 8, 5};
// clang-format on

// The cap of perk `type`; kNoCap for the health perk, 0 for a type that does not exist.
constexpr int32_t capOf(int type) { return type >= 1 && type <= kCount ? kCaps[type - 1] : 0; }
// Whether perk `type` at `level` can take one more level.
constexpr bool belowCap(int type, int32_t level) { return level < capOf(type); }

// The level field of perk `type` in a profile or a save record (both name the fields alike); null
// for a type that does not exist. Magnet (6) and move speed (7) are declared the other way round.
template <class Profile> constexpr auto levelOf(Profile& p, int type) -> decltype(&p.perkDamage) {
  switch (type) {
  case 1:
    return &p.perkDamage;
  case 2:
    return &p.perkCritChance;
  case 3:
    return &p.perkCritDamage;
  case 4:
    return &p.perkFireRate;
  case 5:
    return &p.perkHP;
  case 6:
    return &p.perkMagnet;
  case 7:
    return &p.perkMoveSpeed;
  case 8:
    return &p.perkRegen;
  default:
    return nullptr;
  }
}

} // namespace perkCaps
