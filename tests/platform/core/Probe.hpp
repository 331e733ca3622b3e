#pragma once
// A component that writes every hook it receives into a shared log, for hook-order tests.
#include "platform/core/Component.hpp"
#include "platform/core/SceneObject.hpp"

#include <functional>
#include <string>
#include <vector>

namespace dr::test {

class Probe : public Component {
public:
  Probe(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  std::function<void(Probe&)> onUpdate; // optional per-frame action
  std::function<void(Probe&)> onStart;

protected:
  void awake() override { put("awake"); }
  void onEnable() override { put("enable"); }
  void start() override {
    put("start");
    if (onStart) onStart(*this);
  }
  void update() override {
    put("update");
    if (onUpdate) onUpdate(*this);
  }
  void lateUpdate() override { put("late"); }
  void onDisable() override { put("disable"); }
  void onDestroy() override { put("destroy"); }

private:
  void put(const char* hook) { log_.push_back(tag_ + ":" + hook); }
  std::vector<std::string>& log_;
  std::string tag_;
};

} // namespace dr::test
