#pragma once
// MenuStride: carries its object straight ahead at a steady pace, the ground its walking clip
// covers (the clips pose the body's parts; they do not move the object itself).
//
// Hooks: update. Set by templates.
#include "platform/core/Component.hpp"

class MenuStride : public dr::Component {
public:
  float speed = 1; // units per second along the object's forward, >= 0

protected:
  void update() override;
};
