#pragma once
// "Arena": a small test ground for the renderer. A lit ground plane (layer 12, the layer aiming
// rays hit), a few objects of known colours, walking characters built from parts, a particle
// fountain, a beam and a UI title. The render test and the renderer benchmark draw it.
#include "platform/core/Math.hpp"

namespace dr {
class World;
class SceneObject;
} // namespace dr

namespace scenes {

// Colours and places the render test looks for.
struct ArenaLayout {
  static constexpr dr::Color ground{0.36f, 0.55f, 0.32f, 1};
  static constexpr dr::Color redBox{0.9f, 0.12f, 0.1f, 1};
  static constexpr dr::Vec3 redBoxPosition{-3.5f, 1.0f, 1.5f};
  static constexpr float redBoxSize = 2.0f;
  static constexpr dr::Vec3 cameraPosition{0, 15, -12};
  static constexpr const char* title = "ARENA";
};

void buildArena(dr::World& world);

// A low-poly character (about 100 triangles): body, head, arms and legs as parts of one object,
// walking in place by its own animator. Used by the arena and the renderer benchmark.
dr::SceneObject& makeArenaCharacter(dr::World& world, const dr::Vec3& position, const dr::Color& shirt,
                                    float walkPhase = 0);

} // namespace scenes
