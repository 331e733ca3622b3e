/*
 * Turns named operations into projectiles or flames. A projectile operation goes through shot,
 * which counts it, starts sound and flash, and picks fan slots from the two upgrades; the create
 * method passed in supplies the template and the angle from SlotAngle, and spawn clones it at the
 * muzzle. Flame operations bypass that path and switch colliders, effects and a looping sound
 * directly. Both paths read the run manager stored by start; until then the upgrades read as off
 * and shots go uncounted.
 */
#include "player/GunTrigger.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "player/GunTable.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kFlamethrower = 5;
constexpr float kFlameScale = 0.26f; // the flames' scale per unit of reach
constexpr float kFlameLift = 0.04f;  // units the flames move up their own axis per unit of reach

void switchVolume(const dr::Ref<dr::BoxCollider>& col, bool on) {
  if (dr::BoxCollider* c = col.get()) c->setEnabled(on);
}

void play(const dr::Ref<dr::ParticleSystem>& vfx) {
  if (dr::ParticleSystem* p = vfx.get()) p->play();
}

} // namespace

// Even slots turn positive and odd ones negative, so gun 2 gives 15, -15, 35 and -35 for slots 2
// to 5. Slot 1, unknown slots and unknown gun ids give 0.
float GunTrigger::SlotAngle(int gun, int32_t type) {
  const GunRules* g = gunRules(gun);
  if (!g) return 0;
  switch (type) {
  case 2:
    return g->sideAngle;
  case 3:
    return -g->sideAngle;
  case 4:
    return g->outerAngle;
  case 5:
    return -g->outerAngle;
  default:
    return 0;
  }
}

void GunTrigger::awake() {
  // These strings are the names callers use, so renaming a method is harmless but changing its
  // string breaks the link.
  registerOp("RightPistolFire", [this] { RightPistolFire(); });
  registerOp("LeftPistolFire", [this] { LeftPistolFire(); });
  registerOp("ShotgunFire", [this] { ShotgunFire(); });
  registerOp("SmgFire", [this] { SmgFire(); });
  registerOp("SniperFire", [this] { SniperFire(); });
  registerOp("LauncherFire", [this] { LauncherFire(); });
  registerOp("StartFlame", [this] { StartFlame(); });
  registerOp("HideFlameCol", [this] { HideFlameCol(); });
  registerOp("StopFlame", [this] { StopFlame(); });
}

void GunTrigger::start() {
  gm = GM::instance;
  main = Main::instance;
  const Main* P = main.get();
  const GM* run = gm.get();
  // With any other gun the method ends here and range stays 0, which flameRange then reports. The
  // size test guards the read of entry 4 below.
  if (!P || !run || P->curGun != kFlamethrower || P->weapons.size() < kFlamethrower) return;
  // The flames grow and reach further with the gun's range and the range upgrades; they rise
  // as they grow so that a bigger flame still leaves the nozzle.
  range = P->weapons[kFlamethrower - 1].range * run->range;
  for (const dr::Ref<dr::ParticleSystem>* vfx : {&flameVFX, &flameVFX2, &flameVFX3}) {
    dr::ParticleSystem* p = vfx->get();
    if (!p) continue;
    dr::Transform& t = p->transform();
    t.localScale = dr::Vec3(range * kFlameScale);
    // The scale is assigned but this move is relative, so running it twice would lift the flames
    // twice. A range of 5 gives scale 1.3 and a lift of 0.2.
    t.translate({0, range * kFlameLift, 0}, dr::Space::Self);
  }
}

// A missing run manager counts as no upgrade, so shots fall back to the centre pattern.
bool GunTrigger::extra1() const {
  const GM* run = gm.get();
  return run && run->extraBullet1;
}

bool GunTrigger::extra2() const {
  const GM* run = gm.get();
  return run && run->extraBullet2;
}

// ---- Shots -------------------------------------------------------------------------------------

void GunTrigger::shot(const dr::Ref<dr::ParticleSystem>& muzzle, bool flash, int gun, Create create) {
  dr::World& w = world();
  if (GM* run = gm.get()) ++run->shots;
  if (!gunSound.empty())
    if (dr::SceneObject* sound = w.instantiate(gunSound, transform().position())) w.remove(*sound, kSoundLife);
  // The count and the sound come before this check, so a shot without a muzzle is still counted
  // and heard but spawns no projectile.
  dr::ParticleSystem* m = muzzle.get();
  if (!m) return;
  if (flash) m->emit(1);
  dr::SceneObject& t = m->object();
  // Neither upgrade or both: the centre pattern; one or both: the side pattern. The Shotgun's
  // centre is three pellets (slots 1..3) and its side four (2..5), so with both it fires 1..5.
  const bool e1 = extra1(), e2 = extra2();
  // Equal flags select the centre and any set flag selects the sides, so both blocks run only when
  // both upgrades are on. A gun other than the Shotgun then fires slots 1, 2 and 3.
  const bool centre = e1 == e2, side = e1 || e2, shotgun = gun == 2;
  if (centre) {
    (this->*create)(t, 1);
    if (shotgun) {
      (this->*create)(t, 2);
      (this->*create)(t, 3);
    }
  }
  if (side) {
    // With both upgrades the centre block has already made the Shotgun's slots 2 and 3; without
    // this test they would be spawned twice.
    if (!shotgun || !centre) {
      (this->*create)(t, 2);
      (this->*create)(t, 3);
    }
    if (shotgun) {
      (this->*create)(t, 4);
      (this->*create)(t, 5);
    }
  }
}

// Both pistols use gun id 1 and the same template; they differ only in the muzzle, and each call
// fires a whole fan.
void GunTrigger::RightPistolFire() { shot(rightPistolVFX, true, 1, &GunTrigger::CreateBullet); }
void GunTrigger::LeftPistolFire() { shot(leftPistolVFX, true, 1, &GunTrigger::CreateBullet); }
void GunTrigger::ShotgunFire() { shot(shotgunVFX, true, 2, &GunTrigger::CreateShotgunBullet); }
void GunTrigger::SmgFire() { shot(smgVFX, true, 3, &GunTrigger::CreateSmgBullet); }
// Even without a flash the muzzle reference must be set, because its object places the beam.
void GunTrigger::SniperFire() { shot(sniperVFX, false, 4, &GunTrigger::CreateSniperBullet); }
void GunTrigger::LauncherFire() { shot(launcherVFX, true, 6, &GunTrigger::CreateLauncherBullet); }

// ---- Projectiles -------------------------------------------------------------------------------

dr::SceneObject* GunTrigger::spawn(const std::string& templ, dr::SceneObject& t, float degrees, float life) {
  dr::World& w = world();
  if (!w.templates().has(templ)) {
    // Missing content: say so once rather than on every shot of a fast gun.
    if (std::find(missing.begin(), missing.end(), templ) == missing.end()) {
      // The list belongs to this component, so another GunTrigger lacking the same template logs
      // its own error.
      missing.push_back(templ);
      dr::log::error("GunTrigger on \"{}\": no projectile template \"{}\"; its shots spawn nothing", object().name,
                     templ);
    }
    return nullptr;
  }
  dr::SceneObject* o = w.instantiate(templ, t.transform().position(), t.transform().rotation());
  if (!o) return nullptr;
  // The turn comes after cloning and about the clone's own axis, so the fan tilts with the muzzle
  // instead of staying level with the ground.
  if (degrees != 0) o->transform().rotate(dr::Vec3(0, degrees, 0), dr::Space::Self);
  if (life > 0) w.remove(*o, life);
  return o;
}

void GunTrigger::CreateBullet(dr::SceneObject& t, int32_t type) {
  spawn(pistolBullet, t, SlotAngle(1, type), kProjectileLife);
}

void GunTrigger::CreateShotgunBullet(dr::SceneObject& t, int32_t type) {
  spawn(shotgunBullet, t, SlotAngle(2, type), kProjectileLife);
}

void GunTrigger::CreateSmgBullet(dr::SceneObject& t, int32_t type) {
  // Every SMG bullet, the centre one included, strays by its own random turn.
  const float spread = kGunRules[2].spread;
  // The stray adds to the slot angle: with a side angle of 8 and a spread of 6, slot 2 lands
  // between 2 and 14 degrees and slot 3 between -14 and -2.
  spawn(smgBullet, t, SlotAngle(3, type) + world().random().range(-spread, spread), kProjectileLife);
}

void GunTrigger::CreateSniperBullet(dr::SceneObject& t, int32_t type) {
  spawn(sniperBullet, t, SlotAngle(4, type), 0); // the beam removes itself
}

void GunTrigger::CreateLauncherBullet(dr::SceneObject& t, int32_t type) {
  spawn(launcherRocket, t, SlotAngle(6, type), kProjectileLife);
}

// ---- Flame -------------------------------------------------------------------------------------

void GunTrigger::StartFlame() {
  if (GM* run = gm.get()) ++run->shots;
  // The check lets repeated calls keep a running loop going instead of starting it again.
  if (dr::AudioSource* loop = flameLoop.get(); loop && !loop->isPlaying()) loop->play();
  const bool e1 = extra1(), e2 = extra2();
  // Same choice as in shot. This method only switches things on; turning volumes off is left to
  // HideFlameCol and StopFlame.
  if (e1 == e2) { // neither or both: the centre flame
    switchVolume(flameCol1, true);
    play(flameVFX);
  }
  if (e1 || e2) { // one or both: the side flames
    switchVolume(flameCol2, true);
    switchVolume(flameCol3, true);
    play(flameVFX2);
    play(flameVFX3);
  }
}

// Clears all three volumes whatever the upgrades are, leaving effects and sound running until
// StopFlame; the next StartFlame switches the needed volumes on again.
void GunTrigger::HideFlameCol() {
  switchVolume(flameCol1, false);
  switchVolume(flameCol2, false);
  switchVolume(flameCol3, false);
}

void GunTrigger::StopFlame() {
  if (dr::AudioSource* loop = flameLoop.get()) loop->stop();
  // All three effects are stopped without asking which were started, so the upgrades need not be
  // the same as at StartFlame.
  for (const dr::Ref<dr::ParticleSystem>* vfx : {&flameVFX, &flameVFX2, &flameVFX3})
    if (dr::ParticleSystem* p = vfx->get()) p->stop();
  HideFlameCol();
}
