#pragma once
// AppFocus: whether the game's window has the keyboard focus. The desktop front end sets it
// when the window gains or loses focus; game code that should pause when the player looks away
// reads focused() or registers a listener. Headless runs are always focused.
#include "platform/core/WorldSystem.hpp"

#include <functional>
#include <vector>

namespace dr {

class World;

class AppFocus : public WorldSystem {
public:
  static AppFocus& of(World& world);

  bool focused() const { return focused_; }
  // Calls every listener when the value changes.
  void set(bool focused);
  void listen(std::function<void(bool focused)> fn) { listeners_.push_back(std::move(fn)); }
  void beforeSceneUnload(World&) override { listeners_.clear(); } // listeners belong to a scene

private:
  bool focused_ = true;
  std::vector<std::function<void(bool)>> listeners_;
};

} // namespace dr
