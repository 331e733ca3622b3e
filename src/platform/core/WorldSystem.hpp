#pragma once
// An engine service that takes part in the frame (physics, navigation, animation, widgets,
// audio). Each hook runs at its step of the frame; see World::step. Within a step, systems run
// in the order of their slots (SystemOrder.hpp): each subclass declares
// `static constexpr SystemSlot kSlot`.
#include "platform/core/SystemOrder.hpp"

namespace dr {

class World;

class WorldSystem {
public:
  virtual ~WorldSystem() = default;
  virtual void afterPhysicsTick(World&) {} // after each tick's fixedUpdate hooks
  virtual void animate(World&) {}          // after delayed calls and routines
  virtual void navigate(World&) {}         // after animation, before late ticks
  virtual void endOfFrame(World&) {}       // after removals and a scene load
  virtual void beforeSceneUnload(World&) {}
  virtual void afterSceneLoad(World&) {}
};

} // namespace dr
