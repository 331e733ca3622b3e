/*
 * Counts one timer down past zero: below 0 the piece sinks, below -kSink it is removed.
 */
#include "projectiles/DestroyShield.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

void DestroyShield::update() {
  const float dt = world().time().deltaTime;
  timer -= dt;
  if (timer < 0) transform().translate(dr::Vec3(0, -dt, 0), dr::Space::World);
  if (timer < -kSink) world().remove(object());
}
