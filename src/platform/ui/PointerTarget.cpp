#include "platform/ui/PointerTarget.hpp"

namespace dr {

void PointerTarget::fire(const std::vector<OpBinding>& list) {
  // A bound operation may add bindings or remove components: work on a copy, read handles fresh.
  const std::vector<OpBinding> copy = list;
  for (const OpBinding& b : copy)
    if (Component* c = b.target.get()) c->callOp(b.op);
}

} // namespace dr
