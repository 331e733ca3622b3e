#pragma once
// Boss1Bullet: the first boss's laser, a beam 20 units long straight ahead of where it was fired.
// It widens from nothing towards 2.4 (width multiplier eased at 16 per second) and is harmless
// until the multiplier reaches 2; then its trigger volume turns on and it fades (eased towards
// -0.5 at 8 per second) until the multiplier drops below 0, when it goes. Every new contact of
// the volume with an object tagged "Player" hurts the player for `damage`, while it fades too.
// It disappears at once when the player is gone or dead.
//
// Hooks: start (the run; the beam's length; the volume, which starts off), update,
// onTriggerEnter. Calls GM::HitPlayer. Spawned by Enemy::Shoot for kind 100, which sets `damage`.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class BoxCollider;
class LineRenderer;
class SceneObject;
class StateHasher;
} // namespace dr
class GM;

class Boss1Bullet : public dr::Component {
public:
  dr::Ref<dr::LineRenderer> laser; // the drawn beam, set by the template
  bool start_ = true;              // `start`: widening; false while it fades (named apart from the hook)
  dr::Ref<dr::BoxCollider> col;    // the beam's volume on the same object, found on the first frame
  dr::Ref<GM> gm;                  // the run manager, set on the first frame
  float damage = 0;                // per contact, the firing boss's day-scaled damage

  static constexpr float kLength = 20;      // units ahead of the muzzle
  static constexpr float kGrowGoal = 2.4f;  // the width multiplier eases towards this while widening
  static constexpr float kGrowRate = 16;    // per second
  static constexpr float kHarmfulWidth = 2; // the volume turns on at this multiplier
  static constexpr float kFadeGoal = -0.5f; // the width multiplier eases towards this while fading
  static constexpr float kFadeRate = 8;     // per second

  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;
  void onTriggerEnter(dr::SceneObject& other) override;

private:
  dr::Ref<dr::SceneObject> player_;
};
