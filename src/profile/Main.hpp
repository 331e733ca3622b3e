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
#include "profile/ProfileFields.hpp"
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

  Main();
  ~Main() override;

  // The one live profile; null before the first profile's creation hook and after its removal.
  static dr::WorldInstance<Main> instance;

  // Settings and references (not stored)
  float adTimer = 0;                            // seconds of run time since the last reset, >= 0
  bool isMobile = false;                        // preset: phone build, the profile lives in "SaveData.dat"
  dr::RenderSettings* renderSettings = nullptr; // preset: the world's render settings (not owned)
  dr::Ref<SoundManager> soundManager;           // preset: the shared audio sources
  dr::Ref<ShowChallenge> showChallenge;         // preset: the challenge pop-up, a child object

private:
  std::unique_ptr<dr::ReviewClient> reviewClient; // the store's review client, made at the first frame
  std::optional<dr::ReviewTicket> pendingReview;  // held between the two review steps

public:
  // The stored fields, in stored order: the settings (`isMusic`, `isSound`, `curQuality`) and the
  // progress. Each one's type, initial value, valid values and meaning are its row in
  // ProfileFields.hpp.
  // clang-format off
#define DEADRISE_DECLARE(type, name, initial, recordInitial, validValues) type name = initial;
  DEADRISE_PROFILE_HEAD(DEADRISE_DECLARE)
  std::vector<Weapon> weapons; // preset: six guns, entry gun id - 1
  DEADRISE_PROFILE_CHALLENGES(DEADRISE_DECLARE)
  std::vector<int32_t> powers; // 25 power levels, index 0..24, each >= 0
#undef DEADRISE_DECLARE
  // clang-format on

  // Storage
  void SaveGame();
  // The save made when the app quits, and on the phone build when it goes to the background: a
  // SaveGame when the profile differs from what the store was last known to hold (the load, or the
  // last save that succeeded), nothing otherwise. So a profile that could not be loaded, and was
  // not changed since, never takes the stored one's place. True when nothing is left unsaved.
  bool SaveOnLeave();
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

  // Sets the unreadable "SaveData.dat" aside (DataFolder::setAside): the name it is kept under,
  // or nullopt with the reason in `error`.
  std::optional<std::string> SetDamagedSaveAside(std::string& error);

  // Writes `record` to the build's store; false when it did not reach storage.
  bool WriteStore(const SaveData& record);

  // The profile as the store holds it: taken at the load and at each save that succeeded.
  std::unique_ptr<SaveData> stored_;

  // "SaveData.dat" could not be read as a profile and is still in place: the next save sets it
  // aside first, and does not write over it while that fails.
  bool damagedSaveInPlace_ = false;
};
