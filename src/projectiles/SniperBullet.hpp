#pragma once
// SniperBullet: the Sniper's beam. A line from the muzzle straight ahead to the gun's range that
// grows to full width, then fades and removes itself; a box trigger volume along it strikes each
// enemy inside it once the beam is at full width, and each enemy that enters it later, once each.
//
// Hooks: start (the profile and the run; skin 7's double width; the line's length and the volume
// to match, the volume off), update (growth, then the fade and the removal), onTriggerEnter (an
// object tagged "Enemy": the damage roll with its rocket call, then Enemy::Hit).
// Reads GM (range, the damage roll's stats), Main (curGun, curSkin, weapons, powers, the crit
// sound). Spawned by GunTrigger's Sniper shot at the muzzle, with the muzzle's rotation.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <string>
#include <vector>

namespace dr {
class StateHasher;
class BoxCollider;
class LineRenderer;
} // namespace dr

class Enemy;
class GM;
class Main;

class SniperBullet : public dr::Component {
public:
  std::string rocket;              // template: the falling rocket a strike may call
  dr::Ref<dr::LineRenderer> laser; // the beam, in its own axes (points 0 and 1)

private:
  bool start_ = true;           // the beam is still growing
  dr::Ref<dr::BoxCollider> col; // the beam's hit volume: this object's box
  dr::Ref<GM> gm;
  dr::Ref<Main> main;
  float baseWidth = 1;                // the full width multiplier, > 0
  std::vector<dr::Ref<Enemy>> struck; // enemies this beam has struck

public:
  static constexpr float kOvershoot = 1.2f; // growth eases toward baseWidth x this
  static constexpr float kGrowRate = 16;    // per second
  static constexpr float kFadeGoal = -0.5f; // the fade eases toward this width
  static constexpr float kFadeRate = 8;     // per second
  static constexpr float kSkin7Width = 2;   // skin 7 with the Sniper: twice as wide

  bool growing() const { return start_; }
  float fullWidth() const { return baseWidth; }

public:
  // What it plays with, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;
  void onTriggerEnter(dr::SceneObject& other) override;
};
