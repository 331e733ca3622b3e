#pragma once
// The three maps, one row per map in each table: what a map is made of (its ground, the player's
// start, the second boss's place, the camera's bounds and its enemy templates), how it looks
// (colours, light, fog, camera), its obstacles and its spawn points. Balancing a map's layout
// happens here only; the enemy templates' own numbers are in EnemyTable.hpp.
#include "platform/core/Math.hpp"

#include <array>
#include <string_view>

namespace scenes {

// What a map is made of.
struct MapTuning {
  int stage;              // the map, 1..3
  dr::Vec2 groundSize;    // x, z extent of the walkable ground, centred on the origin
  dr::Vec3 playerStart;   // where the player stands at the start, on the ground
  dr::Vec3 boss2Position; // where the second boss stands (map 2), on the ground
  // x1, x2, z1, z2 of the camera's position (x1 <= x <= x2, z2 <= z <= z1): wide enough that the
  // character stays in view on every walkable spot (the camera sits 11 behind it), narrow enough
  // that little beyond the ground shows.
  std::array<float, 4> cameraBounds;
  std::array<std::string_view, 4> regulars; // templates of wave entries 1..4 (EnemyTable.hpp)
  std::string_view boss;                    // the map's boss template, of kind stage x 100
};

// How a map looks.
struct MapLook {
  int stage;
  dr::Color groundColor;
  dr::Color skyColor;     // the camera's background and the fog
  dr::Color ambientLight; // added to every lit surface
  float fogStart, fogEnd; // units from the camera, 0 <= start < end
  dr::Vec3 cameraOffset;  // from the player's start: above and behind, looking at the player
  float fieldOfView;      // vertical, degrees, (0, 180)
  dr::Vec3 sunAngles;     // the sun's Euler angles, degrees
  dr::Color sunColor;     // the sun's light
};

// An axis-aligned box (or a cylinder in the box) that blocks walking: centre on the ground, size.
struct Obstacle {
  int stage;
  dr::Vec2 center; // x, z
  dr::Vec3 size;   // x, height, z, each > 0
  dr::Color color;
  std::string_view mesh; // "bevelBox" or "cylinder"
};

// A place where enemies climb out, on the ground. The spawner draws among a map's points in the
// order of this table.
struct SpawnPoint {
  int stage;
  float x, z;
};

// clang-format off
inline constexpr std::array<MapTuning, 3> kMapTable{{
    // map  ground    player start  second boss  camera bounds      wave entries 1..4                              boss
    {1,    {44, 44}, {0, 0, 0},    {0, 0, 18},  {-14, 14, 7,  -29}, {"Walker", "Runner", "Poisoner", "Spitter"},   "Butcher"},
    {2,    {56, 50}, {0, 0, -4},   {0, 0, 16},  {-20, 20, 10, -32}, {"Walker", "Runner", "Pumpkin", "Spitter"},    "Brood"},
    {3,    {60, 60}, {0, 0, 0},    {0, 0, 20},  {-22, 22, 15, -37}, {"Runner", "Poisoner", "Splitter", "Pumpkin"}, "Colossus"},
}};

inline constexpr std::array<MapLook, 3> kMapLookTable{{
    // map  ground colour              sky colour                ambient light             fog      camera        fov  sun           sun colour
    // the yard: a warm, clear afternoon
    {1,    {0.36f, 0.5f, 0.26f, 1},   {0.64f, 0.76f, 0.86f, 1}, {0.44f, 0.43f, 0.42f, 1}, 30, 85,  {0, 17, -11},  50,  {50, -35, 0}, {1.0f, 0.9f, 0.74f, 1}},
    // the cemetery: a cold blue dusk with the fog closing in
    {2,    {0.24f, 0.3f, 0.25f, 1},   {0.25f, 0.28f, 0.4f, 1},  {0.36f, 0.39f, 0.52f, 1}, 24, 62,  {0, 17, -11},  50,  {38, -50, 0}, {0.72f, 0.76f, 1.0f, 1}},
    // the factory: hazy, orange-grey light through dirty windows
    {3,    {0.3f, 0.3f, 0.31f, 1},    {0.52f, 0.47f, 0.42f, 1}, {0.42f, 0.41f, 0.41f, 1}, 22, 68,  {0, 17, -11},  50,  {60, -20, 0}, {1.0f, 0.87f, 0.72f, 1}},
}};
// clang-format on

// Obstacle colours.
inline constexpr dr::Color kCrate{0.62f, 0.44f, 0.26f, 1}, kStone{0.55f, 0.55f, 0.58f, 1}, kGrave{0.5f, 0.5f, 0.55f, 1},
    kGraveyardWall{0.38f, 0.34f, 0.32f, 1}, kMachine{0.35f, 0.38f, 0.42f, 1}, kRust{0.55f, 0.32f, 0.2f, 1};

// clang-format off
inline constexpr std::array<Obstacle, 28> kObstacleTable{{
    // map 1, the yard: open ground with scattered crates that split the horde into lanes
    {1, {-9, -8},   {3, 1.4f, 3},      kCrate,          "bevelBox"},
    {1, {10, -6},   {2.5f, 1.2f, 5},   kCrate,          "bevelBox"},
    {1, {-6, 10},   {6, 1.6f, 2},      kStone,          "bevelBox"},
    {1, {8, 11},    {2.5f, 2, 2.5f},   kStone,          "cylinder"},
    {1, {0, -15},   {8, 1.2f, 1.5f},   kStone,          "bevelBox"},
    {1, {-16, 2},   {1.5f, 1.4f, 7},   kCrate,          "bevelBox"},

    // map 2, the cemetery: a long field with rows of graves that the dead weave between
    {2, {-18, -11}, {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {-9, -11},  {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {9, -11},   {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {18, -11},  {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {-18, 0},   {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {-9, 0},    {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {9, 0},     {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {18, 0},    {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {-18, 11},  {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {-9, 11},   {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {9, 11},    {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {18, 11},   {2.2f, 1.3f, 1},   kGrave,          "bevelBox"},
    {2, {0, 22},    {14, 2.5f, 1.5f},  kGraveyardWall,  "bevelBox"},
    {2, {-19, 6},   {1.5f, 2.5f, 10},  kGraveyardWall,  "bevelBox"},

    // map 3, the factory: a big floor with machine blocks and pillars that make choke points
    {3, {-12, -12}, {6, 2.5f, 4},      kMachine,        "bevelBox"},
    {3, {12, -12},  {4, 2.5f, 6},      kMachine,        "bevelBox"},
    {3, {-12, 12},  {4, 2.5f, 6},      kMachine,        "bevelBox"},
    {3, {12, 12},   {6, 2.5f, 4},      kMachine,        "bevelBox"},
    {3, {0, 6},     {1.6f, 4, 1.6f},   kRust,           "cylinder"},
    {3, {0, -6},    {1.6f, 4, 1.6f},   kRust,           "cylinder"},
    {3, {-22, 0},   {2, 2, 12},        kRust,           "bevelBox"},
    {3, {22, 0},    {2, 2, 12},        kRust,           "bevelBox"},
}};

// Spawn points cover each map evenly on a staggered grid, clear of the obstacles and of the
// player's start, with the ground's corners added where the grid thins out.
inline constexpr std::array<SpawnPoint, 100> kSpawnPointTable{{
    //map x,    z
    // map 1, the yard
    {1, -18,    -18},
    {1, -13.5f, -9},
    {1, -13.5f, 9},
    {1, -18,    18},
    {1, -9,     -18},
    {1, -4.5f,  -9},
    {1, -9,     0},
    {1, -9,     18},
    {1, 0,      -18},
    {1, 4.5f,   -9},
    {1, 4.5f,   9},
    {1, 0,      18},
    {1, 9,      -18},
    {1, 13.5f,  -9},
    {1, 9,      0},
    {1, 13.5f,  9},
    {1, 9,      18},
    {1, 18,     -18},
    {1, 18,     0},
    {1, 18,     18},

    // map 2, the cemetery
    {2, -24,    -16},
    {2, -20,    -8},
    {2, -24,    0},
    {2, -24,    16},
    {2, -16,    -16},
    {2, -12,    -8},
    {2, -12,    8},
    {2, -16,    16},
    {2, -8,     -16},
    {2, -4,     -8},
    {2, -4,     8},
    {2, -8,     16},
    {2, 0,      -16},
    {2, 4,      -8},
    {2, 0,      0},
    {2, 4,      8},
    {2, 0,      16},
    {2, 8,      -16},
    {2, 12,     -8},
    {2, 12,     8},
    {2, 8,      16},
    {2, 16,     -16},
    {2, 20,     -8},
    {2, 20,     8},
    {2, 16,     16},
    {2, 24,     -16},
    {2, 24,     0},
    {2, 24,     16},
    {2, -26,    -23},
    {2, -26,    23},
    {2, 26,     -23},
    {2, 26,     23},

    // map 3, the factory
    {3, -20,    -24},
    {3, -24,    -16},
    {3, -20,    -8},
    {3, -20,    8},
    {3, -24,    16},
    {3, -20,    24},
    {3, -12,    -24},
    {3, -16,    -16},
    {3, -12,    -8},
    {3, -16,    0},
    {3, -16,    16},
    {3, -12,    24},
    {3, -4,     -24},
    {3, -8,     -16},
    {3, -4,     -8},
    {3, -8,     0},
    {3, -4,     8},
    {3, -8,     16},
    {3, -4,     24},
    {3, 4,      -24},
    {3, 0,      -16},
    {3, 4,      -8},
    {3, 4,      8},
    {3, 0,      16},
    {3, 4,      24},
    {3, 12,     -24},
    {3, 8,      -16},
    {3, 8,      0},
    {3, 12,     8},
    {3, 8,      16},
    {3, 12,     24},
    {3, 20,     -24},
    {3, 16,     -16},
    {3, 20,     -8},
    {3, 16,     0},
    {3, 20,     8},
    {3, 16,     16},
    {3, 20,     24},
    {3, 28,     -24},
    {3, 24,     -16},
    {3, 28,     -8},
    {3, 28,     8},
    {3, 24,     16},
    {3, 28,     24},
    {3, -28,    -28},
    {3, -28,    28},
    {3, 28,     -28},
    {3, 28,     28},
}};
// clang-format on

} // namespace scenes
