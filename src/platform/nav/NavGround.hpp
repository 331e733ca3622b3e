#pragma once
// Declares a flat walkable rectangle for the scene's navigation mesh: centred on the object,
// at its height, turned with its yaw. The mesh is built from every NavGround and NavObstacle
// when the scene has loaded.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class NavGround : public Component {
public:
  Vec2 size{10, 10}; // extent along the object's x and z before its scale, units, > 0

protected:
  void awake() override;
};

} // namespace dr
