/*
 * Runs one level from the profile's stats to the next day or the end window. start derives the
 * stats, update ticks the timers, and HitPlayer and Heal are where the hit points change during
 * play. Both a won day and a death go through StopTime, which only records the outcome; update
 * then slows the clock and endStop acts on it. A win leads by delayed calls to the reward and the
 * card choice, and on to StartNextDay, while a death leads to ShowEnd. Once runOver_ is set,
 * neither healing nor a later win can undo the death.
 */
#include "run/GM.hpp"
#include "platform/core/StateHash.hpp"

#include "enemies/Enemy.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "platform/ui/Image.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "run/EndWnd.hpp"
#include "run/Spawner.hpp"
#include "run/Upgrade.hpp"
#include "ui/PlayerHP.hpp"
#include "ui/SettingsEffects.hpp"
#include "ui/ShakeTransform.hpp"
#include "ui/TextAnim.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

dr::WorldInstance<GM> GM::instance;

GM::~GM() = default;

namespace {

// The clamp matters for the slow-motion stop: a long frame lands on the target instead of driving
// the time scale below it.
float lerp01(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

} // namespace

// The delayed calls find these methods by name, so a name changed here must change in the matching
// invoke and cancelInvoke too.
void GM::awake() {
  instance = this;
  registerOp("GetReward", [this] { GetReward(); });
  registerOp("ShowEnd", [this] { ShowEnd(); });
  registerOp("EndGame", [this] { EndGame(); });
  registerOp("StartNextDay", [this] { StartNextDay(); });
  registerOp("HideUpgrades", [this] { HideUpgrades(); });
}

void GM::onDestroy() {
  // A scene change in the middle of a stop must not leave the next scene in slow motion.
  if (isTimeStoped) {
    isTimeStoped = false;
    world().time().timeScale = 1;
    if (mixer) mixer->setFloat("MasterPitch", 1);
  }
  // Cleared only while it still points here, so a manager that has taken over in the meantime
  // keeps its place.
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
  // The end window shows these as the fixed part of its counters, so they must be read before the
  // run's take reaches the profile.
  baseCoins = P->coins;
  baseGems = P->gems;
  if (P->isMobile)
    if (dr::SceneObject* stick = joystick.get()) stick->setActive(true);
  shakeTransform = object().getComponent<ShakeTransform>();
  DeriveStats(*P);
  // The bar and the gun animation need maxHP and fireRate, so both come after DeriveStats.
  if (PlayerHP* bar = playerHP.get()) bar->Init(maxHP, maxHP);
  if (Player* p = player.get())
    if (dr::Animator* gun = p->pistolsAnimator.get()) gun->setFloat("fireRate", fireRate);
}

// Some stats are assigned, but moreDamage, critChange, critDamage, lessDamage and range build on
// their declared defaults, and curUpgrades is appended to. It must therefore run once per run; a
// second call would stack the bonuses.
void GM::DeriveStats(const Main& P) {
  // Guns are numbered from 1 and records from 0; the clamp sends a curGun of 0 to the first record
  // and 9 to the sixth. Where asserts are off, a short weapon list yields a default Weapon.
  const size_t gun = static_cast<size_t>(std::clamp(P.curGun, 1, 6) - 1);
  assert(gun < P.weapons.size() && "the profile needs six weapon records");
  const Weapon W = gun < P.weapons.size() ? P.weapons[gun] : Weapon{};

  charge = 10;
  damage = W.damage;

  // The flat bonuses add up before a skin factor applies: s14Current 20 and perkHP 3 give 150, and
  // skin 9 makes that 172.5.
  maxHP = 100.0f + static_cast<float>(P.s14Current) + 10.0f * static_cast<float>(P.perkHP);
  if (P.curGun == 5 && P.curSkin == 8) maxHP *= 1.25f;
  if (P.curSkin == 9) maxHP *= 1.15f;
  curHP = maxHP;

  // Weapon upgrade 1 is the base speed, hence the minus 1. Upgrade 3, s7Current 10 and
  // perkFireRate 5 give 1.2 * 1.1 * 1.2 = 1.584.
  fireRate = (1.0f + 0.1f * static_cast<float>(W.upgrade - 1)) * (1.0f + static_cast<float>(P.s7Current) / 100.0f) *
             (1.0f + 4.0f * static_cast<float>(P.perkFireRate) / 100.0f);

  // The bullet-speed and pierce upgrades mean nothing to the beam and the flame.
  if (P.curGun == 4 || P.curGun == 5) {
    // Barred ids share the list with taken ones, so FindUpgrades passes over them and ShowUpgrade
    // counts them as used up. With these guns the fallback card therefore appears two upgrades
    // sooner.
    curUpgrades.push_back(2);
    curUpgrades.push_back(12);
  }

  // The percentages add up instead of multiplying: 20 from the three skills and perkDamage 2 raise
  // the factor from 1 to 1.3.
  moreDamage += static_cast<float>(P.s1Current + P.s15Current + P.s12Current) / 100.0f +
                5.0f * static_cast<float>(P.perkDamage) / 100.0f;
  gemRate = 3.0f * (1.0f + static_cast<float>(P.s13Current) / 100.0f);
  // Here the two bonuses multiply: s5Current 10 and perkMagnet 2 give 5.5 * 1.25 * 1.2 = 8.25
  // units.
  coinRange = 5.5f * (1.0f + 2.5f * static_cast<float>(P.s5Current) / 100.0f) *
              (1.0f + 10.0f * static_cast<float>(P.perkMagnet) / 100.0f);
  critChange += (0.25f * static_cast<float>(P.s3Current) + 0.25f * static_cast<float>(P.s9Current)) / 100.0f +
                2.0f * static_cast<float>(P.perkCritChance) / 100.0f;
  if (P.curSkin == 4) critChange += 0.15f;
  critDamage +=
      static_cast<float>(P.s2Current + P.s10Current) / 100.0f + 5.0f * static_cast<float>(P.perkCritDamage) / 100.0f;
  // A divisor, not a reduction: s8Current 25 makes it 1.25, so a hit of 10 costs 8 hit points, not
  // 7.5.
  lessDamage += static_cast<float>(P.s8Current) / 100.0f;
  range *= 1.0f + static_cast<float>(P.s11Current) / 100.0f;

  // Level 1 heals every 5 seconds and level 5 every 3. At level 0 hpTimer keeps its 0, which
  // update reads as no regeneration.
  if (P.perkRegen >= 1) hpTimer = 5.5f - 0.5f * static_cast<float>(P.perkRegen);
  curHPtimer = hpTimer;

  if (upgradesText.size() < kUpgradeCount) upgradesText.resize(kUpgradeCount);
  for (int id = 1; id <= kUpgradeCount; ++id) upgradesText[static_cast<size_t>(id - 1)] = UpgradeText(id, P.powers);
}

// Skin 9, and skin 8 with gun 5, get their hit-point factor in DeriveStats and the rest here, so a
// change to either skin touches both. Like DeriveStats it adds to running values and must run
// once.
void GM::ApplySkinAndGunCases(const Main& P) {
  if (P.curGun == 1 && P.curSkin == 2) dualPistols = true;
  if (P.curGun == 3 && P.curSkin == 3) critDamage += 0.5f;
  if (P.curGun == 5 && P.curSkin == 8) lessDamage += 0.25f;
  if (P.curSkin == 9) lessDamage += 0.15f;
  if (P.curGun == 6 && P.curSkin == 5) {
    canRocket = true;
    rocketChance += 0.1f;
  }
  // s4Current 10 and perkMoveSpeed 5 give 1.1 * 1.2 = 1.32; skin 9 then brings that down to 1.1.
  moveSpeed *=
      (1.0f + static_cast<float>(P.s4Current) / 100.0f) * (1.0f + 4.0f * static_cast<float>(P.perkMoveSpeed) / 100.0f);
  if (P.curSkin == 9) moveSpeed /= 1.2f;
}

// The numbers are only text; the effects are computed where they apply. Card 20 repeats the
// recharge formula of update and card 23 the heal formula of StopTime, so each pair must change
// together.
std::string GM::UpgradeText(int id, const std::vector<int32_t>& powers) {
  // The index is the card id minus 1, and a level the list does not hold counts as 0, so a short
  // list still gives every text.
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

// ---- Frame tick ------------------------------------------------------------------------------

void GM::regenerate(float& countdown, float interval, float dt) {
  // The caller's own countdown is passed by reference, which lets three independent timers share
  // this code. One that starts at 0 heals on its first tick. Restarting at the full interval drops
  // any overrun, so a one-second frame with a 0.3-second interval still heals once.
  countdown -= dt;
  if (countdown >= 0) return;
  countdown = interval;
  // The recovery challenge counts what the heal actually restores; a dead player still counts 1.
  if (Main* P = main.get()) P->ChallengeStep(14, std::max(0.0f, std::min(maxHP - curHP, 1.0f)));
  Heal(1);
}

void GM::update() {
  const dr::Time& time = world().time();
  const float dt = time.deltaTime;
  Main* P = main.get();
  if (P) P->adTimer += dt;

  // The Flamethrower's special heals while it burns.
  if (P && P->curGun == 5 && Enemy::playerSpecialActive) regenerate(curSpecialHP, specialHP, dt);
  // Between days, with no enemies left, this countdown and the skin's stand still and keep their
  // values.
  if (hpTimer > 0 && enemyLeft > 0) regenerate(curHPtimer, hpTimer, dt);
  if (P && P->curSkin == 11 && enemyLeft > 0) regenerate(curSkinHP, skinHP, dt);

  // On taking the upgrade blockRecharge is 0, so one frame takes it below 0 and the next raises
  // the shield. The recharge is set at that moment but runs only after a hit has cleared canBlock:
  // with powers[19] at 3 the next shield takes about 7 seconds.
  if (block && !canBlock) {
    if (blockRecharge < 0) {
      canBlock = true;
      if (PlayerHP* bar = playerHP.get()) bar->SetShield(true);
      const int32_t p19 = P && P->powers.size() > 19 ? P->powers[19] : 0;
      blockRecharge = 10.0f - static_cast<float>(p19);
    } else {
      blockRecharge -= dt;
    }
  }

  if (hitPlayer) {
    if (hitTimer < 0) {
      if (dr::Image* blood = playerBlood.get()) {
        dr::Color& c = blood->color;
        const float t = 8 * dt;
        const dr::Color rest = SettingsEffects::Pick(world(), c1, SettingsEffects::kSafeHitFlash);
        c = {lerp01(c.r, rest.r, t), lerp01(c.g, rest.g, t), lerp01(c.b, rest.b, t), lerp01(c.a, rest.a, t)};
        const float dr = c.r - rest.r, dg = c.g - rest.g, db = c.b - rest.b, da = c.a - rest.a;
        // The fade covers a fraction of the remaining distance each frame and may never land
        // exactly, so a squared distance under 1e-10 counts as arrived.
        if (dr * dr + dg * dg + db * db + da * da < 1e-10f) hitPlayer = false;
      } else {
        hitPlayer = false;
      }
    } else {
      hitTimer -= dt;
    }
  }

  // Real time: the stop changes the time scale itself. A time scale of 0 is a pause (the pause
  // panel, the app hidden), which holds the stop where it is until the pause gives time back.
  if (isTimeStoped && world().time().timeScale > 0) {
    const float t = time.unscaledDeltaTime * timeSpeed;
    dr::Time& clock = world().time();
    // Pitch and time scale move by the same fraction, so the sound slows with the picture.
    clock.timeScale = lerp01(clock.timeScale, 0.1f, t);
    float pitch = 1;
    if (!mixer || !mixer->getFloat("MasterPitch", pitch)) pitch = 1;
    if (mixer) mixer->setFloat("MasterPitch", lerp01(pitch, 0.1f, t));
    // The scale only creeps towards 0.1, so the stop ends just above it. From 1 the gap shrinks
    // from 0.9 to 0.01, which at timeSpeed 4 takes about 1.1 real seconds (ln 90 / 4).
    if (clock.timeScale < 0.11f) endStop();
  }
}

// Normal speed returns before the outcome is handled. A stop that is neither victory nor death
// ends here with nothing further.
void GM::endStop() {
  isTimeStoped = false;
  world().time().timeScale = 1;
  if (mixer) mixer->setFloat("MasterPitch", 1);
  if (victory) {
    victory = false;
    if (TextAnim* banner = showText.get()) banner->InitText(2);
  } else if (death) {
    world().systemOrAdd<dr::Services>().gameAnalytics().levelFail(curStage, 1, std::to_string(currentDay()));
    death = false;
    if (TextAnim* banner = showText.get()) banner->InitText(3);
    invoke("ShowEnd", 2);
  }
}

// Every hit starts the 0.2-second hold again, so the overlay begins to fade only after the last of
// several quick hits.
void GM::FlashOverlay() {
  hitTimer = 0.2f;
  hitPlayer = true;
  if (dr::Image* blood = playerBlood.get())
    blood->color = SettingsEffects::Pick(world(), c2, SettingsEffects::kSafeHitFlash);
}

int32_t GM::currentDay() const { return spawner ? spawner->curDay : 1; }

// ---- Ends of a day and of the run ------------------------------------------------------------

void GM::StopTime(float s, bool v, bool d) {
  if (runOver_) return; // the death's outcome stands
  timeSpeed = s;
  isTimeStoped = true;
  // Both flags are overwritten, so a death during a won day's stop replaces the victory and
  // endStop takes the death branch.
  victory = v;
  death = d;
  if (d) {
    runOver_ = true;
    cancelInvoke("GetReward"); // no chest after a death
  }
  if (!v) return;

  world().systemOrAdd<dr::Services>().gameAnalytics().levelComplete(curStage, 1, std::to_string(currentDay()));
  Main* P = main.get();
  if (dayHeal) {
    const int32_t p22 = P && P->powers.size() > 22 ? P->powers[22] : 0;
    const float h = maxHP * static_cast<float>(2 * p22 + 50) / 100.0f;
    // Counted before the heal, because afterwards the missing hit points are gone. With maxHP 150
    // and powers[22] at 5, h is 90; at curHP 100 the challenge gets the 50 actually restored.
    if (P) P->ChallengeStep(14, std::max(0.0f, std::min(h, maxHP - curHP)));
    Heal(h);
  }
  invoke("GetReward", 2.5f);
  if (P) {
    const int32_t day = currentDay();
    // A stage outside 1 to 3 has no record, and the null pointer skips the update. The best day
    // only ever rises.
    int32_t* best = curStage == 1   ? &P->level1Days
                    : curStage == 2 ? &P->level2Days
                    : curStage == 3 ? &P->level3Days
                                    : nullptr;
    if (best && day > *best) *best = day;
  }
}

void GM::GetReward() {
  Main* P = main.get();
  if (P) P->ChallengeStep(6, 1);
  // The chest places itself at the player.
  if (!rewardChest.empty()) world().instantiate(rewardChest, transform().position());
  if (P)
    if (SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->whoosh);
}

void GM::ShowEnd() {
  if (Spawner* s = spawner.get()) s->object().setActive(false);
  EndWnd* wnd = endWnd.get();
  if (!wnd) {
    dr::log::error("Run manager: the level has no end window to open");
    return;
  }
  // Init sets the window's opened_ flag, which keeps its start, if that runs afterwards, from
  // hiding it again.
  wnd->object().setActive(true);
  wnd->Init();
}

void GM::EndGame() {
  if (curHP <= 0) return;
  // Shield and revives go first, since either would absorb the hit below and the run would
  // continue.
  if (canBlock) {
    canBlock = false;
    if (PlayerHP* bar = playerHP.get()) bar->SetShield(false);
  }
  revive = 0;
  const int32_t hits = hitsTaken;
  givingUp_ = true;
  HitPlayer(2 * maxHP);
  givingUp_ = false;
  hitsTaken = hits; // giving up is not a hit the player took
}

void GM::ShakeScreen(int32_t t) {
  if (t != 1) return;
  if (ShakeTransform* shaker = shakeTransform.get()) shaker->AddShakeEvent(shake01);
}

// ---- The run-upgrade choice -------------------------------------------------------------------

void GM::ShowUpgrade() {
  if (upgrades.size() < 3 || !upgrades[0] || !upgrades[1] || !upgrades[2]) {
    // A level built without its cards could never be left paused; it goes on as a choice would.
    dr::log::error("Run manager: the level has no upgrade cards; the next day starts without a choice");
    StartNextDay();
    return;
  }
  Main* P = main.get();
  if (P && P->isMusic && mixer) mixer->setFloat("MusicVolume", kChoiceMusicVolume);
  if (P)
    if (SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->show);
  // FindUpgrades compares the second card with the third before the third is drawn, so an id left
  // from the previous choice would be wrongly excluded.
  for (dr::Ref<Upgrade>& card : upgrades) card->type = -1;
  const size_t c = curUpgrades.size();
  // FindUpgrades redraws until it finds a free id and would never return if too few were left.
  // With 24 ids used it draws one card, with 23 two, and the remaining cards become the fallback.
  if (c >= kUpgradeCount) {
    for (dr::Ref<Upgrade>& card : upgrades) card->type = Upgrade::kFallback;
  } else if (c == kUpgradeCount - 1) {
    FindUpgrades(1);
    upgrades[1]->type = upgrades[2]->type = Upgrade::kFallback;
  } else if (c == kUpgradeCount - 2) {
    FindUpgrades(2);
    upgrades[2]->type = Upgrade::kFallback;
  } else {
    FindUpgrades(3);
  }
  for (dr::Ref<Upgrade>& card : upgrades) card->Init();
}

// Draws and rejects until the id fits. At least `i` ids must be neither taken nor barred, which
// ShowUpgrade ensures through its count.
void GM::FindUpgrades(int32_t i) {
  auto taken = [this](int32_t id) {
    return std::find(curUpgrades.begin(), curUpgrades.end(), id) != curUpgrades.end();
  };
  auto draw = [this] { return world().random().rangeInclusive(1, kUpgradeCount); };
  Upgrade& a = *upgrades[0];
  Upgrade& b = *upgrades[1];
  Upgrade& d = *upgrades[2];
  do a.type = draw();
  while (taken(a.type));
  if (i >= 2) {
    do b.type = draw();
    while (b.type == a.type || b.type == d.type || taken(b.type));
  }
  if (i == 3) {
    do d.type = draw();
    while (d.type == a.type || d.type == b.type || taken(d.type));
  }
}

void GM::SelectUpgrade(Upgrade& upg) {
  if (TakeUpgrade(upg.type)) ++cardsTaken;
  // Cards are told apart by address, not by type, because several may show the fallback at once.
  for (dr::Ref<Upgrade>& card : upgrades)
    if (Upgrade* other = card.get(); other && other != &upg) other->Deactivate();
  invoke("HideUpgrades", kChoiceCloseDelay);
}

void GM::HideUpgrades() {
  Main* P = main.get();
  // With music switched off the volume is left alone, here as in ShowUpgrade, so closing the
  // choice does not turn it up.
  if (P && P->isMusic && mixer) mixer->setFloat("MusicVolume", 0);
  for (dr::Ref<Upgrade>& card : upgrades)
    if (Upgrade* u = card.get()) u->Hide();
  StartNextDay();
}

void GM::StartNextDay() {
  if (Player* p = player.get()) p->Unpause();
  if (Spawner* s = spawner.get()) s->NextDay();
  if (TextAnim* banner = showText.get()) banner->InitText(1);
}

void GM::HitPlayer(float d) {
  if (curHP <= 0) return; // a dead player takes no more hits
  // Counted ahead of the shield check, so blocked hits are included.
  ++hitsTaken;
  FlashOverlay();
  ShakeScreen(1);
  if (canBlock) { // the shield takes the hit
    canBlock = false;
    if (PlayerHP* bar = playerHP.get()) bar->SetShield(false);
  } else {
    curHP -= d / lessDamage;
    if (testingInvulnerable.in(world()) && !givingUp_) curHP = std::max(curHP, 1.0f);
  }
  lowHP = maxHP > 0 && curHP / maxHP <= 0.3f;
  if (Main* P = main.get())
    if (SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->hit);
  // The cast drops the fraction: 0.7 hit points left means death, 1.2 means survival.
  if (static_cast<int32_t>(curHP) <= 0) { // below 1 hit point
    curHP = 0;
    if (revive > 0) {
      // A revive must come before StopTime, because Heal does nothing once runOver_ is set.
      // Starting from 0, it fills up to maxHP, and it refreshes lowHP and the bar itself, hence
      // the early return.
      revive -= 1;
      Heal(maxHP);
      return;
    }
    if (Player* p = player.get()) p->Death();
    StopTime(4, false, true);
  }
  if (PlayerHP* bar = playerHP.get()) bar->UpdateHP(curHP, maxHP);
}

void GM::Heal(float h) {
  if (runOver_) return; // a dead player stays dead; a revive heals from 0 before that
  curHP = std::min(maxHP, curHP + h);
  // Recomputed on every change of hit points: 25 of 100 is low, 40 is not. The maxHP test avoids
  // dividing by 0.
  lowHP = maxHP > 0 && curHP / maxHP <= 0.3f;
  if (PlayerHP* bar = playerHP.get()) bar->UpdateHP(curHP, maxHP);
}

void GM::hashState(dr::StateHasher& h) const {
  h.add(curHP);
  h.add(maxHP);
  h.add(enemyLeft);
  h.add(tempXP);
  h.add(curCoins);
  h.add(curGems);
  h.add(isTimeStoped);
  h.add(timeSpeed);
  h.add(canBlock);
  h.add(revive);
}
