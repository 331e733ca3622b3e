#pragma once
// Advances every enabled Widget in the frame's animation step. Widgets join in onEnable and
// leave in onDisable; the system is made on first use (World::systemOrAdd).
#include "platform/core/Handle.hpp"
#include "platform/core/WorldSystem.hpp"

#include <vector>

namespace dr {

class Widget;

class WidgetSystem : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Widgets;
  void add(Widget& widget);
  void remove(Widget& widget);
  size_t size() const { return widgets_.size(); }

  void animate(World& world) override;

private:
  std::vector<Ref<Widget>> widgets_;
  std::vector<Ref<Widget>> snapshot_;
};

} // namespace dr
