#include "platform/widgets/WidgetSystem.hpp"

#include "platform/core/World.hpp"
#include "platform/widgets/Widget.hpp"

#include <algorithm>

namespace dr {

void WidgetSystem::add(Widget& widget) {
  Ref<Widget> ref(widget);
  if (std::find(widgets_.begin(), widgets_.end(), ref) == widgets_.end()) widgets_.push_back(ref);
}

void WidgetSystem::remove(Widget& widget) { std::erase(widgets_, Ref<Widget>(widget)); }

void WidgetSystem::animate(World& world) {
  // A snapshot: callbacks may show, hide or remove widgets while we walk.
  snapshot_ = widgets_;
  for (const Ref<Widget>& ref : snapshot_) {
    Widget* w = ref.get();
    if (!w || !w->isActiveAndEnabled()) continue;
    w->advance(w->useUnscaledTime ? world.time().unscaledDeltaTime : world.time().deltaTime);
  }
  snapshot_.clear();
  std::erase_if(widgets_, [](const Ref<Widget>& r) { return !r; });
}

} // namespace dr
