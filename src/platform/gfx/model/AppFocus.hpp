#pragma once
// AppFocus: whether the game's window has the keyboard focus. The desktop front end sets it
// when the window gains or loses focus; game code that should pause when the player looks away
// reads focused() or registers a listener owned by one of its components (the listener goes
// with its component). Headless runs are always focused.
#include "platform/core/Handle.hpp"
#include "platform/core/WorldSystem.hpp"

#include <functional>
#include <vector>

namespace dr {

class Component;
class World;

class AppFocus : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::AppFocus;
  static AppFocus& of(World& world);

  bool focused() const { return focused_; }
  // Calls every listener when the value changes.
  void set(bool focused);
  void listen(Component& owner, std::function<void(bool focused)> fn);
  size_t listenerCount() const { return listeners_.size(); }

private:
  struct Listener {
    Ref<Component> owner;
    std::function<void(bool)> fn;
  };
  bool focused_ = true;
  std::vector<Listener> listeners_;
};

} // namespace dr
