#pragma once
// What each enemy kind is worth and what a boss releases, one row per kind: the experience of a
// kill, the gems a boss drops, and a boss's three minion waves (bonus kind and count per wave,
// released at 75 %, 50 % and 25 % of its health).
#include <array>
#include <cassert>

struct KindRules {
  int type;         // enemy kind
  float experience; // run experience per kill before the map and challenge factors, >= 0
  int gemsMin;      // a boss's gem drop, from gemsMin to gemsMax; 0 for the rest
  int gemsMax;      //
  int bonusKind;    // a boss's minions; 0 for the rest
  int waves[3];     // minions per wave
};

// clang-format off
inline constexpr std::array<KindRules, 11> kKindRules{{
    // type  xp     gems    minion  waves
    {1,      1,     0, 0,   0,      {0, 0, 0}},
    {2,      1,     0, 0,   0,      {0, 0, 0}},
    {3,      1.5f,  0, 0,   0,      {0, 0, 0}},
    {4,      2,     0, 0,   0,      {0, 0, 0}},
    {5,      1.5f,  0, 0,   0,      {0, 0, 0}},
    {6,      3,     0, 0,   0,      {0, 0, 0}},
    {61,     0,     0, 0,   0,      {0, 0, 0}},
    {201,    0,     0, 0,   0,      {0, 0, 0}},
    {100,    20,    2, 5,   3,      {2, 3, 4}},
    {200,    35,    3, 6,   201,    {3, 4, 5}},
    {300,    50,    4, 7,   2,      {5, 6, 8}},
}};
// clang-format on

// The health fractions at which a boss releases its first, second and third wave.
inline constexpr float kMinionWaveAt[3] = {0.75f, 0.5f, 0.25f};

// The row of kind `type`, or null for a kind the table does not know.
inline const KindRules* kindRules(int type) {
  for (const KindRules& k : kKindRules)
    if (k.type == type) {
      assert(k.experience >= 0 && k.gemsMin <= k.gemsMax && "bad row in kKindRules");
      return &k;
    }
  return nullptr;
}
