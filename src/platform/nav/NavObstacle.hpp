#pragma once
// Declares a box that agents walk around, centred on the object, turned with its yaw. Read when
// the scene's navigation mesh is built; moving the object later does not change the mesh.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class NavObstacle : public Component {
public:
  Vec3 size{1, 1, 1};   // box extent before the object's scale, units, > 0
  Vec3 center{0, 0, 0}; // offset from the object's position, units

protected:
  void awake() override;
};

} // namespace dr
