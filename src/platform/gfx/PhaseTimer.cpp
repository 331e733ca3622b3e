/*
 * Charges the time between two glFinish calls to the phase named at the second one, summed until
 * reset() and averaged over the frames closed by Swap.
 */
#include "platform/gfx/PhaseTimer.hpp"

#include <epoxy/gl.h>

namespace dr {

void PhaseTimer::start() {
  if (!enabled) return;
  glFinish();
  last_ = std::chrono::steady_clock::now();
  running_ = true;
}

void PhaseTimer::mark(DrawPhase ended) {
  if (!enabled || !running_) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  totalMs_[static_cast<int>(ended)] += std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
  if (ended == DrawPhase::Swap) {
    ++frames_;
    // Further marks are ignored until start() runs again.
    running_ = false;
  }
}

double PhaseTimer::averageMs(DrawPhase phase) const {
  return frames_ > 0 ? totalMs_[static_cast<int>(phase)] / static_cast<double>(frames_) : 0.0;
}

void PhaseTimer::reset() {
  totalMs_ = {};
  frames_ = 0;
  running_ = false;
}

} // namespace dr
