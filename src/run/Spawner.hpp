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

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dr {
class SceneObject;
}
class GM;
class Enemy;

class Spawner : public dr::Component {
public:
  // One map's waves: the size of day 1's wave and the base of the spawn interval's decay.
  struct WaveRule {
    int32_t stage;     // the map, GM::curStage
    int32_t baseCount; // wave size of day 1, > 0
    float baseTimer;   // base of the spawn interval's decay, (0, 1]
  };
  // How a regular kind joins the waves: from `firstDay` on, the whole part of `share` x the wave
  // size turns into the kind, and on `firstDay` itself the entry spawned first is one as well.
  struct KindIntroduction {
    int32_t kind;     // wave entry 2..4
    int32_t firstDay; // >= 2, later than the kind before
    float share;      // of the wave, (0, 1); all kinds together at most half of it
  };

  // clang-format off
  static constexpr std::array<WaveRule, 3> kWaveRules{{
      // map  day-1 size  interval base
      {1,     10,         0.92f},
      {2,     15,         0.9f},
      {3,     20,         0.86f},
  }};
  static constexpr std::array<KindIntroduction, 3> kKindIntroductions{{
      // kind  first day  share of the wave
      {2,      2,         0.2f},
      {3,      4,         0.1f},
      {4,      6,         0.1f},
  }};
  // clang-format on

  // Wave size: day 1's size, plus kEarlyGrowth a day up to day 2, and from day kLateGrowthFrom on
  // kLateGrowth a day counted from day 1.
  static constexpr int32_t kEarlyGrowth = 5;
  static constexpr int32_t kLateGrowth = 10;
  static constexpr int32_t kLateGrowthFrom = 3;
  // Seconds between spawns on day 1; later days shrink it by the map's baseTimer a day.
  static constexpr float kFirstInterval = 1.5f;
  // Seconds from the start of a day to its first spawn.
  static constexpr float kDayStartDelay = 3;
  // Every this many days the wave ends with the map's boss.
  static constexpr int32_t kBossDayEvery = 5;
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
  bool active = false;             // the wave still has enemies to spawn
  float curTimer = kDayStartDelay; // seconds to the next spawn

public:
  std::vector<int32_t> enemies; // the current wave, entries 1..4; spawned from the last down
  int32_t curEnemy = 0;         // index of the next entry to spawn

private:
  dr::Ref<GM> gm;
  int32_t baseCount = kWaveRules[0].baseCount; // wave size of day 1 (map 1's unless the map has a row)
  float baseTimer = kWaveRules[0].baseTimer;   // base of the spawn interval's decay, (0, 1]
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
  // The wave row of map `stage`, or null when the table has none.
  static const WaveRule* RuleFor(int32_t stage);
  // What is wrong with the wave tables, naming the bad row; empty when they are sound.
  static std::string CheckTables(std::span<const WaveRule> rules, std::span<const KindIntroduction> kinds);

protected:
  void start() override;
  void update() override;

private:
  std::string templateFor(int32_t t) const;
  dr::SceneObject* spawnAt(const std::string& templ, dr::SceneObject* point);
  void convert(int32_t count, int32_t to);
  void showProgress();
};
