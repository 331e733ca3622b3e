#pragma once
// IKHandler: puts the character's hands on the gun it carries. At creation it shows the
// profile's gun and takes that gun's two hand targets; in each IK pass of the body's animation
// controller it places the two hand goals there with the hands' weights.
//
// Hooks: awake. IK pass: onAnimatorIK (called by the Animator on the same object).
// Reads Main::curGun. Written by Player::Death (both weights to 0).
#include "platform/anim/IKPass.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

namespace dr {
class Animator;
class SceneObject;
} // namespace dr

class IKHandler : public dr::Component, public dr::IKPass {
public:
  float leftHandWeight = 1;  // IK weight of the left hand, 0..1
  float rightHandWeight = 1; // IK weight of the right hand, 0..1
  // Per gun: the left-hand target, the right-hand target and the gun's model (all preset).
  dr::Ref<dr::SceneObject> leftHandGun, rightHandGun, pistols;                        // gun 1
  dr::Ref<dr::SceneObject> leftHandShotGun, rightHandShotGun, shotgun;                // gun 2
  dr::Ref<dr::SceneObject> leftHandSMG, rightHandSMG, smg;                            // gun 3
  dr::Ref<dr::SceneObject> leftHandFlamethrower, rightHandFlamethrower, flamethrower; // gun 5
  dr::Ref<dr::SceneObject> leftHandRifle, rightHandRifle, rifle;                      // gun 4
  dr::Ref<dr::SceneObject> leftHandLauncher, rightHandLauncher, launcher;             // gun 6

private:
  dr::Ref<dr::Animator> anim; // the character's animation controller
  dr::Ref<dr::SceneObject> leftHandTarget, rightHandTarget;

public:
  void onAnimatorIK(dr::Animator& animator) override;
  dr::SceneObject* leftTarget() const { return leftHandTarget.get(); }
  dr::SceneObject* rightTarget() const { return rightHandTarget.get(); }

protected:
  void awake() override;
};
