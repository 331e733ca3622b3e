#include "platform/ui/PointerTarget.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/UiSystem.hpp"

namespace dr {

void PointerTarget::awake() { world().systemOrAdd<UiSystem>(); }

void PointerTarget::fire(const std::vector<OpBinding>& list) {
  // A bound operation may add bindings or remove components: work on a copy, read handles fresh.
  const std::vector<OpBinding> copy = list;
  for (const OpBinding& b : copy)
    if (Component* c = b.target.get()) c->callOp(b.op);
}

} // namespace dr
