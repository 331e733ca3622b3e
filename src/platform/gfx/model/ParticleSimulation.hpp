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
  size_t size() const { return systems_.size(); }

  void animate(World& world) override;

private:
  std::vector<Ref<ParticleSystem>> systems_;
  uint64_t nextSeed_ = 0x2545F4914F6CDD1Dull;
};

} // namespace dr
