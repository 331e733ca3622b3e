#pragma once
// DirectionalLight: the sun. Light travels along its object's forward (+z). The first active one
// lights the scene; shadows come from it when the quality level allows them.
//
// Hooks: none. Read by the renderer.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class World;

class DirectionalLight : public Component {
public:
  Color color{1, 0.96f, 0.9f, 1};
  float intensity = 1;         // >= 0
  float shadowStrength = 0.7f; // [0, 1]: how much light a shadow takes away
  bool shadows = true;

  static DirectionalLight* main(World& world);
  Vec3 direction() const; // the way the light travels, normalised
};

} // namespace dr
