#pragma once
// SkyBullet: a mortar shell. At its first frame it notes where the player stands (`target`),
// lays the ground marker there (0.1 above it) and rises straight up at 40 units per second; 0.7 s
// later ("TargetPlayer") it turns to that spot and dives at 60 units per second. Within 1 of the
// spot it bursts: the explosion sound, a hit of a random 15..25 if the player is then within 3.2
// of the shell, the explosion effect. It goes at the latest 3 s after the dive starts, and at once
// when the player is gone or dead. A player who leaves the marked spot in time is not hurt.
//
// Hooks: start, update, onDestroy (the marker goes with its shell). Named operation:
// "TargetPlayer" (a delayed call). Calls GM::HitPlayer. Spawned by Enemy::Shoot from the enemy's
// `skyBullet` template.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

#include <string>

namespace dr {
class SceneObject;
class StateHasher;
} // namespace dr
class GM;
class Main;

class SkyBullet : public dr::Component {
public:
  SkyBullet();

  dr::Ref<Main> main;       // the profile, set on the first frame
  std::string explosion;    // template: the burst at impact (removes itself)
  std::string targetVFX;    // template: the marker on the ground where the shell lands
  bool focusPlayer = false; // false while rising, true once diving at `target`
  dr::Vec3 target{0, 0, 0}; // where the player stood when the shell was fired
  dr::Ref<GM> gm;           // the run manager, set on the first frame

  static constexpr float kRiseSpeed = 40;     // units per second, straight up
  static constexpr float kDiveSpeed = 60;     // units per second, at `target`
  static constexpr float kRiseTime = 0.7f;    // seconds from the first frame to the dive
  static constexpr float kDiveLifetime = 3;   // seconds from the dive to the removal at the latest
  static constexpr float kLanding = 1;        // bursts closer than this to `target`, units
  static constexpr float kBlastRadius = 3.2f; // hurts a player closer than this to the shell, units
  static constexpr float kMarkerRaise = 0.1f; // the marker above `target`, units
  static constexpr float kDamageMin = 15;     // a random real in [kDamageMin, kDamageMax]
  static constexpr float kDamageMax = 25;

  // Turns to `target` and starts the dive.
  void TargetPlayer();

  // The marker it laid, or null.
  dr::SceneObject* marker() const { return marker_.get(); }

  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;
  void onDestroy() override;

private:
  void burst();
  dr::Ref<dr::SceneObject> player_;
  dr::Ref<dr::SceneObject> marker_;
};
