#pragma once
// A component that runs its action once, in its next frame tick: for tests that must act where the
// game's own ticks do (a bullet striking, an enemy hit inside a frame).
#include "platform/core/Component.hpp"

#include <functional>
#include <utility>

namespace test {

class ScriptStep : public dr::Component {
public:
  std::function<void()> action;

protected:
  void update() override {
    if (action) std::exchange(action, nullptr)();
  }
};

} // namespace test
