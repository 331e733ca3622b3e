#include "app/sim/ProfileLevels.hpp"

#include "menu/GunShop.hpp"
#include "profile/Main.hpp"
#include "profile/PerkCaps.hpp"
#include "profile/PowerCaps.hpp"

#include <algorithm>

namespace app::sim {
namespace {

// A level part way or all the way: "mid" buys a share of each capped row, "maxed" all of it;
// rows without a cap (the health perk, some powers) get a stated level instead.
struct Level {
  int32_t profileLevel;
  double capShare;       // of each perk's and power's cap, 0..1
  int32_t uncappedPerk;  // health perk level
  int32_t uncappedPower; // level of each power without a cap
  int32_t gunUpgrade;    // every gun's shop upgrade level, >= 1
};

// clang-format off
constexpr Level kMid   {10, 0.5, 10, 10, 6};
constexpr Level kMaxed {30, 1.0, 30, 50, 20};
// clang-format on

void apply(Main& P, const Level& l) {
  P.curLV = l.profileLevel;
  for (int type = 1; type <= perkCaps::kCount; ++type) {
    const int32_t cap = perkCaps::capOf(type);
    *perkCaps::levelOf(P, type) =
        cap == perkCaps::kNoCap ? l.uncappedPerk : static_cast<int32_t>(static_cast<double>(cap) * l.capShare);
  }
  P.powers.resize(powerCaps::kCount, 0);
  for (int type = 1; type <= powerCaps::kCount; ++type) {
    const int32_t cap = powerCaps::capOf(type);
    P.powers[static_cast<size_t>(type - 1)] =
        cap == powerCaps::kNoCap ? l.uncappedPower : static_cast<int32_t>(static_cast<double>(cap) * l.capShare);
  }
  for (Weapon& w : P.weapons)
    while (w.upgrade < l.gunUpgrade) gunshop::ApplyUpgrade(w);
}

} // namespace

void applyProfileLevel(Main& P, const std::string& preset, int gun, int skin) {
  if (preset == "mid") apply(P, kMid);
  if (preset == "maxed") apply(P, kMaxed);
  for (Weapon& w : P.weapons) w.unlocked = true;
  for (bool* owned :
       {&P.skin1Unlocked, &P.skin2Unlocked, &P.skin3Unlocked, &P.skin4Unlocked, &P.skin5Unlocked, &P.skin6Unlocked,
        &P.skin7Unlocked, &P.skin8Unlocked, &P.skin9Unlocked, &P.skin10Unlocked, &P.skin11Unlocked})
    *owned = true;
  P.curGun = gun;
  P.curSkin = skin;
}

} // namespace app::sim
