#pragma once
// FixedTime: the physics-tick counter that paces the enemies' path requests. One sits in each
// level scene; every physics tick of it adds 1 to the world's `fixedFrameRate`, which is never
// reset (a scene load keeps counting where the last scene stopped, because the world lives on).
//
// Hooks: fixedUpdate. Read by Enemy's frame tick (re-path when the counter is a multiple of the
// enemy's own period).
#include "platform/core/Component.hpp"
#include "platform/core/WorldLocal.hpp"

class FixedTime : public dr::Component {
public:
  static inline dr::WorldValue<int> fixedFrameRate; // physics ticks counted in this world, >= 0

protected:
  void fixedUpdate() override;
};
