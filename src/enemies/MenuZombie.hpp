#pragma once
// MenuZombie: a zombie that shambles about the title scene as decoration. At its first frame it
// sets its animation controller's float "Offset" to a random real in [0, 1], so that a group of
// them never walks in step; on any trigger contact (the scene's edge volumes) it jumps back to
// `startPos` and walks on from there.
//
// Hooks: start, onTriggerEnter. Reads the Animator on its own object.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {
class SceneObject;
}

class MenuZombie : public dr::Component {
public:
  dr::Vec3 startPos{0, 0, 0}; // where it goes back to, set by the scene

protected:
  void start() override;
  void onTriggerEnter(dr::SceneObject& other) override;
};
