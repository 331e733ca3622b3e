#pragma once
// Building blocks of the effect templates (projectiles, blasts, enemy shots): materials, a mesh
// part without a shadow, and a particle emitter from the handful of settings a template tunes.
#include "platform/core/Math.hpp"
#include "platform/gfx/model/Material.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"

#include <memory>

namespace dr {
class MeshRenderer;
class SceneObject;
class World;
} // namespace dr

namespace scenes {

std::shared_ptr<dr::Material> litMaterial(dr::Color c);
std::shared_ptr<dr::Material> unlitMaterial(dr::Color c);
std::shared_ptr<dr::Material> additiveMaterial(dr::Color c);

// A child mesh of `parent` that casts no shadow.
dr::MeshRenderer& effectPart(dr::World& w, dr::SceneObject& parent, const char* name, const char* mesh, dr::Vec3 pos,
                             dr::Vec3 scale, std::shared_ptr<dr::Material> mat, dr::Vec3 angles = {0, 0, 0});

// The particle settings a template tunes; the rest keep the emitter's defaults.
struct Emission {
  int burst = 0;                 // particles at once when it starts
  float rate = 0;                // particles per second while it plays
  dr::FloatRange speed{1, 1};    // units per second
  dr::FloatRange lifetime{1, 1}; // seconds
  dr::FloatRange size{0.3f, 0.3f};
  dr::Color from{1, 1, 1, 1}, to{1, 1, 1, 0};
  float endSize = 1;   // share of the start size at the end of life
  float gravity = 0;   // multiples of g, negative rises
  float drag = 0;      // per second
  bool sphere = false; // every direction, else a cone along forward
  float cone = 25;     // degrees
  float radius = 0;    // units: particles start anywhere within it
  bool glow = true;    // additive
  int cap = 500;       // particles alive at once
};

// A child emitter of `parent` that plays on awake: looping when it has a rate, else one burst.
dr::ParticleSystem& emitter(dr::World& w, dr::SceneObject& parent, const char* name, dr::Vec3 pos, const Emission& e,
                            dr::Vec3 angles = {0, 0, 0});

} // namespace scenes
