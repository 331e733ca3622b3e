#pragma once
// Advances every enabled ParticleSystem in the frame's animation step. Emitters join in onEnable;
// the system drops removed and disabled ones as it goes (an emitter enabled again joins anew).
#include "platform/core/Handle.hpp"
#include "platform/core/WorldSystem.hpp"

#include <cstdint>
#include <vector>

namespace dr {

class ParticleSystem;

class ParticleSimulation : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Particles;
  void add(ParticleSystem& system);
  // Emitters it holds: those it walks and those at rest that a walk would still hold.
  size_t size() const;
  // Passes begun so far.
  uint64_t passes() const { return passes_; }
  // Used by ParticleSystem: a resting emitter leaves the resting list, and goes back into the walk.
  void unrest(ParticleSystem& system);
  void rejoin(ParticleSystem& system);

  void animate(World& world) override;

private:
  std::vector<Ref<ParticleSystem>> systems_;
  std::vector<Ref<ParticleSystem>> resting_; // emitters at rest, in no order
  uint64_t passes_ = 0;
  uint64_t nextSeed_ = 0x2545F4914F6CDD1Dull;
};

} // namespace dr
