#pragma once
// The character's tuning, one place: its walk, and one row per gun with the firing animation's
// timing, the recoil and the shot's sound. The seconds between shots come from the profile's gun
// records (ProfilePreset.hpp, the shop's fire-rate line), so at "fireRate" 1 a gun fires exactly
// as often as its shop page says.
#include "scenes/ProfilePreset.hpp"

#include <array>
#include <cassert>
#include <string_view>

namespace scenes {

// Layers of the character's volumes (enemies use kEnemyLayer, the ground 12).
inline constexpr int kPlayerLayer = 8;        // the body's volume: what enemy beams touch
inline constexpr int kPlayerAttackLayer = 10; // the flames' volumes

struct WalkTuning {
  float speed = 3;      // Player::speed, units per second at "moveSpeed" 1, > 0
  float stride = 0.82f; // units one step covers, > 0; a cycle is two steps
  float legSwing = 32;  // degrees each leg swings to either side while walking, >= 0
  // Seconds of one walk cycle at "moveSpeed" 1, so the feet keep pace with the ground.
  constexpr float cycle() const { return 2 * stride / speed; }
};
inline constexpr WalkTuning kWalk{};

// Where the firing cycle's events fall, as fractions of the cycle. Every shot sits at the start of
// its cycle; the state machine leaves a firing state only at kQuietPoint, where no event is near,
// so flicking "fire" off and on never fires faster than the cycle allows.
inline constexpr float kLeftPistolAt = 0.5f; // the second pistol, half a cycle after the first
inline constexpr float kHideFlameAt = 0.6f;  // the flame's volumes go off; StartFlame is at 0
inline constexpr float kQuietPoint = 0.75f;  // where firing may stop or switch
// Degrees the two side flames turn out, > 0. Small enough that their inner edges still cross the
// line of aim over the whole reach: with one extra-bullet upgrade only the side flames burn, and a
// wider fan left a gap straight ahead where an enemy stood unhurt.
inline constexpr float kFlameSideAngle = 7;

struct GunTuning {
  int gun;                // gun id 1..6
  std::string_view model; // the model's object name (IKHandler's field)
  std::string_view sound; // the shot's sound in the sound bank; the Flamethrower's loop
  std::string_view shot;  // template of the shot's sound object; empty for the Flamethrower
  float kick;             // units the gun jumps back at a shot, >= 0
  float kickPitch;        // degrees the muzzle jumps up at a shot, >= 0
  // Seconds of one firing cycle at "fireRate" 1: the shop's seconds between shots.
  float cycle() const { return ProfilePreset{}.weapons[static_cast<size_t>(gun - 1)].fireRate; }
};

// clang-format off
inline constexpr std::array<GunTuning, 6> kGunTable{{
    // gun  model           sound            shot-sound template  kick   pitch
    {1,    "pistols",      "shot_pistol",   "pistolsShot",       0.07f, 14},
    {2,    "shotgun",      "shot_shotgun",  "shotgunShot",       0.12f, 10},
    {3,    "smg",          "shot_smg",      "smgShot",           0.03f, 4},
    {4,    "rifle",        "shot_sniper",   "sniperShot",        0.14f, 8},
    {5,    "flamethrower", "flame_loop",    "",                  0.0f,  0},
    {6,    "launcher",     "shot_launcher", "launcherShot",      0.10f, 5},
}};
// clang-format on

// The row of gun `id` (1..6).
inline const GunTuning& gunTuning(int id) {
  assert(id >= 1 && id <= static_cast<int>(kGunTable.size()) && "gun ids run 1..6");
  return kGunTable[static_cast<size_t>(id - 1)];
}

} // namespace scenes
