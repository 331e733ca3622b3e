#pragma once
// The level tables brought together: one map's rows gathered into its layout, enemy templates
// found by name, and the check that every table is sound. The numbers themselves sit in
// EnemyTable.hpp (the enemy templates) and MapTable.hpp (the maps, their looks, obstacles and
// spawn points).
#include "scenes/EnemyTable.hpp"
#include "scenes/MapTable.hpp"

#include <span>
#include <string>
#include <vector>

namespace scenes {

// Layer of every enemy's body volume (the ground is layer 12).
inline constexpr int kEnemyLayer = 9;

// One map's rows.
struct MapLayout {
  const MapTuning& map;
  const MapLook& look;
  std::vector<Obstacle> obstacles;            // in table order
  std::vector<dr::Vec3> spawnPoints;          // in table order, on the ground
  std::array<const EnemyTuning*, 4> regulars; // wave entries 1..4
  const EnemyTuning& boss;
};

// The rows of map `stage`; a stage without rows gets map 1's. The tables are checked at the first
// call (an assert, after logging the bad row).
MapLayout layoutFor(int stage);

// The template row named `name`, or null.
const EnemyTuning* findEnemy(std::string_view name);
// The one template row of kind `type` shared by every map: the snake (61) and the egg (201).
const EnemyTuning& sharedEnemy(int type);

// Every level table, for the check.
struct LevelTables {
  std::span<const EnemyTuning> enemies = kEnemyTable;
  std::span<const MapTuning> maps = kMapTable;
  std::span<const MapLook> looks = kMapLookTable;
  std::span<const Obstacle> obstacles = kObstacleTable;
  std::span<const SpawnPoint> spawnPoints = kSpawnPointTable;
};
// What is wrong with `tables`, naming the table and the bad row; empty when they are sound.
std::string checkLevelTables(const LevelTables& tables = {});

} // namespace scenes
