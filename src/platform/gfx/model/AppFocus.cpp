#include "platform/gfx/model/AppFocus.hpp"

#include "platform/core/World.hpp"

namespace dr {

AppFocus& AppFocus::of(World& world) { return world.systemOrAdd<AppFocus>(); }

void AppFocus::set(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  for (auto& fn : listeners_) fn(focused);
}

} // namespace dr
