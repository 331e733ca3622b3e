#pragma once
// GM: the run manager of a level scene, reached through GM::instance. It lives exactly as long as
// its scene (a restart reloads the scene and so starts a fresh run). At its first frame it saves
// the profile, turns it into this run's stats and writes the 25 run-upgrade card texts.
//
// Hooks: awake (becomes `instance`), start (the run's set-up), update (regeneration, the block
// shield, the damage overlay and the slow-motion stop), onDestroy (clears `instance`).
// Reads the profile (Main::instance); writes the run's stats, which the run upgrades, the
// player, the projectiles, the enemies and the pickups read and change.
// References to objects that arrive with later content (player, spawner, HUD, end window ...)
// are handles that may be null; the set-up skips what is not there.
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/WorldLocal.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dr {
class StateHasher;
class Image;
class SceneObject;
} // namespace dr

class AdDisplay;
class Main;
class Player;
class Enemy;
class ShakeTransform;
struct ShakeTransformEventData;
class PlayerHP;
class Spawner;
class TextAnim;
class Upgrade;
class ProgressBar;
class EndWnd;
class Transition;

class GM : public dr::Component {
public:
  static constexpr int kUpgradeCount = 25;
  static constexpr float kChoiceMusicVolume = -7;   // dB of "MusicVolume" while the cards are up
  static constexpr float kChoiceCloseDelay = 0.75f; // seconds from a card's click to the next day

  GM() = default;
  ~GM() override;

  dr::Ref<AdDisplay> adDisplay; // preset; no run logic uses it

private:
  dr::Ref<Main> main; // the profile, taken at the first frame

public:
  int32_t curStage = 1;                             // map number of this scene, 1..3
  static dr::WorldInstance<GM> instance;            // this world's run manager
  dr::Ref<Player> player;                           // preset
  std::vector<dr::Ref<Enemy>> enemies;              // enemies that can be targeted
  std::shared_ptr<ShakeTransformEventData> shake01; // preset: the camera shake of ShakeScreen type 1

private:
  dr::Ref<ShakeTransform> shakeTransform; // the shaker on this object
  bool isTimeStoped = false;              // a slow-motion stop is running
  float timeSpeed = 1;                    // speed factor of the slow-motion stop, 0..1

public:
  dr::Ref<dr::Image> playerBlood; // preset: full-screen damage overlay

private:
  bool hitPlayer = false; // the overlay is fading back

public:
  dr::Color c1{1, 0, 0, 0};    // the overlay's resting colour (its hue blue with the colour-safe palette)
  dr::Color c2{1, 0, 0, 0.5f}; // the overlay's colour at a hit (the same)

private:
  float hitTimer = 0; // seconds before the overlay fades, >= 0

public:
  dr::Ref<PlayerHP> playerHP; // preset: the hit-point bar
  dr::Ref<Spawner> spawner;   // preset: days and waves
  dr::Ref<TextAnim> showText; // preset: the day banner

private:
  bool victory = false, death = false; // how the running slow-motion stop ends

public:
  std::string rewardChest;                // preset: template of the chest spawned after each won day
  std::vector<dr::Ref<Upgrade>> upgrades; // preset: the three upgrade cards
  int32_t enemyLeft = 0;                  // enemies of the current day not yet killed, >= 0
  std::vector<std::string> upgradesText;  // the 25 card texts, index = upgrade id - 1
  std::vector<int32_t> curUpgrades;       // upgrade ids taken or barred in this run
  dr::AudioMixer* mixer = nullptr;        // preset: the mixer ("MasterPitch", "MusicVolume"); not owned
  dr::Ref<dr::SceneObject> joystick;      // preset: the on-screen joystick, shown on phone builds
  dr::Ref<ProgressBar> progressBar;       // preset: the day progress bar
  dr::Ref<EndWnd> endWnd;                 // preset: the end window
  int32_t curCoins = 0, curGems = 0;      // collected in this run
  int32_t baseCoins = 0, baseGems = 0;    // the profile's coins and gems when the run started
  float tempXP = 0;                       // experience earned in this run, >= 0
  bool dualPistols = false;               // both pistols fire together
  bool extraBullet1 = false, extraBullet2 = false;
  float damage = 0;      // base damage of one shot, > 0
  float bulletSpeed = 1; // projectile speed factor, > 0
  float critChange = 0;  // critical-hit chance, 0..1
  float critDamage = 2;  // damage factor of a critical hit, >= 1
  float moreDamage = 1;  // damage factor of every hit, > 0
  float fireRate = 1;    // speed of the gun's firing animation, > 0
  float knockback = 0;   // chance that a hit knocks the enemy back, 0..1
  float lessDamage = 1;  // damage taken is divided by it, >= 1
  float gemRate = 0;     // percent chance that a kill drops a gem instead of a coin, 0..100
  float curHP = 0, maxHP = 0;
  int32_t moreCoins = 0;  // extra coins added to every coin picked up, >= 0
  float moveSpeed = 1;    // movement speed factor, > 0
  float pierceChance = 0; // chance that a projectile pierces, 0..1
  float range = 1;        // factor on the gun's range, > 0
  bool killHeal = false;
  int32_t revive = 0; // full heals left on death, >= 0
  float charge = 0;   // special-ability charge per charging step, > 0
  bool canRocket = false;
  bool canLowHP = false;
  bool lowHP = false;    // curHP / maxHP <= 0.3
  float coinRange = 0;   // magnet radius in units, > 0
  bool canBlock = false; // the block shield is up

private:
  bool block = false;      // the block upgrade was taken
  float blockRecharge = 0; // seconds until the shield returns

public:
  bool distanceDamage = false, canMine = false, dayHeal = false, fullCrit = false;
  bool fullSpecial = false;       // the special ability is fully charged
  dr::Ref<Transition> transition; // preset: the scene fade
  float rocketChance = 0;         // chance per hit to call a rocket, 0..1
  float hpTimer = 0;              // seconds between regeneration steps; <= 0 means none

private:
  float curHPtimer = 0;   // regeneration countdown, seconds
  float curSkinHP = 0;    // skin-11 regeneration countdown, seconds
  float skinHP = 5;       // skin-11 regeneration interval, seconds
  float curSpecialHP = 0; // Flamethrower-special regeneration countdown, seconds
  float specialHP = 0.3f; // Flamethrower-special regeneration interval, seconds

public:
  bool canBoss = true; // the progress bar is live and a boss day's boss not yet called

  // Tallies of this run for the report, tools and tests; no rule reads them.
  int32_t kills = 0;        // enemies killed, every kind
  int32_t shots = 0;        // shots fired (each gun event that fires counts once)
  int32_t hitsTaken = 0;    // hits that reached the player (blocked ones too)
  int32_t cardsTaken = 0;   // run-upgrade cards chosen, the fallback card included
  int32_t specialsUsed = 0; // specials triggered

  // A testing switch for soak runs, off unless the app turns it on (it does so only for a
  // headless autopilot run asked for it, never for a normal run): hits still land and are counted,
  // but they never take the hit points below 1, so the run goes on for as many days as wanted.
  // Giving up still ends the run. One value per world, so a restart keeps it.
  static inline dr::WorldValue<bool> testingInvulnerable;

  // The run's stats from the profile (first-frame steps from the charge to the regeneration).
  void DeriveStats(const Main& P);
  // The skin and gun cases the player's first frame adds to the same stats (the player then
  // passes "dual" and "moveSpeed" on to its animation controllers).
  void ApplySkinAndGunCases(const Main& P);
  // Text of run-upgrade card `id` (1..25) for these power levels.
  static std::string UpgradeText(int id, const std::vector<int32_t>& powers);
  float regenerationCountdown() const { return curHPtimer; }

  // The slow-motion stop that ends a day (`v`) or the run (`d`), at speed factor `s`. Once a
  // death has started its stop the run is over: a won day reported later (a shot still in
  // flight) changes nothing, so the death always reaches the end window. A death during a won
  // day's stop takes over that stop and drops the day's pending reward.
  void StopTime(float s, bool v, bool d);
  // The won day's payout: the days challenge, the reward chest and its sound. A delayed call.
  void GetReward();
  // Stops the spawner and opens the end window. A delayed call.
  void ShowEnd();
  // Ends the run as a death (the options panel's menu button); nothing once the player is dead.
  void EndGame();
  // Shake `t` = 1 on the camera shaker; other values do nothing.
  void ShakeScreen(int32_t t);
  // Opens the run-upgrade choice; the reward chest calls it 0.7 s after it opens. The music
  // dips, the cards get their upgrades (the fallback filling in when fewer than three are left)
  // and come in one after another. The player stays paused and the spawner waits until a card
  // is chosen.
  void ShowUpgrade();
  // Draws ids for the first `i` (1..3) cards: never one taken or barred, never one twice.
  void FindUpgrades(int32_t i);
  // A card was clicked: its upgrade is taken, the other cards are out, the choice closes 0.75 s later.
  void SelectUpgrade(Upgrade& upg);
  // Closes the choice: the music back up, the cards cleared, the next day. A delayed call.
  void HideUpgrades();
  // Takes upgrade `id` (1..25, or the fallback 100, which may be taken any number of times):
  // records it and applies its effect. An unknown id is refused with a log line; an id already
  // taken or barred has no second effect. Returns whether it took effect.
  bool TakeUpgrade(int32_t id);
  // After the upgrade choice: the next day's wave and its banner.
  void StartNextDay();
  // Restores up to `h` hit points, never above maxHP; nothing once the player is dead.
  void Heal(float h);
  // The player takes `d` damage before the divisor: the overlay flash and the shake, the block
  // shield or the hit-point loss, the low-health flag, the hit sound, then a revive or the death.
  // Nothing once the player is dead.
  void HitPlayer(float d);

  bool timeStopped() const { return isTimeStoped; }
  bool runOver() const { return runOver_; }
  bool blockTaken() const { return block; }
  // Takes the block upgrade: the shield rises on the second frame after.
  void TakeBlock() { block = true; }
  bool overlayFading() const { return hitPlayer; }
  // What a player hit does to the overlay: its hit colour, fading back after 0.2 s.
  void FlashOverlay();

public:
  // What it plays with, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

private:
  bool runOver_ = false;  // a death's stop has begun
  bool givingUp_ = false; // EndGame's hit, which testingInvulnerable lets through
  void regenerate(float& countdown, float interval, float dt);
  void ApplyUpgrade(int32_t id); // the effect alone (RunUpgrades.cpp)
  void endStop();
  int32_t currentDay() const;
};
