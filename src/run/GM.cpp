#include "run/GM.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"

#include <algorithm>
#include <cassert>

dr::Ref<GM> GM::instance;

GM::~GM() = default;

void GM::awake() { instance = this; }

void GM::onDestroy() {
  if (instance.get() == this) instance.reset();
}

void GM::start() {
  main = Main::instance;
  Main* P = main.get();
  if (!P) {
    dr::log::error("Run manager: no profile in the scene; the run keeps its declared stats");
    return;
  }
  // The run start is one of the two moments the profile is saved.
  P->SaveGame();
  if (SoundManager* sounds = P->soundManager.get()) {
    SoundManager::Play(sounds->gameplay);
    SoundManager::Stop(sounds->menu);
  }
  baseCoins = P->coins;
  baseGems = P->gems;
  if (P->isMobile)
    if (dr::SceneObject* stick = joystick.get()) stick->setActive(true);
  // The camera shaker (shakeTransform), the hit-point bar (PlayerHP::Init with maxHP, maxHP) and
  // the gun controller's "fireRate" parameter are taken up by the player and the screen effects
  // when they join the level; their stats are ready below.
  DeriveStats(*P);
}

void GM::DeriveStats(const Main& P) {
  const size_t gun = static_cast<size_t>(std::clamp(P.curGun, 1, 6) - 1);
  assert(gun < P.weapons.size() && "the profile needs six weapon records");
  const Weapon W = gun < P.weapons.size() ? P.weapons[gun] : Weapon{};

  charge = 10;
  damage = W.damage;

  maxHP = 100.0f + static_cast<float>(P.s14Current) + 10.0f * static_cast<float>(P.perkHP);
  if (P.curGun == 5 && P.curSkin == 8) maxHP *= 1.25f;
  if (P.curSkin == 9) maxHP *= 1.15f;
  curHP = maxHP;

  fireRate = (1.0f + 0.1f * static_cast<float>(W.upgrade - 1)) * (1.0f + static_cast<float>(P.s7Current) / 100.0f) *
             (1.0f + 4.0f * static_cast<float>(P.perkFireRate) / 100.0f);

  // The bullet-speed and pierce upgrades mean nothing to the beam and the flame.
  if (P.curGun == 4 || P.curGun == 5) {
    curUpgrades.push_back(2);
    curUpgrades.push_back(12);
  }

  moreDamage += static_cast<float>(P.s1Current + P.s15Current + P.s12Current) / 100.0f +
                5.0f * static_cast<float>(P.perkDamage) / 100.0f;
  gemRate = 3.0f * (1.0f + static_cast<float>(P.s13Current) / 100.0f);
  coinRange = 5.5f * (1.0f + 2.5f * static_cast<float>(P.s5Current) / 100.0f) *
              (1.0f + 10.0f * static_cast<float>(P.perkMagnet) / 100.0f);
  critChange += (0.25f * static_cast<float>(P.s3Current) + 0.25f * static_cast<float>(P.s9Current)) / 100.0f +
                2.0f * static_cast<float>(P.perkCritChance) / 100.0f;
  if (P.curSkin == 4) critChange += 0.15f;
  critDamage +=
      static_cast<float>(P.s2Current + P.s10Current) / 100.0f + 5.0f * static_cast<float>(P.perkCritDamage) / 100.0f;
  lessDamage += static_cast<float>(P.s8Current) / 100.0f;
  range *= 1.0f + static_cast<float>(P.s11Current) / 100.0f;

  if (P.perkRegen >= 1) hpTimer = 5.5f - 0.5f * static_cast<float>(P.perkRegen);
  curHPtimer = hpTimer;

  if (upgradesText.size() < kUpgradeCount) upgradesText.resize(kUpgradeCount);
  for (int id = 1; id <= kUpgradeCount; ++id) upgradesText[static_cast<size_t>(id - 1)] = UpgradeText(id, P.powers);
}

void GM::ApplySkinAndGunCases(const Main& P) {
  if (P.curGun == 1 && P.curSkin == 2) dualPistols = true;
  if (P.curGun == 3 && P.curSkin == 3) critDamage += 0.5f;
  if (P.curGun == 5 && P.curSkin == 8) lessDamage += 0.25f;
  if (P.curSkin == 9) lessDamage += 0.15f;
  if (P.curGun == 6 && P.curSkin == 5) {
    canRocket = true;
    rocketChance += 0.1f;
  }
  moveSpeed *=
      (1.0f + static_cast<float>(P.s4Current) / 100.0f) * (1.0f + 4.0f * static_cast<float>(P.perkMoveSpeed) / 100.0f);
  if (P.curSkin == 9) moveSpeed /= 1.2f;
}

std::string GM::UpgradeText(int id, const std::vector<int32_t>& powers) {
  auto p = [&](int i) { return i < static_cast<int>(powers.size()) ? powers[static_cast<size_t>(i)] : 0; };
  const std::string g = "<color=#00FF0C>";
  const std::string r = "<color=#FF0000>";
  auto t = [](const std::string& first, int n, const char* last) { return first + std::to_string(n) + last; };
  switch (id) {
  case 1:
    return t("fires an additional bullet but you deal " + r, 30 - p(0), "%</color> less damage");
  case 2:
    return t(g, 2 * p(1) + 50, "%</color> increased bullet speed");
  case 3:
    return t(g, p(2) + 25, "%</color> critical chance (<color=#00FF0C>x2</color> damage)");
  case 4:
    return t(g, p(3) + 50, "%</color> more critical damage");
  case 5:
    return t(g, p(4) + 25, "%</color> more damage");
  case 6:
    return t(g, p(5) + 50, "%</color> increased fire rate");
  case 7:
    return t(g, p(6) + 50, "%</color> more hit points");
  case 8:
    return t(g, p(7) + 35, "%</color> chance to knockback on hit");
  case 9:
    return t("you take " + g, p(8) + 30, "%</color> less damage");
  case 10:
    return t(g, p(9) + 1, "</color> more coins from zombies");
  case 11:
    return t(g, p(10) + 25, "%</color> increased move speed");
  case 12:
    return t(g, p(11) + 50, "%</color> chance to pierce");
  case 13:
    return t(g, p(12) + 25, "%</color>  increased range");
  case 14:
    return t("special recharge " + g, p(13) + 30, "%</color> faster");
  case 15:
    return t("kiling zombies heal " + g, p(14) + 1, "</color> health");
  case 16:
    return t("heal to full life when you die (" + g, p(15) + 1, "</color>)");
  case 17:
    return t(g, p(16) + 50, "%</color> more damage when on low hp");
  case 18:
    return t(g, p(17) + 5, "%</color> chance to call a rocket on hit");
  case 19:
    return t("fires an additional bullet but you deal " + r, 30 - p(18), "%</color> less damage");
  case 20:
    return t("blocks damage once every " + g, 10 - p(19), "</color> seconds");
  case 21:
    return t("deal up to " + g, p(20) + 50, "%</color>  damage based on distance");
  case 22:
    return t("drop a bomb every " + g, 5 - p(21), "</color> seconds of running");
  case 23:
    return t("heal " + g, 2 * p(22) + 50, "%</color> of max hp after completing a day");
  case 24:
    return t(g, p(23) + 25, "%</color> critical chance when special is full");
  case 25:
    return t("maximum life becomes " + r + "1</color>, " + g, p(24) + 50,
             "%</color> increased move speed and fire rate");
  default:
    return {};
  }
}
