#pragma once
// How the three maps are dressed, one row per line: the ground's tiles, the ground beyond the
// playable rectangle and the rim between them, strips (paths, painted lines) and patches laid on
// the ground, props placed by hand, and props scattered from a seed. All of it is decoration: it
// is drawn in merged batches and never blocks walking; the obstacles in MapTable.hpp do that.
// Prop kinds are built in DressingProps.cpp; a tall kind (a tree, a wall) may only stand outside
// the playable rectangle or on an obstacle, so nothing in the fight looks solid without blocking.
#include "platform/core/Math.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace scenes {

// A map's ground: square tiles in three tones over the playable rectangle (a fixed hash of the
// tile picks the tone) with lines of `grout` units between them in the map's ground colour, darker
// ground beyond it out to `reach`, and a rim prop repeated along the rectangle's edge every
// `rimStep` units, `rimOut` units outside it (left out where a strip crosses the edge: a gate).
struct GroundDressing {
  int stage;
  float tile;  // the tiles' edge, units
  float grout; // the width of the lines between tiles, units (0: none)
  dr::Color tileA, tileB, tileC;
  dr::Color beyond; // the ground outside the playable rectangle
  float reach;      // how far beyond the rectangle's edge that ground goes
  std::string_view rim;
  float rimStep, rimOut;
};

// A strip laid on the ground from one point to another with round ends (a path, a painted line).
struct GroundStrip {
  int stage;
  dr::Vec2 from, to;
  float width;
  dr::Color color;
};

// A patch laid on the ground, a disc with two smaller ones off its edge (a worn spot, a stain).
struct GroundPatch {
  int stage;
  dr::Vec2 at;
  float radius;
  dr::Color color;
};

// A prop placed by hand: where it stands, its turn about the vertical (degrees) and its scale.
struct PropRow {
  int stage;
  std::string_view kind;
  dr::Vec2 at;
  float turn;
  float scale;
};

// `count` props of a kind scattered from `seed` over the area x1..x2, z1..z2: at random, or with
// `spacing` > 0 in rows (a grid of that spacing, a little jittered, with gaps). A tall kind (and
// ground cover meant for beyond the rectangle) keeps `clear` units outside the playable
// rectangle; a low one (a tuft, a stain) keeps to the playable ground, off the paths and the
// obstacles. Rows with `detail` 2 or 3 are drawn only at that quality or above.
struct ScatterRow {
  int stage;
  std::string_view kind;
  float x1, x2, z1, z2;
  int count;
  uint32_t seed;
  float clear;
  int detail;    // 1 always, 2 normal and high, 3 high only
  float spacing; // 0 at random, else in rows this far apart
};

// clang-format off
inline constexpr std::array<GroundDressing, 3> kGroundDressingTable{{
    // map  tile grout  tone a                       tone b                       tone c                       beyond                        reach  rim           step  out
    {1,    2,   0,     {0.44f, 0.6f, 0.3f, 1},      {0.42f, 0.58f, 0.29f, 1},    {0.46f, 0.61f, 0.31f, 1},    {0.3f, 0.42f, 0.22f, 1},      40,    "fence",      2,    0.5f},
    {2,    2,   0,     {0.33f, 0.41f, 0.32f, 1},    {0.31f, 0.38f, 0.31f, 1},    {0.35f, 0.43f, 0.33f, 1},     {0.2f, 0.25f, 0.22f, 1},      40,    "ironFence",  2.5f, 0.5f},
    {3,    3,   0.08f, {0.5f, 0.51f, 0.52f, 1},     {0.46f, 0.47f, 0.48f, 1},    {0.54f, 0.54f, 0.55f, 1},    {0.3f, 0.29f, 0.28f, 1},      40,    "kerb",       2,    0.4f},
}};

inline constexpr std::array<GroundStrip, 27> kGroundStripTable{{
    // map  from          to            width  colour
    // the yard: a dirt path from the gate to the house's door, a branch to the shed
    {1,    {7, -23},     {6, -14},     2.2f,  {0.6f, 0.48f, 0.32f, 1}},
    {1,    {6, -14},     {2, -4},      2.2f,  {0.6f, 0.48f, 0.32f, 1}},
    {1,    {2, -4},      {0, 4},       2.2f,  {0.6f, 0.48f, 0.32f, 1}},
    {1,    {0, 4},       {-1, 14},     2.2f,  {0.6f, 0.48f, 0.32f, 1}},
    {1,    {-1, 14},     {-2, 24},     2.2f,  {0.6f, 0.48f, 0.32f, 1}},
    {1,    {0.5f, 5},    {6, 6},       1.6f,  {0.6f, 0.48f, 0.32f, 1}},
    {1,    {6, 6},       {14, 15},     1.6f,  {0.6f, 0.48f, 0.32f, 1}},
    {1,    {14, 15},     {16, 23},     1.6f,  {0.6f, 0.48f, 0.32f, 1}},
    // the cemetery: gravel walks between the rows of graves and up to the chapel
    {2,    {0, -26},     {0, 21},      2.2f,  {0.41f, 0.4f, 0.38f, 1}},
    {2,    {-27, -5.5f}, {27, -5.5f},  1.7f,  {0.41f, 0.4f, 0.38f, 1}},
    {2,    {-17, 5.5f},  {27, 5.5f},   1.7f,  {0.41f, 0.4f, 0.38f, 1}},
    {2,    {-13.5f, -24},{-13.5f, 18}, 1.3f,  {0.38f, 0.38f, 0.36f, 1}},
    {2,    {13.5f, -24}, {13.5f, 18},  1.3f,  {0.38f, 0.38f, 0.36f, 1}},
    {2,    {-13.5f, 18}, {13.5f, 18},  1.3f,  {0.38f, 0.38f, 0.36f, 1}},
    // the factory: yellow lines round the walkways, a lane down the middle
    {3,    {-27, -27},   {27, -27},    0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {-27, 27},    {27, 27},     0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {-27, -27},   {-27, 27},    0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {27, -27},    {27, 27},     0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {-4, -27},    {-4, -9},     0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {4, -27},     {4, -9},      0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {-4, 9},      {-4, 27},     0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {4, 9},       {4, 27},      0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {-27, 0},     {-24, 0},     0.3f,  {0.85f, 0.7f, 0.15f, 1}},
    {3,    {-7, -2.5f},  {7, -2.5f},   0.3f,  {0.85f, 0.85f, 0.82f, 1}},
    {3,    {-7, 2.5f},   {7, 2.5f},    0.3f,  {0.85f, 0.85f, 0.82f, 1}},
    {3,    {-20, 0},     {-8, 0},      0.25f, {0.85f, 0.85f, 0.82f, 1}},
    {3,    {8, 0},       {20, 0},      0.25f, {0.85f, 0.85f, 0.82f, 1}},
}};

inline constexpr std::array<GroundPatch, 24> kGroundPatchTable{{
    // map  at             radius  colour
    // the yard: worn spots, a flower bed by the house, the gate's mud
    {1,    {-14, -15},    3,      {0.38f, 0.52f, 0.26f, 1}},
    {1,    {14, 2},       3.5f,   {0.38f, 0.52f, 0.26f, 1}},
    {1,    {-12, 17},     2.5f,   {0.5f, 0.64f, 0.34f, 1}},
    {1,    {16, -16},     2.5f,   {0.5f, 0.64f, 0.34f, 1}},
    {1,    {-3, -9},      1.6f,   {0.55f, 0.45f, 0.3f, 1}},
    {1,    {4, 15},       1.4f,   {0.55f, 0.45f, 0.3f, 1}},
    {1,    {7, -22},      2.2f,   {0.5f, 0.4f, 0.27f, 1}},
    {1,    {-19, -19},    2,      {0.38f, 0.52f, 0.26f, 1}},
    // the cemetery: bare earth in front of the graves, a dark sodden patch
    {2,    {-18, -9.5f},  1.2f,   {0.36f, 0.32f, 0.26f, 1}},
    {2,    {9, -9.5f},    1.2f,   {0.36f, 0.32f, 0.26f, 1}},
    {2,    {-9, 1.5f},    1.2f,   {0.36f, 0.32f, 0.26f, 1}},
    {2,    {18, 1.5f},    1.2f,   {0.36f, 0.32f, 0.26f, 1}},
    {2,    {-18, 12.5f},  1.2f,   {0.36f, 0.32f, 0.26f, 1}},
    {2,    {9, 12.5f},    1.2f,   {0.36f, 0.32f, 0.26f, 1}},
    {2,    {22, -19},     3.5f,   {0.28f, 0.35f, 0.28f, 1}},
    {2,    {-22, 18},     3,      {0.28f, 0.35f, 0.28f, 1}},
    // the factory: oil stains and a sump by the machines
    {3,    {-7, -16},     1.6f,   {0.3f, 0.3f, 0.3f, 1}},
    {3,    {16, -7},      1.2f,   {0.33f, 0.32f, 0.3f, 1}},
    {3,    {-17, 8},      1.4f,   {0.33f, 0.32f, 0.3f, 1}},
    {3,    {8, 17},       1.8f,   {0.3f, 0.3f, 0.3f, 1}},
    {3,    {-2, 18},      1,      {0.4f, 0.3f, 0.22f, 1}},
    {3,    {20, 20},      2.2f,   {0.42f, 0.41f, 0.39f, 1}},
    {3,    {-21, -21},    2.2f,   {0.42f, 0.41f, 0.39f, 1}},
    {3,    {1, -20},      1.2f,   {0.4f, 0.3f, 0.22f, 1}},
}};

inline constexpr std::array<PropRow, 48> kPropTable{{
    // map  kind            at            turn  scale
    // the yard: the house across the top, its shed, a woodpile and the garden's trees
    {1,    "house",        {-4, 30},     0,    1},
    {1,    "shed",         {17, 27},     0,    1},
    {1,    "woodpile",     {25, 22},     90,   1},
    {1,    "tree",         {-27, 20},    0,    1.2f},
    {1,    "tree",         {27, 8},      40,   1.1f},
    {1,    "tree",         {-26, -6},    80,   1},
    {1,    "tree",         {26, -14},    20,   1.2f},
    {1,    "tree",         {-14, -27},   10,   0.9f},
    {1,    "tree",         {18, -27},    70,   1},
    {1,    "hedge",        {-6, -25},    0,    1},
    {1,    "hedge",        {0, -25.5f},  0,    1},
    {1,    "bush",         {12, -25},    0,    1},
    {1,    "bush",         {-23.5f, 12}, 0,    0.9f},
    {1,    "bush",         {23.5f, -4},  0,    1},
    {1,    "bench",        {-9, 23.5f},  0,    1},
    // the cemetery: the chapel behind its wall, old trees and the gate's pillars
    {2,    "chapel",       {0, 32},      0,    1},
    {2,    "deadTree",     {-33, 16},    0,    1.2f},
    {2,    "deadTree",     {32, 20},     70,   1},
    {2,    "deadTree",     {-31, -14},   150,  1.1f},
    {2,    "deadTree",     {33, -8},     200,  1.2f},
    {2,    "deadTree",     {-12, -30},   40,   0.9f},
    {2,    "deadTree",     {18, 30},     110,  1},
    {2,    "gatePost",     {-2.6f, -25.8f}, 0, 1},
    {2,    "gatePost",     {2.6f, -25.8f},  0, 1},
    {2,    "lantern",      {-6.4f, 22},  0,    1},
    {2,    "lantern",      {6.4f, 22},   0,    1},
    {2,    "tomb",         {-22, 29},    0,    1},
    {2,    "tomb",         {22, 29},     0,    1},
    // the factory: the hall's back wall with tanks, a chimney and the stores by the side walls
    {3,    "tank",         {-18, 37},    0,    1},
    {3,    "tank",         {-10, 37},    0,    1},
    {3,    "chimney",      {10, 40},     0,    1},
    {3,    "press",        {22, 35},     0,    1},
    {3,    "press",        {-36, 22},    90,   1},
    {3,    "conveyor",     {0, 34},      0,    1},
    {3,    "crateStack",   {35, 14},     0,    1},
    {3,    "crateStack",   {34, -20},    30,   1},
    {3,    "crateStack",   {-34, -8},    0,    1},
    {3,    "barrels",      {34, 2},      0,    1},
    {3,    "barrels",      {-33, 6},     60,   1},
    {3,    "barrels",      {-20, -33},   0,    1},
    {3,    "barrels",      {14, -33},    30,   1},
    {3,    "barrel",       {-31.5f, 24}, 0,    1},
    {3,    "barrel",       {31.5f, -24}, 0,    1},
    {3,    "forklift",     {-6, -34},    20,   1},
    {3,    "lamp",         {31.5f, 26},  0,    1},
    {3,    "hallWall",     {0, 44},      0,    1},
    {3,    "hallWall",     {-47, 0},     90,   1},
    {3,    "hallWall",     {47, 0},      90,   1},
}};

inline constexpr std::array<ScatterRow, 28> kScatterTable{{
    // map  kind          x1    x2   z1    z2   count  seed  clear  detail  spacing
    // the yard: trees and bushes round the fence, turf beyond it, tufts and flowers on the lawn
    {1,    "tree",       -40,  40,  -30,  38,  30,    17,   2.5f,  1,      0},
    {1,    "tree",       -52,  52,  -36,  48,  30,    11,   3,     1,      0},
    {1,    "bush",       -34,  34,  -28,  32,  34,    12,   1.0f,  2,      0},
    {1,    "turf",       -50,  50,  -36,  46,  60,    18,   1.5f,  2,      0},
    {1,    "tuft",       -21,  21,  -21,  21,  90,    13,   0,     2,      0},
    {1,    "flowers",    -21,  21,  -21,  21,  26,    14,   0,     2,      0},
    {1,    "stone",      -21,  21,  -21,  21,  14,    15,   0,     3,      0},
    {1,    "leaves",     -21,  21,  -21,  21,  20,    16,   0,     3,      0},
    // the cemetery: graves row on row beyond the fence, crosses among them, dead trees, dry tufts
    {2,    "grave",      -50,  50,  -38,  48,  260,   21,   1.2f,  1,      3},
    {2,    "grave",      -50,  50,  -29.4f,-27, 36,    29,   1.2f,  1,      2.6f},
    {2,    "cross",      -48,  48,  -36,  46,  40,    22,   1.5f,  1,      0},
    {2,    "deadTree",   -52,  52,  -38,  48,  18,    23,   4,     1,      0},
    {2,    "moss",       -50,  50,  -36,  46,  50,    28,   1.5f,  2,      0},
    {2,    "dryTuft",    -27,  27,  -24,  24,  70,    24,   0,     2,      0},
    {2,    "leaves",     -27,  27,  -24,  24,  50,    25,   0,     2,      0},
    {2,    "stone",      -27,  27,  -24,  24,  16,    26,   0,     3,      0},
    {2,    "candle",     -27,  27,  -24,  24,  10,    27,   0,     3,      0},
    // the factory: machines, barrels and crates along the walls, stains and plates on the floor
    {3,    "machine",    -46,  46,  -38,  44,  26,    31,   2.5f,  1,      0},
    {3,    "barrel",     -44,  44,  -36,  42,  36,    32,   1.2f,  1,      0},
    {3,    "crateStack", -44,  44,  -36,  42,  14,    33,   2,     2,      0},
    {3,    "pipeStand",  -44,  44,  -36,  42,  14,    34,   2,     2,      0},
    {3,    "slab",       -50,  50,  -40,  48,  50,    30,   1.2f,  2,      0},
    {3,    "stain",      -29,  29,  -29,  29,  30,    35,   0,     2,      0},
    {3,    "drain",      -29,  29,  -29,  29,  10,    36,   0,     2,      0},
    {3,    "bolts",      -29,  29,  -29,  29,  18,    37,   0,     3,      0},
    {3,    "puddle",     -29,  29,  -29,  29,  8,     39,   0,     2,      0},
    {3,    "barrels",    -44,  44,  -36,  42,  8,     38,   2,     2,      0},
    {1,    "woodpile",   -40,  40,  -30,  36,  3,     19,   2,     3,      0},
}};
// clang-format on

} // namespace scenes
