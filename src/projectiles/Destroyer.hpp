#pragma once
// Destroyer: removes its scene object `t` seconds after its first frame (short-lived effects).
//
// Hooks: start.
#include "platform/core/Component.hpp"

class Destroyer : public dr::Component {
public:
  float t = 1; // seconds of scaled game time until removal, >= 0

protected:
  void start() override;
};
