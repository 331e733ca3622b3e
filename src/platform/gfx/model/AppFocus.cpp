/*
 * Holds the focus state and passes each change to the listeners registered so far, dropping those
 * whose owner is gone first.
 */
#include "platform/gfx/model/AppFocus.hpp"

#include "platform/core/World.hpp"

#include <vector>

namespace dr {

AppFocus& AppFocus::of(World& world) { return world.systemOrAdd<AppFocus>(); }

void AppFocus::listen(Component& owner, std::function<void(bool)> fn) {
  listeners_.push_back({Ref<Component>(owner), std::move(fn)});
}

void AppFocus::set(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
  // A copy: a listener may add another while it runs.
  const std::vector<Listener> now = listeners_;
  // The owner is tested again because an earlier listener in this pass may have destroyed it.
  for (const Listener& l : now)
    if (l.owner) l.fn(focused);
}

} // namespace dr
