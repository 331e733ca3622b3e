#pragma once
// Advances every enabled Animator in the frame's animation step. Animators join in onEnable and
// leave in onDisable; the system is made on first use (World::systemOrAdd).
#include "platform/core/Handle.hpp"
#include "platform/core/WorldSystem.hpp"

#include <vector>

namespace dr {

class Animator;

class AnimationSystem : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Animation;
  void add(Animator& animator);
  void remove(Animator& animator);
  size_t size() const { return animators_.size(); }

  void animate(World& world) override;

private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animator>> snapshot_;
};

} // namespace dr
