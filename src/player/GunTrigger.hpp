#pragma once
// GunTrigger: the shots of a gun, called by name from the gun's firing animation. Each shot
// spawns the shot's sound object (removed after 1 s), flashes the muzzle (one particle; the
// Sniper has no flash) and spawns the gun's fan of projectiles, which the two extra-bullet run
// upgrades widen: neither fires the centre pattern, exactly one the side pattern, both the two
// together. The Flamethrower has no projectiles: its three flames switch trigger volumes on and
// off instead, and at the first frame they grow with the gun's reach.
//
// Hooks: awake (registers the operations), start (the run manager, the profile; the flames'
// scale and place with the Flamethrower).
// Reads GM (extraBullet1, extraBullet2, range) and Main (curGun, weapons).
// Called by: the gun controllers' animation events only (RightPistolFire, LeftPistolFire,
// ShotgunFire, SmgFire, SniperFire, LauncherFire, StartFlame, HideFlameCol, StopFlame).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace dr {
class AudioSource;
class BoxCollider;
class ParticleSystem;
class SceneObject;
} // namespace dr

class GM;
class Main;

class GunTrigger : public dr::Component {
public:
  // Gun ids whose fan the create operations spawn (1 Pistols, 2 Shotgun, 3 SMG, 4 Sniper,
  // 6 Launcher): degrees of fan slot `type` (1 centre, 2/3 the side angle, 4/5 the Shotgun's
  // outer angle), positive turning clockwise seen from above; 0 for a slot the gun lacks.
  static float SlotAngle(int gun, int32_t type);
  // Projectiles of a shot are removed this long after they were spawned (not the beam), seconds.
  static constexpr float kProjectileLife = 2;
  static constexpr float kSoundLife = 1; // seconds the shot's sound object lives

  // Projectile templates of guns 1, 2, 3, 4 and 6 (preset).
  std::string pistolBullet, shotgunBullet, smgBullet, sniperBullet, launcherRocket;
  // Muzzles (preset): their objects give a projectile's start position and rotation; one
  // particle is the flash.
  dr::Ref<dr::ParticleSystem> rightPistolVFX, leftPistolVFX, shotgunVFX, smgVFX, sniperVFX;
  dr::Ref<dr::ParticleSystem> flameVFX, flameVFX2, flameVFX3; // the centre flame, the two side flames
  dr::Ref<dr::ParticleSystem> launcherVFX;

private:
  dr::Ref<GM> gm;     // the run manager, taken at the first frame
  dr::Ref<Main> main; // the profile, taken at the first frame
  float range = 0;    // the Flamethrower's reach, units: its range x GM.range

public:
  // The flames' hit volumes (preset): 1 the centre flame, 2 and 3 the side flames.
  dr::Ref<dr::BoxCollider> flameCol1, flameCol2, flameCol3;
  std::string gunSound;               // preset: template of the short-lived object that sounds a shot
  dr::Ref<dr::AudioSource> flameLoop; // preset: the Flamethrower's looping sound

  // One shot of the named gun.
  void RightPistolFire();
  void LeftPistolFire();
  void ShotgunFire();
  void SmgFire();
  void SniperFire();
  void LauncherFire();
  // The flame: on (or kept on), its volumes off with the effects running, all off.
  void StartFlame();
  void HideFlameCol();
  void StopFlame();

  // One projectile from muzzle `t` in fan slot `type`.
  void CreateBullet(dr::SceneObject& t, int32_t type);
  void CreateShotgunBullet(dr::SceneObject& t, int32_t type);
  void CreateSmgBullet(dr::SceneObject& t, int32_t type);
  void CreateSniperBullet(dr::SceneObject& t, int32_t type);
  void CreateLauncherBullet(dr::SceneObject& t, int32_t type);

  float flameRange() const { return range; }

protected:
  void awake() override;
  void start() override;

private:
  using Create = void (GunTrigger::*)(dr::SceneObject&, int32_t);
  // The shot's sound, the muzzle's flash (when `flash`) and the fan of `gun` from the muzzle.
  void shot(const dr::Ref<dr::ParticleSystem>& muzzle, bool flash, int gun, Create create);
  // Clones `templ` at the muzzle, turned by `degrees` about its own vertical axis; removed after
  // `life` seconds when life > 0.
  dr::SceneObject* spawn(const std::string& templ, dr::SceneObject& t, float degrees, float life);
  bool extra1() const;
  bool extra2() const;
  std::vector<std::string> missing; // templates found missing, each logged once
};
