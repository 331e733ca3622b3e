/*
 * Gathers the level tables' rows into one map's layout and checks those tables before they are
 * relied on. The check runs as four passes (enemies, maps, obstacles, spawn points), each
 * returning a text about the first bad row it meets, or an empty string. layoutFor and sharedEnemy
 * go through checkOnce first, because both dereference lookups that only a passed check
 * guarantees. findEnemy skips the check and can return null. The pointers and references handed
 * out point into the tables themselves.
 */
#include "scenes/LevelTuning.hpp"

#include "platform/core/Log.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>

namespace scenes {
namespace {

// What the spawn points keep clear of: an enemy climbing out needs this much room around an
// obstacle's footprint, never climbs out on top of the player, and two points' patches of broken
// earth never overlap.
constexpr float kObstacleClearance = 1.5f;
// Measured in a straight line from the player's start, while the obstacle clearance above applies
// to x and z separately.
constexpr float kPlayerClearance = 4;
constexpr float kPointSpacing = 2;

// Kinds 1 to 6 are the regulars a map's waves may name, 61 and 201 are the rows shared by every
// map, and 100, 200 and 300 are the bosses of maps 1, 2 and 3. A new kind has to be added here or
// its row fails the check.
bool isKind(int type) {
  static constexpr int kKinds[] = {1, 2, 3, 4, 5, 6, 61, 201, 100, 200, 300};
  return std::find(std::begin(kKinds), std::end(kKinds), type) != std::end(kKinds);
}

// The ground is a rectangle centred on the origin, edges included; groundSize.y is its extent
// along z.
bool onGround(const MapTuning& m, float x, float z) {
  return std::abs(x) <= m.groundSize.x * 0.5f && std::abs(z) <= m.groundSize.y * 0.5f;
}

const EnemyTuning* findIn(std::span<const EnemyTuning> enemies, std::string_view name) {
  for (const EnemyTuning& e : enemies)
    if (e.name == name) return &e;
  return nullptr;
}

// The result points into `maps`, which lets layoutFor turn it back into a row index.
const MapTuning* mapIn(std::span<const MapTuning> maps, int stage) {
  for (const MapTuning& m : maps)
    if (m.stage == stage) return &m;
  return nullptr;
}

// The conditions are written as !(x > 0) rather than x <= 0 so that a NaN fails them too.
std::string checkEnemies(std::span<const EnemyTuning> enemies) {
  std::set<std::string_view> names;
  for (const EnemyTuning& e : enemies) {
    const std::string row = fmt::format("enemy row \"{}\"", e.name);
    if (e.name.empty() || !names.insert(e.name).second) return row + ": names must be given and unique";
    if (!isKind(e.type)) return row + fmt::format(": {} is no enemy kind", e.type);
    if (!(e.baseHP > 0)) return row + ": baseHP must be above 0";
    if (!(e.walkSpeed >= 0 && e.runSpeed >= e.walkSpeed)) return row + ": speeds must be >= 0, running >= walking";
    if (!(e.damage >= 0)) return row + ": damage must be >= 0";
    if (!(e.attackDistance > 0 && e.size > 0)) return row + ": reach and size must be above 0";
    if (!(e.shootReload > 0 && e.boss1ShootCD > 0)) return row + ": cooldowns must be above 0";
  }
  // sharedEnemy takes the first row of such a kind without testing for a miss, so exactly one must
  // exist.
  for (int shared : {61, 201})
    if (std::count_if(enemies.begin(), enemies.end(), [&](const EnemyTuning& e) { return e.type == shared; }) != 1)
      return fmt::format("enemy table: every map shares its one row of kind {}", shared);
  return {};
}

std::string checkMaps(const LevelTables& t) {
  for (size_t i = 0; i < t.maps.size(); ++i) {
    const MapTuning& m = t.maps[i];
    const std::string row = fmt::format("map row {} (map {})", i, m.stage);
    // Row 0 must be map 1, row 1 map 2 and so on; other tables are indexed by stage - 1 on the
    // strength of this.
    if (m.stage != static_cast<int>(i) + 1) return row + ": rows go by map, 1, 2, 3";
    if (!(m.groundSize.x > 0 && m.groundSize.y > 0)) return row + ": the ground needs a size";
    if (!onGround(m, m.playerStart.x, m.playerStart.z) || m.playerStart.y != 0)
      return row + ": the player starts off the ground";
    if (!onGround(m, m.boss2Position.x, m.boss2Position.z) || m.boss2Position.y != 0)
      return row + ": the second boss stands off the ground";
    const auto& b = m.cameraBounds;
    // The bounds are stored as x1, x2, z1, z2 with z1 the larger, hence the reversed test on the
    // second pair.
    if (!(b[0] <= b[1] && b[3] <= b[2])) return row + ": camera bounds go x1 <= x2, z2 <= z1";
    std::set<int> kinds;
    for (std::string_view name : m.regulars) {
      const EnemyTuning* e = findIn(t.enemies, name);
      if (!e) return row + fmt::format(": no enemy row \"{}\"", name);
      if (e->type < 1 || e->type > 6) return row + fmt::format(": \"{}\" is no regular kind", name);
      kinds.insert(e->type);
    }
    // The set drops repeated kinds, so two wave entries of one kind leave it smaller than the
    // list, even if their rows have different names.
    if (kinds.size() != m.regulars.size()) return row + ": the wave entries need different kinds";
    const EnemyTuning* boss = findIn(t.enemies, m.boss);
    if (!boss || boss->type != m.stage * 100) return row + fmt::format(": the boss must be of kind {}", m.stage * 100);
    // The size is tested first so that a short look table is reported instead of read past its
    // end. layoutFor uses one row index for both tables.
    if (i >= t.looks.size() || t.looks[i].stage != m.stage) return row + ": no look row in the same place";
    if (std::none_of(t.spawnPoints.begin(), t.spawnPoints.end(),
                     [&](const SpawnPoint& p) { return p.stage == m.stage; }))
      return row + ": no spawn points";
  }
  // Missing look rows were caught above; this catches surplus ones.
  if (t.looks.size() != t.maps.size()) return "look table: one row per map row";
  for (size_t i = 0; i < t.looks.size(); ++i) {
    const MapLook& l = t.looks[i];
    const std::string row = fmt::format("look row {} (map {})", i, l.stage);
    if (!(l.fogStart >= 0 && l.fogStart < l.fogEnd)) return row + ": fog goes 0 <= start < end";
    if (!(l.fieldOfView > 0 && l.fieldOfView < 180)) return row + ": the field of view must be in (0, 180)";
  }
  return {};
}

std::string checkObstacles(const LevelTables& t) {
  for (size_t i = 0; i < t.obstacles.size(); ++i) {
    const Obstacle& o = t.obstacles[i];
    const std::string row = fmt::format("obstacle row {} (map {} at {}, {})", i, o.stage, o.center.x, o.center.y);
    const MapTuning* m = mapIn(t.maps, o.stage);
    if (!m) return row + ": no such map";
    if (!(o.size.x > 0 && o.size.y > 0 && o.size.z > 0)) return row + ": sizes must be above 0";
    if (o.mesh != "bevelBox" && o.mesh != "cylinder") return row + ": the mesh is \"bevelBox\" or \"cylinder\"";
    // Taking the absolute centre plus half the size tests the farthest corner once for all four
    // sides: a box at x = -10, 4 wide, is tested at 12. The centre's y is a z coordinate, so it
    // goes with size.z.
    if (!onGround(*m, std::abs(o.center.x) + o.size.x * 0.5f, std::abs(o.center.y) + o.size.z * 0.5f))
      return row + ": it reaches off the ground";
  }
  return {};
}

std::string checkSpawnPoints(const LevelTables& t) {
  for (size_t i = 0; i < t.spawnPoints.size(); ++i) {
    const SpawnPoint& p = t.spawnPoints[i];
    const std::string row = fmt::format("spawn point row {} (map {} at {}, {})", i, p.stage, p.x, p.z);
    const MapTuning* m = mapIn(t.maps, p.stage);
    if (!m) return row + ": no such map";
    if (!onGround(*m, p.x, p.z)) return row + ": off the ground";
    // The footprint is grown by the clearance on each side and the point must lie outside it: for
    // an obstacle 4 wide at x = 10, a point from 6.5 to 13.5 is too close if its z is also within
    // reach.
    for (const Obstacle& o : t.obstacles)
      if (o.stage == p.stage && std::abs(p.x - o.center.x) < o.size.x * 0.5f + kObstacleClearance &&
          std::abs(p.z - o.center.y) < o.size.z * 0.5f + kObstacleClearance)
        return row + fmt::format(": too close to the obstacle at {}, {}", o.center.x, o.center.y);
    if (std::hypot(p.x - m->playerStart.x, p.z - m->playerStart.z) < kPlayerClearance)
      return row + ": too close to the player's start";
    // Comparing with earlier rows only visits each pair once and blames the later row.
    for (size_t j = 0; j < i; ++j) {
      const SpawnPoint& q = t.spawnPoints[j];
      if (q.stage == p.stage && std::hypot(p.x - q.x, p.z - q.z) < kPointSpacing)
        return row + fmt::format(": too close to spawn point row {}", j);
    }
  }
  return {};
}

void checkOnce() {
  // A static local's initializer runs once, even with several threads calling. Where asserts are
  // compiled out, a bad table is logged and the program goes on.
  static const bool sound = [] {
    const std::string err = checkLevelTables();
    if (!err.empty()) dr::log::error("Level tables: {}", err);
    assert(err.empty() && "fix the level table row named in the log");
    return err.empty();
  }();
  (void)sound;
}

} // namespace

std::string checkLevelTables(const LevelTables& t) {
  // All four checks run before the loop looks at the first result, so each must cope with rows an
  // earlier one rejects. The earliest failure in this order is returned.
  for (const std::string& err : {checkEnemies(t.enemies), checkMaps(t), checkObstacles(t), checkSpawnPoints(t)})
    if (!err.empty()) return err;
  return {};
}

const EnemyTuning* findEnemy(std::string_view name) { return findIn(kEnemyTable, name); }

const EnemyTuning& sharedEnemy(int type) {
  checkOnce();
  return *std::find_if(kEnemyTable.begin(), kEnemyTable.end(), [&](const EnemyTuning& e) { return e.type == type; });
}

MapLayout layoutFor(int stage) {
  checkOnce();
  const MapTuning* found = mapIn(kMapTable, stage);
  // The distance from the table's start is the row number, and an unknown stage falls back to row
  // 0.
  const size_t row = found ? static_cast<size_t>(found - kMapTable.data()) : 0;
  const MapTuning& map = kMapTable[row];
  // The boss lookup is dereferenced directly, which relies on checkMaps having found that row.
  MapLayout layout{map, kMapLookTable[row], {}, {}, {}, *findEnemy(map.boss)};
  for (const Obstacle& o : kObstacleTable)
    if (o.stage == map.stage) layout.obstacles.push_back(o);
  for (const SpawnPoint& p : kSpawnPointTable)
    if (p.stage == map.stage) layout.spawnPoints.emplace_back(p.x, 0, p.z);
  // Slot i holds wave entry i + 1.
  for (size_t i = 0; i < map.regulars.size(); ++i) layout.regulars[i] = findEnemy(map.regulars[i]);
  return layout;
}

} // namespace scenes
