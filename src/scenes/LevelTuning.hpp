#pragma once
// Every tuning value of the three maps in one place: the layouts (ground, obstacles, spawn
// points, camera bounds) and the enemy kinds of each map. Balancing happens here only.
#include "platform/core/Math.hpp"

#include <array>
#include <string_view>
#include <vector>

namespace scenes {

// Layer of every enemy's body volume (the ground is layer 12).
inline constexpr int kEnemyLayer = 9;

// One enemy template: its kind, its numbers and its look.
struct EnemyTuning {
  std::string_view name; // template name
  int type;              // enemy kind (1..6, 61, 201, 100, 200, 300)
  float baseHP;          // health on day 1, > 0
  float walkSpeed;       // units per second on day 1, >= 0
  float runSpeed;        // units per second on day 1 once running, >= walkSpeed
  float damage;          // per strike (or laser) on day 1, >= 0
  float attackDistance;  // melee reach, units, > 0
  bool armored;          // a first life of armour
  bool canSpeedup;       // starts running when hurt
  bool runs;             // runs from the start
  float size;            // body scale, 1 = a person
  float shootReload;     // kind 4: seconds between shots
  float boss1ShootCD;    // kind 100: seconds between lasers on day 1
  dr::Color skin, shirt, trousers;
};

// Shared colours.
inline constexpr dr::Color kGreenSkin{0.55f, 0.72f, 0.42f, 1}, kGreySkin{0.62f, 0.66f, 0.6f, 1},
    kPaleSkin{0.78f, 0.8f, 0.68f, 1}, kPurpleSkin{0.58f, 0.45f, 0.7f, 1};

//                 name        type  baseHP walk  run   dmg  reach armour speedup runs  size  reload laser
inline const EnemyTuning kWalker{"Walker",
                                 1,
                                 100,
                                 2.2f,
                                 4.0f,
                                 12,
                                 2.2f,
                                 false,
                                 true,
                                 false,
                                 1.0f,
                                 5,
                                 4,
                                 kGreenSkin,
                                 {0.45f, 0.35f, 0.3f, 1},
                                 {0.25f, 0.28f, 0.4f, 1}};
inline const EnemyTuning kRunner{"Runner",
                                 2,
                                 80,
                                 3.0f,
                                 5.2f,
                                 10,
                                 2.0f,
                                 false,
                                 true,
                                 true,
                                 0.9f,
                                 5,
                                 4,
                                 kGreySkin,
                                 {0.75f, 0.2f, 0.2f, 1},
                                 {0.2f, 0.2f, 0.22f, 1}};
inline const EnemyTuning kPoisoner{"Poisoner",
                                   3,
                                   140,
                                   1.9f,
                                   3.4f,
                                   14,
                                   2.3f,
                                   false,
                                   false,
                                   false,
                                   1.15f,
                                   5,
                                   4,
                                   {0.45f, 0.8f, 0.2f, 1},
                                   {0.3f, 0.55f, 0.15f, 1},
                                   {0.35f, 0.3f, 0.1f, 1}};
inline const EnemyTuning kSpitter{"Spitter",
                                  4,
                                  90,
                                  2.0f,
                                  3.6f,
                                  10,
                                  2.2f,
                                  false,
                                  false,
                                  false,
                                  0.95f,
                                  5,
                                  4,
                                  kPurpleSkin,
                                  {0.2f, 0.45f, 0.75f, 1},
                                  {0.3f, 0.3f, 0.35f, 1}};
inline const EnemyTuning kPumpkin{"Pumpkin",
                                  5,
                                  150,
                                  2.1f,
                                  4.2f,
                                  16,
                                  2.4f,
                                  true,
                                  false,
                                  false,
                                  1.1f,
                                  5,
                                  4,
                                  kPaleSkin,
                                  {0.85f, 0.45f, 0.1f, 1},
                                  {0.25f, 0.18f, 0.12f, 1}};
inline const EnemyTuning kSplitter{"Splitter",
                                   6,
                                   170,
                                   1.7f,
                                   3.2f,
                                   18,
                                   2.6f,
                                   false,
                                   true,
                                   false,
                                   1.3f,
                                   5,
                                   4,
                                   {0.7f, 0.5f, 0.45f, 1},
                                   {0.5f, 0.2f, 0.45f, 1},
                                   {0.3f, 0.15f, 0.3f, 1}};
inline const EnemyTuning kArmoredWalker{"ArmoredWalker",
                                        2,
                                        110,
                                        2.4f,
                                        4.4f,
                                        13,
                                        2.2f,
                                        true,
                                        true,
                                        false,
                                        1.05f,
                                        5,
                                        4,
                                        kGreySkin,
                                        {0.4f, 0.42f, 0.48f, 1},
                                        {0.2f, 0.2f, 0.25f, 1}};
inline const EnemyTuning kSnake{"Snake",
                                61,
                                25,
                                4.2f,
                                4.2f,
                                5,
                                1.2f,
                                false,
                                false,
                                false,
                                0.6f,
                                5,
                                4,
                                {0.3f, 0.75f, 0.25f, 1},
                                {0.9f, 0.85f, 0.2f, 1},
                                {0.3f, 0.75f, 0.25f, 1}};
inline const EnemyTuning kEgg{"Egg",
                              201,
                              60,
                              0.0f,
                              0.0f,
                              0,
                              1.5f,
                              false,
                              false,
                              false,
                              1.0f,
                              5,
                              4,
                              {0.92f, 0.9f, 0.78f, 1},
                              {0.55f, 0.75f, 0.35f, 1},
                              {0.92f, 0.9f, 0.78f, 1}};
inline const EnemyTuning kButcher{"Butcher",
                                  100,
                                  1500,
                                  1.8f,
                                  3.0f,
                                  25,
                                  3.2f,
                                  false,
                                  false,
                                  false,
                                  2.0f,
                                  5,
                                  4,
                                  {0.6f, 0.7f, 0.5f, 1},
                                  {0.85f, 0.85f, 0.8f, 1},
                                  {0.3f, 0.25f, 0.2f, 1}};
inline const EnemyTuning kBrood{"Brood",
                                200,
                                2400,
                                1.2f,
                                1.2f,
                                20,
                                3.5f,
                                false,
                                false,
                                false,
                                2.4f,
                                5,
                                4,
                                {0.5f, 0.35f, 0.55f, 1},
                                {0.35f, 0.6f, 0.3f, 1},
                                {0.25f, 0.2f, 0.3f, 1}};
inline const EnemyTuning kColossus{"Colossus",
                                   300,
                                   3600,
                                   1.6f,
                                   2.8f,
                                   35,
                                   3.6f,
                                   true,
                                   false,
                                   false,
                                   2.6f,
                                   5,
                                   4,
                                   {0.45f, 0.45f, 0.5f, 1},
                                   {0.55f, 0.12f, 0.12f, 1},
                                   {0.18f, 0.18f, 0.2f, 1}};

// An axis-aligned box that blocks walking and shots' footing: centre on the ground, size.
struct Obstacle {
  dr::Vec2 center; // x, z
  dr::Vec3 size;   // x, height, z
  dr::Color color;
  std::string_view mesh; // "bevelBox" or "cylinder"
};

struct MapLayout {
  int stage;
  dr::Vec2 groundSize; // x, z extent of the walkable ground, centred on the origin
  dr::Color groundColor;
  dr::Color skyColor;
  std::vector<Obstacle> obstacles;
  float spawnSpacing;                         // spawn points sit on a grid of this pitch, units
  dr::Vec3 playerStart;                       // where the player stands at the start
  dr::Vec3 boss2Position;                     // where the second boss stands (map 2)
  std::array<float, 4> cameraBounds;          // x1, x2, z1, z2: x1 <= x <= x2, z2 <= z <= z1
  std::array<const EnemyTuning*, 4> regulars; // wave entries 1..4
};

// Map 1, the yard: open ground with scattered crates that split the horde into lanes.
inline MapLayout yardLayout() {
  const dr::Color crate{0.62f, 0.44f, 0.26f, 1}, stone{0.55f, 0.55f, 0.58f, 1};
  return {1,
          {44, 44},
          {0.42f, 0.55f, 0.3f, 1},
          {0.62f, 0.72f, 0.8f, 1},
          {{{-9, -8}, {3, 1.4f, 3}, crate, "bevelBox"},
           {{10, -6}, {2.5f, 1.2f, 5}, crate, "bevelBox"},
           {{-6, 10}, {6, 1.6f, 2}, stone, "bevelBox"},
           {{8, 11}, {2.5f, 2, 2.5f}, stone, "cylinder"},
           {{0, -15}, {8, 1.2f, 1.5f}, stone, "bevelBox"},
           {{-16, 2}, {1.5f, 1.4f, 7}, crate, "bevelBox"}},
          9,
          {0, 0, 0},
          {0, 0, 18},
          {-14, 14, 10, -18},
          {&kWalker, &kRunner, &kPoisoner, &kSpitter}};
}

// Map 2, the cemetery: a long field with rows of graves that the dead weave between.
inline MapLayout cemeteryLayout() {
  const dr::Color grave{0.5f, 0.5f, 0.55f, 1}, wall{0.38f, 0.34f, 0.32f, 1};
  std::vector<Obstacle> obs;
  for (int row = -1; row <= 1; ++row)
    for (int col = -2; col <= 2; ++col)
      if (col != 0) obs.push_back({{col * 9.0f, row * 11.0f}, {2.2f, 1.3f, 1}, grave, "bevelBox"});
  obs.push_back({{0, 22}, {14, 2.5f, 1.5f}, wall, "bevelBox"});
  obs.push_back({{-19, 6}, {1.5f, 2.5f, 10}, wall, "bevelBox"});
  return {2,
          {56, 50},
          {0.32f, 0.36f, 0.3f, 1},
          {0.35f, 0.38f, 0.5f, 1},
          std::move(obs),
          8,
          {0, 0, -4},
          {0, 0, 16},
          {-20, 20, 14, -20},
          {&kWalker, &kRunner, &kPumpkin, &kSpitter}};
}

// Map 3, the factory: a big floor with machine blocks and pillars that make choke points.
inline MapLayout factoryLayout() {
  const dr::Color machine{0.35f, 0.38f, 0.42f, 1}, rust{0.55f, 0.32f, 0.2f, 1};
  return {3,
          {60, 60},
          {0.4f, 0.4f, 0.42f, 1},
          {0.45f, 0.42f, 0.4f, 1},
          {{{-12, -12}, {6, 2.5f, 4}, machine, "bevelBox"},
           {{12, -12}, {4, 2.5f, 6}, machine, "bevelBox"},
           {{-12, 12}, {4, 2.5f, 6}, machine, "bevelBox"},
           {{12, 12}, {6, 2.5f, 4}, machine, "bevelBox"},
           {{0, 6}, {1.6f, 4, 1.6f}, rust, "cylinder"},
           {{0, -6}, {1.6f, 4, 1.6f}, rust, "cylinder"},
           {{-22, 0}, {2, 2, 12}, rust, "bevelBox"},
           {{22, 0}, {2, 2, 12}, rust, "bevelBox"}},
          8,
          {0, 0, 0},
          {0, 0, 20},
          {-24, 24, 22, -26},
          {&kRunner, &kPoisoner, &kSplitter, &kPumpkin}};
}

inline MapLayout layoutFor(int stage) {
  return stage == 2 ? cemeteryLayout() : stage == 3 ? factoryLayout() : yardLayout();
}

// Boss of each map.
inline const EnemyTuning& bossFor(int stage) { return stage == 2 ? kBrood : stage == 3 ? kColossus : kButcher; }

// Spawn points: the grid of a map's layout, skipping any that fall inside an obstacle (with a
// margin) or too close to the player's start.
std::vector<dr::Vec3> spawnPointsFor(const MapLayout& layout);

} // namespace scenes
