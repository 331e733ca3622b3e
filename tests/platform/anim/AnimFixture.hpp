#pragma once
// A small headless scene for animator tests: one object with an Animator and a Recorder that
// logs every operation an animation event calls on it, with the game time of the call.
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/World.hpp"

#include <string>
#include <utility>
#include <vector>

namespace dr::test {

class Recorder : public Component {
public:
  explicit Recorder(std::vector<std::string> ops) : ops_(std::move(ops)) {}
  std::vector<std::pair<std::string, double>> calls;
  std::function<void(const std::string&)> onCall;

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.first);
    return out;
  }
  int count(const std::string& op) const {
    int n = 0;
    for (auto& c : calls) n += c.first == op;
    return n;
  }

protected:
  void awake() override {
    for (const auto& op : ops_)
      registerOp(op, [this, op] {
        calls.emplace_back(op, world().time().time);
        if (onCall) onCall(op);
      });
  }

private:
  std::vector<std::string> ops_;
};

inline AnimationClip clip(std::string name, float length, bool loop, std::vector<ClipEvent> events = {}) {
  AnimationClip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  c.events = std::move(events);
  return c;
}

struct AnimScene {
  World world;
  SceneObject& object;
  Recorder& recorder;
  Animator& animator;

  AnimScene(std::shared_ptr<const AnimatorController> controller, std::vector<std::string> ops)
      : object(world.createObject("character")), recorder(object.addComponent<Recorder>(std::move(ops))),
        animator(object.addComponent<Animator>(std::move(controller))) {}

  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) world.step(dt);
  }
  // Steps whole frames of `dt` until `seconds` of real time have passed.
  void run(float seconds, float dt) {
    const int n = static_cast<int>(seconds / dt + 0.5f);
    frames(n, dt);
  }
};

} // namespace dr::test
