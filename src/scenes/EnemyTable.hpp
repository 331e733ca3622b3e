#pragma once
// The enemy templates of every map, one row each: the kind, its numbers on day 1 and its look.
// A map's row in MapTable.hpp names the templates it uses. Balancing enemies happens here only.
#include "platform/core/Math.hpp"

#include <array>
#include <string_view>

namespace scenes {

// One enemy template.
struct EnemyTuning {
  std::string_view name; // template name, unique
  int type;              // enemy kind (1..6, 61, 201, 100, 200, 300)
  float baseHP;          // health on day 1, > 0
  float walkSpeed;       // units per second on day 1, >= 0
  float runSpeed;        // units per second on day 1 once running, >= walkSpeed
  float damage;          // per strike (or laser) on day 1, >= 0
  float attackDistance;  // melee reach of a body of size 1, units, > 0
  bool armored;          // a first life of armour
  bool canSpeedup;       // starts running when hurt
  bool runs;             // runs from the start
  float size;            // body scale, 1 = a person, > 0
  float shootReload;     // kind 4: seconds between shots, > 0
  float boss1ShootCD;    // kind 100: seconds between lasers on day 1, > 0
  dr::Color skin, shirt, trousers;
};

// Shared colours.
inline constexpr dr::Color kGreenSkin{0.55f, 0.72f, 0.42f, 1}, kGreySkin{0.62f, 0.66f, 0.6f, 1},
    kPaleSkin{0.78f, 0.8f, 0.68f, 1}, kPurpleSkin{0.58f, 0.45f, 0.7f, 1};

// clang-format off
inline constexpr std::array<EnemyTuning, 12> kEnemyTable{{
    // name            type  baseHP walk  run   dmg reach armour speedup runs   size   reload laser skin                       shirt                      trousers
    {"Walker",         1,    40,    2.2f, 4.0f, 12, 2.2f, false, true,   false, 1.0f,  5,     4,    kGreenSkin,                {0.45f, 0.35f, 0.3f, 1},   {0.25f, 0.28f, 0.4f, 1}},
    {"Runner",         2,    30,    3.0f, 5.2f, 10, 2.0f, false, true,   true,  0.9f,  5,     4,    kGreySkin,                 {0.75f, 0.2f, 0.2f, 1},    {0.2f, 0.2f, 0.22f, 1}},
    {"Poisoner",       3,    55,    1.9f, 3.4f, 14, 2.3f, false, false,  false, 1.15f, 5,     4,    {0.45f, 0.8f, 0.2f, 1},    {0.3f, 0.55f, 0.15f, 1},   {0.35f, 0.3f, 0.1f, 1}},
    {"Spitter",        4,    35,    2.0f, 3.6f, 10, 2.2f, false, false,  false, 0.95f, 5,     4,    kPurpleSkin,               {0.2f, 0.45f, 0.75f, 1},   {0.3f, 0.3f, 0.35f, 1}},
    {"Pumpkin",        5,    50,    2.1f, 4.2f, 16, 2.4f, true,  false,  false, 1.1f,  5,     4,    kPaleSkin,                 {0.85f, 0.45f, 0.1f, 1},   {0.25f, 0.18f, 0.12f, 1}},
    {"Splitter",       6,    65,    1.7f, 3.2f, 18, 2.6f, false, true,   false, 1.3f,  5,     4,    {0.7f, 0.5f, 0.45f, 1},    {0.5f, 0.2f, 0.45f, 1},    {0.3f, 0.15f, 0.3f, 1}},
    {"ArmoredWalker",  2,    45,    2.4f, 4.4f, 13, 2.2f, true,  true,   false, 1.05f, 5,     4,    kGreySkin,                 {0.4f, 0.42f, 0.48f, 1},   {0.2f, 0.2f, 0.25f, 1}},
    {"Snake",          61,   12,    4.2f, 4.2f, 5,  1.2f, false, false,  false, 0.6f,  5,     4,    {0.3f, 0.75f, 0.25f, 1},   {0.9f, 0.85f, 0.2f, 1},    {0.3f, 0.75f, 0.25f, 1}},
    {"Egg",            201,  25,    0.0f, 0.0f, 0,  1.5f, false, false,  false, 1.0f,  5,     4,    {0.92f, 0.9f, 0.78f, 1},   {0.55f, 0.75f, 0.35f, 1},  {0.92f, 0.9f, 0.78f, 1}},
    {"Butcher",        100,  700,   1.8f, 3.0f, 25, 3.2f, false, false,  false, 2.0f,  5,     4,    {0.6f, 0.7f, 0.5f, 1},     {0.85f, 0.85f, 0.8f, 1},   {0.3f, 0.25f, 0.2f, 1}},
    {"Brood",          200,  1000,  1.2f, 1.2f, 20, 3.5f, false, false,  false, 2.4f,  5,     4,    {0.5f, 0.35f, 0.55f, 1},   {0.35f, 0.6f, 0.3f, 1},    {0.25f, 0.2f, 0.3f, 1}},
    {"Colossus",       300,  1500,  1.6f, 2.8f, 35, 3.6f, true,  false,  false, 2.6f,  5,     4,    {0.45f, 0.45f, 0.5f, 1},   {0.55f, 0.12f, 0.12f, 1},  {0.18f, 0.18f, 0.2f, 1}},
}};
// clang-format on

} // namespace scenes
