// The run upgrades' effects, all in one place: what each of the 25 cards (and the fallback card)
// does to the run's stats and to the objects that show them. The numbers are the same
// expressions the card texts print (GM::UpgradeText), so a power raised in the menu changes both.
#include "run/GM.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "run/Upgrade.hpp"
#include "ui/PlayerHP.hpp"

#include <algorithm>

namespace {

// A power's level, 0 when the profile has none.
float power(const Main* P, int i) {
  return P && i < static_cast<int>(P->powers.size()) ? static_cast<float>(P->powers[static_cast<size_t>(i)]) : 0.0f;
}

} // namespace

bool GM::TakeUpgrade(int32_t id) {
  if (id != Upgrade::kFallback && (id < 1 || id > kUpgradeCount)) {
    dr::log::error("Run manager: there is no run upgrade {}; nothing taken", id);
    return false;
  }
  if (id != Upgrade::kFallback) {
    if (std::find(curUpgrades.begin(), curUpgrades.end(), id) != curUpgrades.end()) return false; // once a run
    curUpgrades.push_back(id);
  }
  ApplyUpgrade(id);
  return true;
}

void GM::ApplyUpgrade(int32_t id) {
  const Main* P = main.get();
  auto p = [P](int i) { return power(P, i); };
  Player* body = player.get();
  auto setGunRate = [&] {
    if (body)
      if (dr::Animator* gun = body->pistolsAnimator.get()) gun->setFloat("fireRate", fireRate);
  };
  auto setMoveSpeed = [&] {
    if (body)
      if (dr::Animator* a = body->animator.get()) a->setFloat("moveSpeed", moveSpeed);
  };

  // clang-format off
  switch (id) {
  case 1: extraBullet1 = true; break;
  case 2: bulletSpeed += (2 * p(1) + 50) / 100; break;
  case 3: critChange += (p(2) + 25) / 100; break;
  case 4: critDamage += (p(3) + 50) / 100; break;
  case 5: moreDamage += (p(4) + 25) / 100; break;
  case 6:
    fireRate *= 1 + (p(5) + 50) / 100;
    setGunRate();
    break;
  case 7:
    if (maxHP == 1) break; // a life of 1 stays 1
    maxHP *= 1 + (p(6) + 50) / 100;
    curHP *= 1 + (p(6) + 50) / 100;
    if (PlayerHP* bar = playerHP.get()) bar->UpdateHP(curHP, maxHP);
    break;
  case 8: knockback += (p(7) + 35) / 100; break;
  case 9: lessDamage += (p(8) + 30) / 100; break;
  case 10: moreCoins += static_cast<int32_t>(p(9)) + 1; break;
  case 11:
    moveSpeed *= 1 + (p(10) + 25) / 100;
    setMoveSpeed();
    break;
  case 12: pierceChance += (p(11) + 50) / 100; break;
  case 13: range *= 1 + (p(12) + 25) / 100; break;
  case 14: charge += (p(13) + 30) / 10; break;
  case 15: killHeal = true; break;
  case 16: revive += static_cast<int32_t>(p(15)) + 1; break;
  case 17: canLowHP = true; break;
  case 18:
    canRocket = true;
    rocketChance += (p(17) + 5) / 100;
    break;
  case 19: extraBullet2 = true; break;
  case 20: TakeBlock(); break; // the shield and its icon rise on the second frame after
  case 21: distanceDamage = true; break;
  case 22: canMine = true; break;
  case 23: dayHeal = true; break;
  case 24: fullCrit = true; break;
  case 25: {
    curHP = maxHP = 1;
    lowHP = false;
    if (PlayerHP* bar = playerHP.get()) bar->UpdateHP(1, 1);
    const float f = 1 + (p(24) + 50) / 100;
    moveSpeed *= f;
    setMoveSpeed();
    fireRate *= f;
    setGunRate();
    break;
  }
  case Upgrade::kFallback: moreDamage += 0.1f; break;
  default: break; // refused by TakeUpgrade
  }
  // clang-format on
}
