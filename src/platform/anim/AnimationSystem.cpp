#include "platform/anim/AnimationSystem.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"

#include <algorithm>

namespace dr {

void AnimationSystem::add(Animator& animator) {
  Ref<Animator> ref(animator);
  if (std::find(animators_.begin(), animators_.end(), ref) == animators_.end()) animators_.push_back(ref);
}

void AnimationSystem::remove(Animator& animator) {
  Ref<Animator> ref(animator);
  std::erase(animators_, ref);
}

void AnimationSystem::animate(World& world) {
  // A snapshot: events may enable, disable or remove animators while we walk.
  snapshot_ = animators_;
  for (const Ref<Animator>& ref : snapshot_) {
    Animator* a = ref.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->advance(a->useUnscaledTime ? world.time().unscaledDeltaTime : world.time().deltaTime);
  }
  snapshot_.clear();
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

} // namespace dr
