/*
 * The gun is chosen once, in awake, so a later change of curGun moves nothing; each IK pass reads
 * the stored targets' current transforms and the current weights, so weight changes show at the
 * next pass.
 */
#include "player/IKHandler.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "profile/Main.hpp"

void IKHandler::awake() {
  anim = object().getComponent<dr::Animator>();
  const Main* P = Main::instance.get();
  if (!P) return;
  struct Gun {
    dr::Ref<dr::SceneObject>* left;
    dr::Ref<dr::SceneObject>* right;
    dr::Ref<dr::SceneObject>* model;
  };
  // Rows must follow gun ids, since curGun - 1 is the index: id 4 takes the rifle row.
  const Gun guns[] = {{&leftHandGun, &rightHandGun, &pistols},
                      {&leftHandShotGun, &rightHandShotGun, &shotgun},
                      {&leftHandSMG, &rightHandSMG, &smg},
                      {&leftHandRifle, &rightHandRifle, &rifle},
                      {&leftHandFlamethrower, &rightHandFlamethrower, &flamethrower},
                      {&leftHandLauncher, &rightHandLauncher, &launcher}};
  if (P->curGun < 1 || P->curGun > 6) return;
  const Gun& g = guns[P->curGun - 1];
  leftHandTarget = *g.left;
  rightHandTarget = *g.right;
  // Only the chosen model is switched; the others keep their state.
  if (dr::SceneObject* model = g.model->get()) model->setActive(true);
}

void IKHandler::onAnimatorIK(dr::Animator& animator) {
  auto place = [&](dr::IKGoal goal, float weight, const dr::Ref<dr::SceneObject>& target) {
    animator.setIKPositionWeight(goal, weight);
    animator.setIKRotationWeight(goal, weight);
    // Without a target the weights are still set, but the goal's position and rotation are not.
    if (const dr::SceneObject* t = target.get()) {
      animator.setIKPosition(goal, t->transform().position());
      animator.setIKRotation(goal, t->transform().rotation());
    }
  };
  place(dr::IKGoal::LeftHand, leftHandWeight, leftHandTarget);
  place(dr::IKGoal::RightHand, rightHandWeight, rightHandTarget);
}
