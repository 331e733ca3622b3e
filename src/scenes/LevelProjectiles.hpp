#pragma once
// The player's projectile templates and their effects: the four guns' bullets, the sniper's
// beam, the falling rocket with its landing mark, the bomb, and the blasts and sparks they leave.
// Bullets glow with a short streak behind them; the beam is a bright line that swells and fades;
// the rocket trails fire onto a red mark that shows its blast; the bomb's lamp blinks; blasts are
// a flash ball with fire and smoke.
#include "platform/core/Math.hpp"

#include <array>

namespace dr {
class World;
}

namespace scenes {

// Template names. The guns spawn the first five by these names; the player's bomb upgrade spawns
// kMineTemplate; every strike that calls a rocket spawns kRocketTemplate.
inline constexpr const char* kPistolBulletTemplate = "pistolBullet";
inline constexpr const char* kShotgunBulletTemplate = "shotgunBullet";
inline constexpr const char* kSmgBulletTemplate = "smgBullet";
inline constexpr const char* kSniperBulletTemplate = "sniperBullet";
inline constexpr const char* kLauncherRocketTemplate = "launcherRocket";
inline constexpr const char* kRocketTemplate = "rocket";
inline constexpr const char* kMineTemplate = "mine";
// Effects.
inline constexpr const char* kBulletHitTemplate = "bulletHit";       // sparks of a bullet's strike
inline constexpr const char* kGrenadeBlastTemplate = "grenadeBlast"; // a grenade's strike
inline constexpr const char* kFireBurstTemplate = "fireBurst";       // a pellet bursting into fire
inline constexpr const char* kExplosionTemplate = "explosion";       // a rocket's or a bomb's blast

// One flying bullet's template: its kind, speed and look.
struct BulletLook {
  const char* name;
  int type;          // 1 plain bullet, 2 shotgun pellet, 6 launcher grenade
  float speed;       // units per second before the run's bullet-speed factor, > 0
  float size;        // the glowing core, units across
  dr::Color core;    // the core's glow
  float trailLength; // the streak behind it, units
  float trailWidth;  // at the core, units
  dr::Color trail;   // the streak's colour at the core (it fades to nothing)
  const char* hit;   // effect template of a strike
};

// clang-format off
inline constexpr std::array<BulletLook, 4> kBulletLooks{{
    // name           type speed size   core                       trail  width  trail colour               hit
    {"pistolBullet",  1,   20,   0.34f, {1.0f, 0.85f, 0.3f, 1},    2.4f,  0.3f,  {1.0f, 0.65f, 0.15f, 0.9f}, "bulletHit"},
    {"smgBullet",     1,   24,   0.28f, {1.0f, 0.95f, 0.5f, 1},    2.0f,  0.24f, {1.0f, 0.85f, 0.3f, 0.85f}, "bulletHit"},
    {"shotgunBullet", 2,   18,   0.3f,  {1.0f, 0.55f, 0.2f, 1},    1.5f,  0.26f, {1.0f, 0.4f, 0.1f, 0.9f},   "bulletHit"},
    {"launcherRocket",6,   13,   0.6f,  {0.35f, 0.42f, 0.2f, 1},   0,     0,     {0, 0, 0, 0},              "grenadeBlast"},
}};
// clang-format on

// The beam and the falling rocket.
struct BeamLook {
  float width = 0.32f;                // units at full width, at the muzzle
  float endWidth = 0.2f;              // units at the far end
  dr::Color color{0.45f, 0.9f, 1, 1}; // additive, at the muzzle
  dr::Color endColor{0.3f, 0.6f, 1, 0.7f};
  dr::Vec3 volume{0.9f, 2.2f, 1}; // the hit volume's width and height, units (its length is the range)
};
inline constexpr BeamLook kBeamLook{};

// The direction the falling rocket flies (its up axis): onto the point it was called above.
inline constexpr dr::Vec3 kRocketFlight{10.1f, -17.11f, 0};

// Registers every template above in `world`.
void registerProjectileTemplates(dr::World& world);

} // namespace scenes
