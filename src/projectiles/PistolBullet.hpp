#pragma once
// PistolBullet: a flying bullet of the Pistols, the Shotgun, the SMG or the Launcher. Its `type`
// is 1 (plain bullet), 2 (shotgun pellet: may burst into fire) or 6 (launcher grenade: every strike
// is a blast of radius 6); any other type flies and strikes nothing.
//
// Hooks: start (the profile and the run; the run's bullet-speed factor, the pierce draw, the
// strike radius by type; its own removal 2 s on), update (flies along its forward axis, strikes
// the first listed enemy whose hitPoint it reaches, and with `pierce` each further one once).
// Reads GM (enemies, bulletSpeed, pierceChance, the damage roll's stats, the player's special),
// Main (curGun, curSkin, powers, the sounds). Calls Enemy::Hit. Spawned by GunTrigger's shots,
// which also remove it 2 s after its spawn.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

#include <string>
#include <vector>

namespace dr {
class StateHasher;
}

class Enemy;
class GM;
class Main;

class PistolBullet : public dr::Component {
private:
  dr::Ref<Main> main;  // the profile, taken at the first frame
  bool isAlive = true; // the bullet can still strike

public:
  std::string hit;           // template: the hit effect (shown 0.2 s, from a pool; a grenade's removed 0.5 s on)
  std::string rocket;        // template: the falling rocket a strike may call
  std::string fireExplosion; // template: a pellet's fire burst (removed 0.5 s on)
  float speed = 10;          // flight speed, units per second, > 0 (times GM::bulletSpeed at the first frame)

private:
  dr::Ref<GM> gm;      // the run, taken at the first frame
  bool pierce = false; // flies on after a strike; drawn once at the first frame

public:
  std::vector<dr::Ref<Enemy>> pEnemies; // enemies this piercing bullet has struck
  int type = 1;                         // 1 plain bullet, 2 shotgun pellet, 6 launcher grenade

private:
  float range = 0;         // strike radius around the bullet, units: 1, 1.5 or 2 by type; 0 never strikes
  bool canExplode = false; // a pellet's fire burst is still to come

public:
  // Radii, units (strictly closer than).
  static constexpr float kPlainRange = 1, kPelletRange = 1.5f, kGrenadeRange = 2;
  static constexpr float kGrenadeBlast = 6; // a grenade strikes every hitPoint this close
  static constexpr float kFireBurst = 4;    // a pellet's fire burst strikes every hitPoint this close
  static constexpr float kFireDivisor = 1.5f;
  // The burst without the special: Shotgun, skin 6 and a draw from 0 to 99 of at most kFireChance.
  static constexpr int kFireChance = 24;
  static constexpr float kFireJitter = 0.5f; // the burst effect's offset on each axis, units
  static constexpr float kLifetime = 2;      // seconds from the spawn to the removal
  static constexpr float kHitLife = 0.2f, kBlastLife = 0.5f, kFireLife = 0.5f; // effects, seconds
  static constexpr float kBlastAhead = 1; // a grenade's blast effect sits this far ahead, units

  // Spawns `rocket` above point `p` (offset (-10.1, +17.11, 0)) with the template's rotation.
  void CreateRocket(const dr::Vec3& p);

  // Read-outs for tests and tools.
  bool alive() const { return isAlive; }
  bool pierces() const { return pierce; }
  float strikeRange() const { return range; }
  bool burstPending() const { return canExplode; }

public:
  // What it plays with, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;

private:
  // One strike on `e`, steps after the rocket call; returns whether the bullet flies on.
  bool strike(Enemy& e, GM& run);
};
