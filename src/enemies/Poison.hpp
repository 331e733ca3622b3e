#pragma once
// Poison: the puddle a poisoner leaves where it dies, for 5 s. While the player stands within 3
// of it, a countdown runs; each time it drops below 0 the player takes a random whole 10..14 and
// it starts again at 1 s. It starts at 0.5 s, so the first hit comes 0.5 s after the player first
// steps in, and it pauses while the player is outside. With skin 11 the puddle does nothing.
//
// Hooks: start (the run and the profile; the removal in 5 s), update. Calls GM::HitPlayer.
// Spawned by a poisoner's death from the enemy's `poison` template.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class SceneObject;
class StateHasher;
} // namespace dr
class GM;
class Main;

class Poison : public dr::Component {
public:
  dr::Ref<GM> gm;      // the run manager, set on the first frame
  dr::Ref<Main> main;  // the profile, set on the first frame
  float attack = 0.5f; // seconds until the next tick while the player is inside

  static constexpr float kRadius = 3;   // the player is inside closer than this, units
  static constexpr float kLifetime = 5; // seconds from the first frame
  static constexpr float kPeriod = 1;   // seconds between ticks
  static constexpr int kDamageMin = 10; // a random whole number from kDamageMin to kDamageMax
  static constexpr int kDamageMax = 14;
  static constexpr int kImmuneSkin = 11; // the skin that ignores poison

  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;

private:
  dr::Ref<dr::SceneObject> player_;
};
