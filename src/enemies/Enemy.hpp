#pragma once
// Enemy: every zombie, snake, egg and boss of a level. The kind is the integer `type`:
// 1, 2 plain zombies; 3 poisoner; 4 ranged; 5 pumpkin-head; 6 splitter; 61 snake; 201 egg;
// 100, 200, 300 the bosses of maps 1, 2 and 3.
//
// Life: placed by SetPoint (the spawner, eggs, splitters, boss calls) -> emerges (an animation
// event "ShowEnd", or on its own for snakes and eggs) -> registers in GM::enemies and chases the
// target through its NavAgent -> dies (Kill) -> the corpse waits 2 s, sinks 1 s and is removed.
//
// Hooks: start (links the profile, the run and the target; picks the re-path period), update
// (hit flash, corpse, egg emergence and hatching, chasing, knock-back, reach, ranged timing),
// onDestroy (an enemy removed while still registered leaves GM::enemies).
// Operations by name, called by the enemy's animation clips: "ShowEnd", "Shoot", "Swing",
// "CheckHit", "StopAgent", "AgentMove"; "ChangeTarget" and "ResetTarget" are called by the
// player's special. Hit requests come through Hit (projectiles, blasts and the enemy itself).
// Reads GM (enemies, spawner, curStage), Main (curGun), FixedTime::fixedFrameRate.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/Slab.hpp"
#include "platform/core/WorldLocal.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace dr {
class Animator;
class AudioSource;
class MeshRenderer;
class ParticleSystem;
class NavAgent;
class SceneObject;
class StateHasher;
} // namespace dr

class Main;
class GM;
class EnemyHP;

class Enemy : public dr::Component {
public:
  Enemy();
  ~Enemy() override;
  DR_SLAB_ALLOCATED(Enemy)

  // What every frame's update and the hit tests read, together at the front: a thousand enemies
  // a frame then touch a few cache lines each rather than most of the object.
  int type = 1;             // the kind (see above)
  bool isAlive = true;      // false from death on
  bool canStart = false;    // emerged and registered: takes hits, chases, attacks
  bool isAttack = false;    // the target is closer than attackDistance
  bool run = false;         // running: animation bool "run", agent speed maxSpeed
  bool special = false;     // blinded by the player's special
  bool isDead = false;      // the corpse sinks
  int lRend = 0;            // number of parts to flash, set on the first frame
  float curHP = 0;          // current health
  float maxHP = 0;          // full health after day scaling, > 0 once placed
  float attackDistance = 3; // melee reach, units, > 0
  float knockPower = 0;     // knock-back speed, units per second; decays each frame
  float shootCD = 0;        // seconds to the next ranged attack
  float dist = 0;           // distance to the target, units
  float deadTimer = 2;      // seconds from death until the corpse sinks
  float shootReload = 5;    // kind 4's ranged cooldown, seconds, > 0
  float boss1ShootCD = 4;   // kind 100's laser cooldown, seconds, > 0 (day-scaled)
  float eggTimer = 5;       // seconds from emergence to hatching
  int findPlayer = 30;      // re-path period in physics ticks, 30..49
  int pathTick = -1;        // the physics tick of the last re-path: a frame without a tick does not repeat it
private:
  // The reach and running bools as last written to `animator` (which one: sentTo_). Nothing else
  // writes them, so a frame whose values are unchanged leaves the animator untouched.
  dr::Ref<dr::Animator> sentTo_;
  bool sentAttack_ = false, sentRun_ = false;

public:
  int hIsAttack, hRun, hIdle, hSpeed, hRange, hHit; // animation parameter ids
  std::array<int, 2> hDeads;                        // ids of "dead1", "dead2"
  int hEmission;                                    // id of the material colour "_Emission"
  dr::Color color{0, 0, 0, 0};                      // current hit-flash colour
  dr::Color white{1.5f, 1.5f, 1.5f, 1.5f};          // flash colour set on a hit
  dr::Color black{0, 0, 0, 1};                      // colour the flash fades to
  dr::Ref<dr::SceneObject> target;                  // what the enemy chases and faces: the player
  dr::Ref<dr::NavAgent> agent;                      // moves the enemy; its speed is the walking speed
  dr::Ref<dr::Animator> animator;                   // body animation (animated kinds only)
  dr::Ref<dr::SceneObject> hitPoint;                // where projectiles aim and drops appear
  std::vector<dr::Ref<dr::MeshRenderer>> rends;     // the body parts that flash when hit

  dr::Ref<Main> main;                                // the profile, taken at the first frame
  dr::Ref<dr::SceneObject> shieldGO;                 // shield worn while armoured (not kind 5)
  std::string shieldPrefab;                          // template: shield debris when the armour breaks
  std::string coinGO;                                // template: coin drop
  std::string gemGO;                                 // template: gem drop
  dr::Ref<GM> gm;                                    // the run, taken at the first frame
  dr::Ref<EnemyHP> enemyHP;                          // the floating health bar
  dr::Ref<dr::SceneObject> head;                     // hidden at death; shown when a pumpkin breaks
  dr::Ref<dr::ParticleSystem> deathVFX;              // death burst, detached at death and removed 2 s later
  float maxSpeed = 0;                                // running speed, units per second, >= 0 (day-scaled)
  dr::Ref<dr::SceneObject> curPoint;                 // spawn point it was placed at, until it has emerged
  bool canSpeedup = false;                           // may start running when hurt
  dr::Ref<dr::ParticleSystem> bloodVFX;              // plays on a critical hit
  dr::Ref<dr::SceneObject> bulletPoint;              // muzzle of the first boss's laser
  float damage = 15;                                 // melee and laser damage, >= 0 (day-scaled)
  std::vector<dr::Ref<dr::AudioSource>> deathSounds; // at least two
  dr::Ref<dr::AudioSource> shieldSound;
  bool isArmored = false;                                     // a first life of armour
  std::string poison;                                         // template: the poisoner's puddle
  float baseHP = 100;                                         // health before day scaling, > 0
  dr::Ref<dr::ParticleSystem> shootVFX;                       // muzzle of kinds 4 and 200; their shots start there
  std::string skyBullet;                                      // template: the projectile Shoot spawns
  dr::Ref<dr::AudioSource> energyBlast;                       // shot sound
  bool firstWave = true, secondWave = true, thirdWave = true; // boss minion waves not yet released
  dr::Ref<dr::ParticleSystem> vfxPumpin;                      // pumpkin burst of kind 5
  dr::Ref<dr::SceneObject> pumpkinGO;                         // the pumpkin kind 5 wears
  dr::Vec3 startTargetP{0, 0, 0};                             // where an egg rises to
  std::string damageText; // template: the number each hit shows (DamageNumber); empty for none

  // Set by the player's "Zombies can't see You" special while it lasts, so that enemies that
  // emerge meanwhile are blinded at once.
  static inline dr::WorldValue<bool> playerSpecialActive; // the special ability is running

  // Places the enemy at spawn point `p` (or where it stands, with no point) and scales its
  // health, speeds and damage to day `curDay` (>= 1).
  void SetPoint(dr::SceneObject* p, int curDay);
  // Registers the enemy with the run and lets it start.
  void ShowEnd();
  // Blinds the enemy (the sniper's special): it stops and no longer re-paths.
  void ChangeTarget();
  // Ends the blinding: the agent moves again.
  void ResetTarget();
  void Shoot();
  void Swing();
  // Hurts the target if it is within 1.3 x attackDistance.
  void CheckHit();
  void StopAgent();
  void AgentMove();

  // A hit request: `p` damage (>= 0), `crit` a critical hit. Ignored before ShowEnd and after
  // death. In order: the knock-back roll, the damage, the flash, the critical-hit challenge, the
  // armour's end, running when hurt, the pack's rush, a boss's minion waves, then the death.
  // It may remove the enemy from GM::enemies during the call.
  void Hit(float p, bool crit);
  // The death: the special's charge, skin 10's heal, a snake's burst, a splitter's snakes, the
  // challenges, experience, drops, the kill heal and the shake, then the tear-down and the
  // spawner's day-end rule (a won day ends within this call). Does nothing once dead.
  void Kill();
  // Leaves the run: out of GM::enemies, no longer alive, agent off; the corpse starts to sink.
  void Teardown();

  // Day scaling. The day factor, 1 on day 1, grows by kDayFactorStep a day and multiplies speeds
  // and damage. Health on day d is baseHP + baseHP / kHealthSteps x (d - 1); from day
  // kLateHealthFrom on, baseHP is first raised by (d - kLateHealthFrom + 1) / kHealthSteps.
  static constexpr float kDayFactorStep = 0.08f;
  static constexpr float kHealthSteps = 10;
  static constexpr int kLateHealthFrom = 5;
  // A snake's strike: a whole number from kSnakeDamageMin to kSnakeDamageMax, whatever the day.
  static constexpr int kSnakeDamageMin = 3, kSnakeDamageMax = 7;

  // The day factor of day `day`: 1 + kDayFactorStep x (day - 1).
  static float DayFactor(int day) { return 1.0f + kDayFactorStep * static_cast<float>(day - 1); }
  // How far the hit point lies from the enemy's own place, units; -1 without a hit point. A rigid
  // offset, measured once (hit tests use it to pass over far enemies quickly).
  float hitPointReach() const;
  // Kinds that drive an animation controller (all but 200, 201 and 61).
  bool animated() const { return type != 200 && type != 201 && type != 61; }

  // The state hash: kind, position, health and timers.
  void hashState(dr::StateHasher& hasher) const override;

public:
  static constexpr float kKnockPower = 10;          // knock-back speed a knocking hit gives, units per second
  static constexpr float kPackRushRadius = 5;       // a badly hurt enemy sets running those this close, units
  static constexpr float kSkin10HealChance = 0.03f; // skin 10: chance per kill of a full heal

protected:
  void start() override;
  void update() override;
  void onDestroy() override;

  static constexpr float kDamageTextRise = 1; // a hit's number starts this far above hitPoint, units

private:
  void startRunning();
  void playDeathSound();
  void dropShield();
  void drop(const GM* run, const struct KindRules* k);
  void showDamage(float p, bool crit);
  void faceTarget();
  void setAgentStopped(bool stopped);
  void setAgentDestination(const dr::Vec3& p);
  void hatch();
  mutable float hitPointReach_ = -2; // -2: not measured yet
  uint32_t rushMark_ = 0;            // the pack-rush snapshot that saw it listed (PackRush.hpp)
  friend class PackRush;
};
