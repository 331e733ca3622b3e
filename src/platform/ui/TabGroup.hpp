#pragma once
// TabGroup: keeps at most one of its tabs selected. A tab is a Selectable whose click calls its
// "Select" operation; selecting one tab clears the others' selected look. Game code that keeps
// its own idea of the open tab selects by index to follow it (-1 for none). Selecting changes
// only the look: what a tab opens is bound to its click beside "Select".
//
// Hooks: none. Called by its tabs' "Select" operations and by game code.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <vector>

namespace dr {

class Selectable;

class TabGroup : public Component {
public:
  // Adds a tab at the end (its index is the tab count before the call).
  void add(Selectable& tab);
  // Selects tab `index`, or none for an index outside the tabs.
  void select(int index);
  void select(const Selectable& tab);
  int selectedIndex() const { return selected_; }
  int count() const { return static_cast<int>(tabs_.size()); }

private:
  std::vector<Ref<Selectable>> tabs_;
  int selected_ = -1;
};

} // namespace dr
