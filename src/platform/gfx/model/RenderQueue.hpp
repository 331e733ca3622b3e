#pragma once
// RenderQueue: what one frame draws, gathered from the world in one walk over the object tree.
// Mesh instances are grouped by mesh name so the front end draws each group with one instanced
// call; lines and particles are flattened into world-space lists. Parts below an Animator are
// drawn in its pose (see MeshRenderer); an arm part named "armL" or "armR" also turns about its
// joint so that its hanging axis (local -y) points at the animator's left or right hand IK goal,
// by the goal's position weight. It holds no GL state, so the
// gathering (visibility, posed parts, materials) is tested headless.
#include "platform/core/Math.hpp"
#include "platform/gfx/model/Material.hpp"

#include <map>
#include <string>
#include <vector>

namespace dr {

class World;
class Camera;

struct MeshInstance {
  Mat4 model{1.0f};
  Color color;
  Color emission; // rgb added after lighting
  ShaderKind shader = ShaderKind::Lit;
  bool castShadows = true;
  bool receiveShadows = true;
};

struct LineStrip {
  std::vector<Vec3> points; // world space
  std::vector<float> widths;
  std::vector<Color> colors;
  bool additive = false;
};

struct ParticleSprite {
  Vec3 position;
  float size;
  Color color;
};

struct RenderQueue {
  // Opaque and blended mesh instances by mesh name.
  std::map<std::string, std::vector<MeshInstance>> opaque;
  std::map<std::string, std::vector<MeshInstance>> blended;
  std::map<std::string, std::vector<MeshInstance>> additive;
  std::vector<LineStrip> lines;
  std::vector<ParticleSprite> blendedParticles;
  std::vector<ParticleSprite> additiveParticles;
  // The scene wipe, when a renderer with a Wipe material is active: its colour, the colour of its
  // moving edge ("_EdgeColor", the colour itself when unset) and "_Step".
  bool wipe = false;
  Color wipeColor{0, 0, 0, 1};
  Color wipeEdgeColor{0, 0, 0, 1};
  float wipeStep = 0;
  // Each active GroundCover's rectangle, placed so that it spans -1 to 1 in x and z at y = 0.
  std::vector<Mat4> groundCovers;

  void clear();
  // Gathers every active, enabled renderer of the world.
  void build(World& world);
  int instanceCount() const;
};

} // namespace dr
