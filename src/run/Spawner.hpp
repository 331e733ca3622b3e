#pragma once
// Spawner: the days and their waves. Each day it builds a wave (a list of regular enemy kinds
// 1..4), lets the enemies emerge one after another at free spawn points near the player, and
// applies the day-end rule when an enemy dies: the day is won when the wave is dead, and every
// fifth day the map's boss comes first and its death wins the day.
//
// Hooks: start (takes the run, sets the map's wave size and interval, day 1's wave), update
// (spawns the next wave entry when its timer runs out).
// Called by: GM (NextDay, through the next day's start), Enemy (EnemyDied at every death; the
// boss's minion waves through AddBonusEnemy; eggs and splitters read `snake` and `curDay`).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace dr {
class SceneObject;
}
class GM;
class Enemy;

class Spawner : public dr::Component {
public:
  // Spawn points: an enemy emerges at a point that is free (inactive) and closer to the player
  // than this, in units.
  static constexpr float kSpawnRadius = 16;

  std::vector<dr::Ref<dr::SceneObject>> spawnPoints; // preset: free while inactive
  std::string zombie1, zombie2, zombie3, zombie4;    // preset templates of wave entries 1..4
  std::string boss1;                                 // preset: map 1's boss (kind 100)
  std::string snake;                                 // preset: kind 61
  std::string egg;                                   // preset: kind 201
  std::string boss2;                                 // preset: map 2's boss (kind 200)
  std::string boss3;                                 // preset: map 3's boss (kind 300)
  int32_t level = 1;                                 // not used by any operation
  int32_t curDay = 1;                                // the current day, >= 1

private:
  bool active = false; // the wave still has enemies to spawn
  float curTimer = 3;  // seconds to the next spawn

public:
  std::vector<int32_t> enemies; // the current wave, entries 1..4; spawned from the last down
  int32_t curEnemy = 0;         // index of the next entry to spawn

private:
  dr::Ref<GM> gm;
  int32_t baseCount = 10;  // wave size of day 1
  float baseTimer = 0.92f; // base of the spawn interval's decay, 0..1
  int32_t spawned = 0;

public:
  // Builds the wave of `curDay` and reports the day's start.
  void SetWave();
  // The next day: a fresh wave that starts spawning 3 seconds later.
  void NextDay();
  // Spawns the next wave entry at a spawn point near the player.
  void AddEnemy();
  // Spawns one enemy outside the wave: 1..4 the regular kinds, 100 boss1, 201 egg, 300 boss3.
  void AddBonusEnemy(int32_t t);
  // The day-end rule, applied after each enemy death (`deadType` is the dead enemy's kind).
  void EnemyDied(int deadType);

  // The spawn point for the next enemy: the search draws random points and, from attempt P + 1
  // on, frees the point it draws; after kSearchRounds x P attempts without a free point close
  // enough it takes the point nearest the player, freeing it. Null without spawn points.
  dr::SceneObject* ChooseSpawnPoint();
  static constexpr int kSearchRounds = 4;

  bool isActive() const { return active; }
  // Enemies this spawner has placed since the run began (waves and bonus enemies).
  int32_t spawnedCount() const { return spawned; }
  float timer() const { return curTimer; }
  int32_t waveSize() const { return static_cast<int32_t>(enemies.size()); }
  // Wave size of `day` for a map whose day-1 size is `baseCount`.
  static int32_t WaveSize(int32_t baseCount, int32_t day);
  // Seconds between spawns on `day` for a map with interval base `baseTimer`.
  static float SpawnInterval(float baseTimer, int32_t day);

protected:
  void start() override;
  void update() override;

private:
  std::string templateFor(int32_t t) const;
  dr::SceneObject* spawnAt(const std::string& templ, dr::SceneObject* point);
  void convert(int32_t count, int32_t to);
  void showProgress();
};
