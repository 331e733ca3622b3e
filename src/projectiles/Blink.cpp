/*
 * Advances a clock that wraps at each period and writes the emission only on the first update or
 * when the lit state changes.
 */
#include "projectiles/Blink.hpp"

#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"

#include <cmath>

void Blink::update() {
  clock_ = std::fmod(clock_ + world().time().deltaTime, period > 0 ? period : 1.0f);
  const bool now = clock_ < duty * period;
  if (applied_ && now == lit_) return;
  lit_ = now;
  applied_ = true;
  if (dr::MeshRenderer* r = renderer.get()) r->material().setColor("_Emission", lit_ ? on : off);
}
