/*
 * Each update adds the offset to the target's position, clamps the result on x and z, stores it as
 * the goal and moves the object part of the way there.
 */
#include "player/CameraController.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

void CameraController::update() {
  const dr::SceneObject* t = target.get();
  if (!t) return;
  targetPosition = t->transform().position() + offsetPos;
  if (targetPosition.x < x1)
    targetPosition.x = x1;
  else if (targetPosition.x > x2)
    targetPosition.x = x2;
  if (targetPosition.z > z1)
    targetPosition.z = z1;
  else if (targetPosition.z < z2)
    targetPosition.z = z2;
  const dr::Vec3 at = transform().position();
  // The step is a share of the remaining gap: moveSpeed 2 over a 0.02 s frame covers 4% of it.
  transform().setPosition(dr::lerp(at, targetPosition, moveSpeed * world().time().deltaTime));
}
