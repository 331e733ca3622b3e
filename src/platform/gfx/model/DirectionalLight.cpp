/*
 * Picks the light by the world's object order, skipping inactive, disabled or soon removed ones,
 * and gives null when none is left.
 */
#include "platform/gfx/model/DirectionalLight.hpp"

#include "platform/core/World.hpp"

namespace dr {

DirectionalLight* DirectionalLight::main(World& world) {
  for (auto& o : world.objects()) {
    if (!o->activeInHierarchy() || o->pendingRemoval()) continue;
    if (auto* l = o->getComponent<DirectionalLight>(); l && l->enabled()) return l;
  }
  return nullptr;
}

Vec3 DirectionalLight::direction() const { return glm::normalize(transform().forward()); }

} // namespace dr
