#pragma once
// EnemyBullet: a ranged zombie's straight shot. At its first frame it turns to the point 1 unit
// above the player and from then on flies straight ahead at 10 units per second, whatever the
// player does. Coming within 1.15 of the point 1 unit above the player's current place, it plays
// the hit sound, hurts the player for a random 15..25 and goes; otherwise it goes after 3 s.
// It disappears at once when the player is gone or dead.
//
// Hooks: start (the profile, the run, the player; the heading; the removal in 3 s), update.
// Calls GM::HitPlayer. Spawned by Enemy::Shoot from the enemy's `skyBullet` template.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class SceneObject;
class StateHasher;
} // namespace dr
class GM;
class Main;

class EnemyBullet : public dr::Component {
public:
  dr::Ref<Main> main;              // the profile, set on the first frame
  dr::Ref<dr::SceneObject> target; // the player, set on the first frame
  dr::Ref<GM> gm;                  // the run manager, set on the first frame

  static constexpr float kSpeed = 10;     // units per second
  static constexpr float kReach = 1.15f;  // strikes closer than this to the aim point, units
  static constexpr float kAimHeight = 1;  // the aim point above the player's feet, units
  static constexpr float kLifetime = 3;   // seconds from the first frame
  static constexpr float kDamageMin = 15; // a random real in [kDamageMin, kDamageMax]
  static constexpr float kDamageMax = 25;

  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;
};
