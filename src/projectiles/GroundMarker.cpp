/*
 * Projects the rocket's flight line onto height 0 once, at start, then stands apart from the
 * rocket and pulses while a handle tells it when to go.
 */
#include "projectiles/GroundMarker.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "projectiles/Rocket.hpp"

#include <cmath>

bool GroundMarker::Landing(const dr::Vec3& from, const dr::Vec3& direction, dr::Vec3& out) {
  // The negated test refuses a NaN slope too, not just level or rising flight.
  if (!(direction.y < 0)) return false;
  // From height 20 with direction.y -0.8 the factor is 25.
  out = from + direction * (-from.y / direction.y);
  return std::isfinite(out.x) && std::isfinite(out.z);
}

void GroundMarker::start() {
  dr::SceneObject* parent = object().parent();
  Rocket* r = parent ? parent->getComponent<Rocket>() : nullptr;
  dr::Vec3 at;
  if (!r || !Landing(parent->transform().position(), parent->transform().up(), at)) {
    world().remove(object());
    return;
  }
  rocket_ = r;
  size_ = transform().localScale;
  transform().setParent(nullptr, false);
  transform().setPosition({at.x, height, at.z});
  transform().setRotation(dr::Quat(1, 0, 0, 0));
  transform().localScale = size_;
}

void GroundMarker::update() {
  const Rocket* r = rocket_.get();
  if (!r || r->struck()) {
    world().remove(object());
    return;
  }
  clock_ += world().time().deltaTime;
  // With pulse 0.15 the factor runs from 0.85 to 1.15.
  const float s = 1 + pulse * std::sin(clock_ * pulseRate);
  transform().localScale = {size_.x * s, size_.y, size_.z * s};
}
