/*
 * Holds the tabs in order and makes selected_ the single source for their flags: each selection by
 * index rewrites the flag of every tab still alive.
 */
#include "platform/ui/TabGroup.hpp"

#include "platform/ui/Selectable.hpp"

namespace dr {

void TabGroup::add(Selectable& tab) {
  tab.group_ = Ref<TabGroup>(*this);
  tab.selected = false;
  tabs_.push_back(Ref<Selectable>(tab));
}

void TabGroup::select(int index) {
  selected_ = index >= 0 && index < count() ? index : -1;
  for (int i = 0; i < count(); ++i)
    if (Selectable* t = tabs_[static_cast<size_t>(i)].get()) t->selected = i == selected_;
}

void TabGroup::select(const Selectable& tab) {
  // A tab outside this group matches nothing and leaves the selection unchanged.
  for (int i = 0; i < count(); ++i)
    if (tabs_[static_cast<size_t>(i)].get() == &tab) return select(i);
}

} // namespace dr
