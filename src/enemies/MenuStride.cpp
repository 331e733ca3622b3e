/*
 * Steps the object forward by speed times the frame's delta, keeping its pace independent of the
 * frame rate.
 */
#include "enemies/MenuStride.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

void MenuStride::update() {
  dr::Transform& t = transform();
  t.translate(t.forward() * (speed * world().time().deltaTime), dr::Space::World);
}
