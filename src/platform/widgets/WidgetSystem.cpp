#include "platform/widgets/WidgetSystem.hpp"

#include "platform/core/Prefetch.hpp"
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
  // The widgets lie scattered in memory: each step asks for the handle slot, the widget, its
  // tracks and their entries of the ones a few steps on, so that they have arrived by their turn.
  const size_t n = snapshot_.size();
  constexpr size_t kNear = kPrefetchAhead / 2, kNearer = kPrefetchAhead / 4;
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kPrefetchAhead < n) snapshot_[i + 2 * kPrefetchAhead].prefetchSlot();
    if (i + kPrefetchAhead < n)
      if (const Widget* next = snapshot_[i + kPrefetchAhead].get()) prefetch(next);
    if (i + kNear < n)
      if (const Widget* near = snapshot_[i + kNear].get()) {
        near->prefetchActive();
        near->prefetchTracks();
      }
    if (i + kNearer < n)
      if (const Widget* nearer = snapshot_[i + kNearer].get()) nearer->prefetchEntries();
    Widget* w = snapshot_[i].get();
    if (!w || !w->isActiveAndEnabled()) continue;
    w->advance(w->useUnscaledTime ? world.time().unscaledDeltaTime : world.time().deltaTime);
  }
  snapshot_.clear();
  std::erase_if(widgets_, [](const Ref<Widget>& r) { return !r; });
}

} // namespace dr
