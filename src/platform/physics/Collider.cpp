/*
 * Computes the world shape afresh on each call, caching nothing, and ties Physics registration to
 * the enable hooks.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Physics.hpp"

namespace dr {

Shape Collider::worldShape() const {
  const Transform& t = object().transform();
  if (!t.parent()) // most volumes sit on root objects: no matrices needed
    return makeShape(t.localPosition + t.localRotation * (t.localScale * center), t.localRotation, t.localScale);
  return makeShape(t.transformPoint(center), t.rotation(), t.lossyScale());
}

void Collider::onEnable() { Physics::of(world()).add(*this); }

void Collider::onDisable() {
  // Unlike of(), this lookup adds no system, so leaving a world without Physics does nothing.
  if (Physics* p = world().system<Physics>()) p->remove(*this);
}

} // namespace dr
