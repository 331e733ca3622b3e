#include "projectiles/BlastFlash.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"

void BlastFlash::start() {
  if (dr::MeshRenderer* r = renderer.get()) color_ = r->material().color;
  transform().localScale = dr::Vec3(startScale);
}

void BlastFlash::Restart() {
  age_ = 0;
  restartFrame_ = world().time().frameCount;
  transform().localScale = dr::Vec3(startScale);
  if (dr::MeshRenderer* r = renderer.get()) r->material().color = color_;
  object().setActive(true);
}

void BlastFlash::update() {
  if (world().time().frameCount == restartFrame_) return; // a clone made in this frame's ticks waits too
  age_ += world().time().deltaTime;
  const float t = duration > 0 ? dr::clamp01(age_ / duration) : 1.0f;
  // Fast at first, slowing down: a blast's ball swells at once and lingers as it fades.
  const float grow = 1 - (1 - t) * (1 - t);
  transform().localScale = dr::Vec3(startScale + (endScale - startScale) * grow);
  if (dr::MeshRenderer* r = renderer.get()) {
    dr::Color c = color_;
    c.a = color_.a * (1 - t);
    r->material().color = c;
  }
  if (t >= 1) object().setActive(false);
}
