#pragma once
// Main: the player's whole persistent profile and the app's start-up. One lives from the first
// scene to app exit (its object survives scene loads); a copy that comes with a later scene
// removes itself in its creation hook before doing anything else. Everyone reaches it through
// Main::instance and reads and writes its fields directly.
//
// Hooks: awake (creation: frame rate, social and ad services, level curve start, load), start
// (first frame: analytics overlay, review client, analytics after 0.1 s, attribution),
// onDestroy (clears `instance`).
// Operations by name: "InitAnalytics" (a delayed call), "SaveGame", "StartReviewProcess".
// Called by: the run manager (SaveGame at a run start), the end window (LevelUp, SaveGame,
// StartReviewProcess), every counting part (ChallengeStep).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/WorldLocal.hpp"
#include "platform/services/ReviewClient.hpp"
#include "profile/ISavable.hpp"
#include "profile/Weapon.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dr {
class RenderSettings;
} // namespace dr

class SoundManager;
class ShowChallenge;

class Main : public dr::Component, public ISavable {
public:
  static constexpr const char* kSaveFileName = "SaveData.dat";
  static constexpr const char* kCorruptFileName = "SaveData.dat.corrupt";

  Main();
  ~Main() override;

  // The one live profile; null before the first profile's creation hook and after its removal.
  static dr::WorldInstance<Main> instance;

  // Settings and references
  float adTimer = 0;                            // seconds of run time since the last reset, >= 0; not saved
  bool isMobile = false;                        // preset: phone build, the profile lives in "SaveData.dat"
  bool isMusic = false;                         // music on
  bool isSound = false;                         // sound effects on
  int32_t curQuality = 2;                       // render quality: 1 low, 2 normal, 3 high
  dr::RenderSettings* renderSettings = nullptr; // preset: the world's render settings (not owned)
  dr::Ref<SoundManager> soundManager;           // preset: the shared audio sources
  dr::Ref<ShowChallenge> showChallenge;         // preset: the challenge pop-up, a child object

private:
  std::unique_ptr<dr::ReviewClient> reviewClient; // the store's review client, made at the first frame
  std::optional<dr::ReviewTicket> pendingReview;  // held between the two review steps

public:
  // Progress fields, in stored order
  int32_t level1Days = 0, level2Days = 0, level3Days = 0; // best day completed per map, >= 0
  int32_t skillPoints = 0;                                // unspent skill points, >= 0
  int32_t perkDamage = 0, perkCritChance = 0, perkCritDamage = 0, perkFireRate = 0, perkHP = 0, perkMoveSpeed = 0,
          perkMagnet = 0, perkRegen = 0; // perk levels, >= 0
  bool firstTime = true;                 // no run started from the title yet
  int32_t curLV = 0;                     // profile level, >= 0
  float curXP = 0;                       // experience towards the next level, >= 0
  float maxXP = 100;                     // experience the next level needs, > 0
  int32_t coins = 0;
  int32_t gems = 0;
  int32_t curSkin = 1; // worn skin, 1..11
  int32_t curGun = 1;  // selected gun, 1..6
  bool skin1Unlocked = true, skin2Unlocked = false, skin3Unlocked = false, skin4Unlocked = false, skin5Unlocked = false,
       skin6Unlocked = false, skin7Unlocked = false, skin8Unlocked = false, skin9Unlocked = false,
       skin10Unlocked = false, skin11Unlocked = false;
  std::vector<Weapon> weapons; // preset: six guns, entry gun id - 1
  // Challenges: counter, target (a whole number, > 0) and level of each, in stored order.
  float curZombies = 0, maxZombies = 0;
  int32_t s1Current = 0;
  float curCritHits = 0, maxCritHits = 0;
  int32_t s2Current = 0;
  float curRockets = 0, maxRockets = 0;
  int32_t s3Current = 0;
  float curBombs = 0, maxBombs = 0;
  int32_t s4Current = 0;
  float curCoins = 0, maxCoins = 0;
  int32_t s5Current = 0;
  float curDays = 0, maxDays = 0;
  int32_t s6Current = 0;
  float curRecover = 0, maxRecover = 0;
  int32_t s14Current = 0;
  float curWeaponUpg = 0, maxWeaponUpg = 0;
  int32_t s13Current = 0;
  float curBosses = 0, maxBosses = 0;
  int32_t s15Current = 0;
  float curPistols = 0, maxPistols = 0;
  int32_t s7Current = 0;
  float curShotgun = 0, maxShotgun = 0;
  int32_t s8Current = 0;
  float curSMG = 0, maxSMG = 0;
  int32_t s9Current = 0;
  float curSnipers = 0, maxSnipers = 0;
  int32_t s10Current = 0;
  float curFlamethrower = 0, maxFlamethrower = 0;
  int32_t s11Current = 0;
  float curLauncher = 0, maxLauncher = 0;
  int32_t s12Current = 0;
  std::vector<int32_t> powers; // 25 power levels, index 0..24

  // Storage
  void SaveGame();
  void LoadGame();
  void PopulateSaveData(SaveData& a_SaveData) override;
  void LoadFromSaveData(const SaveData& a_SaveData) override;
  bool GetBool(const std::string& key, bool defaultValue) const;

  // Progress
  // One profile level more: experience restarts, a skill point, maybe a gun, a steeper curve.
  void LevelUp();
  // Unlocks at most one gun for the current level: the lowest locked one whose level is reached.
  void UnlockNextGun();
  // Adds `amount` to challenge `id` (1..15). Reaching the target shows the pop-up (with the
  // level and target just completed), then raises the level, restarts the counter at 0 (any
  // excess is dropped) and sets the next target. An unknown id does nothing.
  void ChallengeStep(int id, float amount = 1);

  // Outside services
  void StartReviewProcess();
  void InitAnalytics();
  void InitAttribution(const std::string& appToken);
  void InitCallback();
  void OnHideGame(bool isGameShown);

  // For tests and tools: the review client made at the first frame, and whether a review ticket
  // is held between the two review steps.
  dr::ReviewClient* reviewClientInUse() const { return reviewClient.get(); }
  bool hasPendingReview() const { return pendingReview.has_value(); }

protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

private:
  dr::Routine SetupReview();
  dr::Routine ShowReview();

  // The text of a "SaveData.dat" that could not be read as a profile; the next save puts it
  // aside as "SaveData.dat.corrupt" before overwriting the file.
  std::optional<std::string> corruptSave_;
};
