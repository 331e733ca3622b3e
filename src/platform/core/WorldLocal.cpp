/*
 * Hands each declared key a process-wide slot number and turns it, with a world, into the box
 * holding that world's value.
 */
#include "platform/core/WorldLocal.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"

namespace dr::worldlocal {

size_t nextSlot() {
  // Local to the function, so it is ready when keys in other source files ask during static
  // initialisation.
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

Box& slotOf(World& world, size_t slot, std::unique_ptr<Box> (*make)()) { return world.localSlot(slot, make); }

World* current() { return World::current(); }

World& worldOf(const HandleTarget& target) {
  if (auto* c = dynamic_cast<const Component*>(&target)) return c->world();
  auto* o = dynamic_cast<const SceneObject*>(&target);
  assert(o && "a world instance must be a component or a scene object");
  return o->world();
}

} // namespace dr::worldlocal
