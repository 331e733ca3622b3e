/*
 * Builds child objects for visual effects under a parent the caller supplies. Each helper creates
 * the object in the World, places it in the parent's local space, adds one component and returns a
 * reference to it, so a template can go on adjusting settings the helper left alone.
 */
#include "scenes/EffectParts.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"

namespace scenes {

using namespace dr;

std::shared_ptr<Material> litMaterial(Color c) { return std::make_shared<Material>(c); }
std::shared_ptr<Material> unlitMaterial(Color c) { return std::make_shared<Material>(c, ShaderKind::Unlit); }
std::shared_ptr<Material> additiveMaterial(Color c) { return std::make_shared<Material>(c, ShaderKind::Additive); }

MeshRenderer& effectPart(World& w, SceneObject& parent, const char* name, const char* mesh, Vec3 pos, Vec3 scale,
                         std::shared_ptr<Material> mat, Vec3 angles) {
  SceneObject& o = w.createObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().localScale = scale;
  o.transform().setLocalEulerAngles(angles);
  auto& r = o.addComponent<MeshRenderer>(mesh, std::move(mat));
  r.castShadows = false;
  return r;
}

ParticleSystem& emitter(World& w, SceneObject& parent, const char* name, Vec3 pos, const Emission& e, Vec3 angles) {
  SceneObject& o = w.createObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().setLocalEulerAngles(angles);
  auto& ps = o.addComponent<ParticleSystem>();
  ps.playOnAwake = true;
  ps.looping = e.rate > 0;
  // The rate alone decides the mode: rate 0 with burst 20 gives a non-looping system of 0.1 s with
  // one entry of 20 at time 0, while any positive rate loops over one second.
  ps.duration = e.rate > 0 ? 1.0f : 0.1f;
  ps.rateOverTime = e.rate;
  // With no burst the component keeps its own list.
  if (e.burst > 0) ps.bursts = {{0, e.burst}};
  ps.startSpeed = e.speed;
  ps.startLifetime = e.lifetime;
  ps.startSize = e.size;
  ps.startColor = e.from;
  ps.endColor = e.to;
  ps.endSizeFactor = e.endSize;
  ps.gravityModifier = e.gravity;
  ps.drag = e.drag;
  ps.shape = e.sphere ? EmitterShape::Sphere : EmitterShape::Cone;
  ps.coneAngle = e.cone;
  ps.shapeRadius = e.radius;
  ps.additive = e.glow;
  ps.maxParticles = e.cap;
  return ps;
}

} // namespace scenes
