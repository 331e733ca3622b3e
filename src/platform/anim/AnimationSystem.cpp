#include "platform/anim/AnimationSystem.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/Prefetch.hpp"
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
  // The animators lie scattered in memory: each step asks for the handle slot, the animator and
  // then what it points to of the ones a few steps on, so that they have arrived by their turn.
  const size_t n = snapshot_.size();
  constexpr size_t kNear = kPrefetchAhead / 2;
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kPrefetchAhead < n) snapshot_[i + 2 * kPrefetchAhead].prefetchSlot();
    if (i + kPrefetchAhead < n)
      if (const Animator* next = snapshot_[i + kPrefetchAhead].get()) prefetch(next);
    if (i + kNear < n)
      if (const Animator* near = snapshot_[i + kNear].get()) {
        near->prefetchActive();
        near->prefetchAdvance();
      }
    Animator* a = snapshot_[i].get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->advance(a->useUnscaledTime ? world.time().unscaledDeltaTime : world.time().deltaTime);
  }
  snapshot_.clear();
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

} // namespace dr
