/*
 * Fills and drains the gauge of a gun's special. start picks the animation names for the current
 * gun, Charge sets the bar's goal and announces a full gauge once, and Clear begins the drain,
 * which update carries on until endSpecial. The full flag is mirrored in the run's fullSpecial,
 * and Clear has to run before Charge can announce again.
 */
#include "ui/Special.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/widgets/Widget.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"

#include <array>

namespace {

struct GunAnimations {
  const char* progress;
  const char* ready;  // desktop
  const char* ready2; // phone builds
};

// clang-format off
constexpr std::array<GunAnimations, 6> kGunAnimations{{
    {"Progress",             "Ready",             "Ready2"},
    {"ShotgunProgress",      "ShotgunReady",      "ShotgunReady2"},
    {"SmgProgress",          "SmgReady",          "SmgReady2"},
    {"SniperProgress",       "SniperReady",       "SniperReady2"},
    {"FlamethrowerProgress", "FlamethrowerReady", "FlamethrowerReady2"},
    {"launcherProgress",     "launcherReady",     "launcherReady2"},
}};
// clang-format on

constexpr int kSniper = 4;
constexpr int kFlamethrower = 5;

} // namespace

void Special::start() {
  gm = GM::instance;
  main = Main::instance;
  const Main* P = main.get();
  if (P && P->curGun >= 1 && P->curGun <= 6) {
    // curGun counts from 1 and the table from 0, so gun 4 reads entry 3, the sniper names.
    const GunAnimations& names = kGunAnimations[static_cast<size_t>(P->curGun - 1)];
    curProgress = names.progress;
    ready = names.ready;
    ready2 = names.ready2;
  }
  dr::Widget* w = sk.get();
  if (!w || curProgress.empty()) return; // no gun of the six: the widget shows nothing
  bar = w->state().setAnimation(0, curProgress, false);
  if (bar) {
    bar->timeScale = 0;
    bar->trackTime = 0;
  }
}

void Special::Charge(float a) {
  tFrame = a / kFrameScale;
  // Testing full keeps further charging from restarting the ready animation.
  if (a >= kFullCharge && !full) {
    const Main* P = main.get();
    const std::string& name = P && P->isMobile ? ready2 : ready;
    if (dr::Widget* w = sk.get(); w && !name.empty()) w->state().setAnimation(kReadyTrack, name, false);
    full = true;
    if (GM* run = gm.get()) run->fullSpecial = true;
  }
}

void Special::Clear() {
  full = false;
  if (GM* run = gm.get()) run->fullSpecial = false;
  // The drain starts from a full charge, whatever was collected. Only the gauge's side is switched
  // on here, though endSpecial also clears the flags of the player and the enemies.
  isSpecial = true;
  specialAmount = kFullCharge;
  if (dr::Widget* w = sk.get()) w->state().clearTrack(kReadyTrack);
}

void Special::update() {
  const float dt = world().time().deltaTime;
  if (bar) bar->trackTime = dr::lerp(bar->trackTime, tFrame, dt * kBarRate);
  if (!isSpecial) return;
  specialAmount -= kDrainRate * dt;
  // While the special runs, this replaces any goal that Charge has set.
  tFrame = specialAmount / kFrameScale;
  if (specialAmount <= 0) endSpecial();
}

void Special::endSpecial() {
  isSpecial = false;
  // The last drain step can take the amount below zero, so the goal is put back to exactly empty.
  tFrame = 0;
  Enemy::playerSpecialActive = false;
  GM* run = gm.get();
  Player* player = run ? run->player.get() : nullptr;
  if (player) player->special = false;
  const Main* P = main.get();
  // The shared flags are cleared before this exit, so they are reset even without a Main.
  if (!P) return;
  // The clean-up goes by the gun held as the special ends: gun 5 stops the player's effect, gun 4
  // resets the target of the run's enemies.
  if (P->curGun == kFlamethrower && player)
    if (dr::ParticleSystem* fx = player->healVFX.get()) {
      fx->stop();
      fx->object().setActive(false);
    }
  if (P->curGun == kSniper && run)
    for (const dr::Ref<Enemy>& ref : run->enemies)
      if (Enemy* e = ref.get()) e->ResetTarget();
}

// The bar's track time is left out, as it only trails tFrame for display.
void Special::hashState(dr::StateHasher& h) const {
  h.add(full);
  h.add(isSpecial);
  h.add(specialAmount);
  h.add(tFrame);
}
