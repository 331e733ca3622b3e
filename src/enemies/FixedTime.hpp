#pragma once
// FixedTime: the physics-tick counter that paces the enemies' path requests. One sits in each
// level scene; every physics tick of it adds 1 to the process-wide `fixedFrameRate`, which is
// never reset (a scene load keeps counting where the last scene stopped).
//
// Hooks: fixedUpdate. Read by Enemy's frame tick (re-path when the counter is a multiple of the
// enemy's own period).
#include "platform/core/Component.hpp"

class FixedTime : public dr::Component {
public:
  static inline int fixedFrameRate = 0; // physics ticks counted since program start, >= 0

protected:
  void fixedUpdate() override;
};
