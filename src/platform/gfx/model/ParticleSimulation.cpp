#include "platform/gfx/model/ParticleSimulation.hpp"

#include "platform/core/World.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"

namespace dr {

void ParticleSimulation::add(ParticleSystem& system) {
  system.seed(nextSeed_);
  nextSeed_ = nextSeed_ * 6364136223846793005ull + 1442695040888963407ull;
  systems_.emplace_back(system);
}

void ParticleSimulation::animate(World& world) {
  const Time& time = world.time();
  // Index loop: an emitter enabled during this walk (none should be) would append safely.
  for (size_t i = 0; i < systems_.size();) {
    ParticleSystem* s = systems_[i].get();
    if (!s || !s->isActiveAndEnabled()) {
      if (s) s->registered_ = false;
      systems_[i] = systems_.back();
      systems_.pop_back();
      continue;
    }
    s->simulate(s->useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    ++i;
  }
}

} // namespace dr
