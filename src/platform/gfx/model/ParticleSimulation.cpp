/*
 * Steps the enabled emitters in each pass and moves idle ones from the walked list to a resting
 * list, where later passes skip them. A waking emitter leaves through unrest() before it returns
 * through rejoin(), and restIndex_ finds its entry without a search. Both lists are unordered, so
 * a removal fills the gap with the last entry.
 */
#include "platform/gfx/model/ParticleSimulation.hpp"

#include "platform/core/World.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"

namespace dr {

void ParticleSimulation::add(ParticleSystem& system) {
  system.seed(nextSeed_);
  // A 64-bit step that wraps on overflow, so the next emitter starts from a different seed.
  nextSeed_ = nextSeed_ * 6364136223846793005ull + 1442695040888963407ull;
  systems_.emplace_back(system);
}

size_t ParticleSimulation::size() const {
  size_t n = systems_.size();
  for (const Ref<ParticleSystem>& ref : resting_)
    if (const ParticleSystem* s = ref.get(); s && (s->isActiveAndEnabled() || s->disabledPass_ == passes_)) ++n;
  return n;
}

void ParticleSimulation::unrest(ParticleSystem& system) {
  const size_t at = system.restIndex_;
  if (at < resting_.size() && resting_[at] == Ref<ParticleSystem>(system)) {
    resting_[at] = resting_.back();
    // The entry moved into the gap must learn its new index, or its own unrest() would look in the
    // wrong place.
    if (ParticleSystem* moved = resting_[at].get()) moved->restIndex_ = at;
    resting_.pop_back();
  }
  system.resting_ = false;
}

void ParticleSimulation::rejoin(ParticleSystem& system) { systems_.emplace_back(system); }

void ParticleSimulation::animate(World& world) {
  ++passes_;
  const Time& time = world.time();
  // Index loop: an emitter enabled during this walk (none should be) would append safely.
  for (size_t i = 0; i < systems_.size();) {
    ParticleSystem* s = systems_[i].get();
    if (!s || !s->isActiveAndEnabled()) {
      if (s) s->registered_ = false;
      // The last entry now sits at i, so i stays put and that entry is handled next.
      systems_[i] = systems_.back();
      systems_.pop_back();
      continue;
    }
    s->simulate(s->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    if (!s->playing_ && !s->emitting_ && s->particles_.empty()) { // at rest: set aside until it moves again
      s->resting_ = true;
      s->restIndex_ = resting_.size();
      resting_.emplace_back(*s);
      systems_[i] = systems_.back();
      systems_.pop_back();
      continue;
    }
    ++i;
  }
}

} // namespace dr
