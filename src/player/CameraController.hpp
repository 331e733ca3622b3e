#pragma once
// CameraController: the camera follows its target at a fixed offset, easing toward it, and never
// aims at a point outside the map's bounds (x1 <= x <= x2, z2 <= z <= z1; y is free).
//
// Hooks: update. Reads the target's position; writes its own object's position.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace dr {
class SceneObject;
}

class CameraController : public dr::Component {
public:
  dr::Ref<dr::SceneObject> target; // preset: the followed character
  dr::Vec3 offsetPos{0, 0, 0};     // preset: camera position relative to the target
  float moveSpeed = 1;             // follow rate, fraction per second, >= 0

private:
  dr::Vec3 targetPosition{0, 0, 0}; // the clamped goal

public:
  float x1 = 0, x2 = 0, z1 = 0, z2 = 0; // preset: the bounds of the goal, x1 <= x2, z2 <= z1

  const dr::Vec3& goal() const { return targetPosition; }

protected:
  void update() override;
};
