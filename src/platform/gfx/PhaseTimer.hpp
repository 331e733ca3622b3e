#pragma once
// PhaseTimer: where a frame's drawing time goes, for benchmarks. While enabled, start() and each
// mark() wait for the GL driver to finish all the work queued so far (glFinish), and mark() adds
// the time since the last wait to the phase that just ended. The waits take away the overlap of
// this thread with a software driver's rasteriser threads, so the phases add up to more than a
// normal frame: they show where the work is, not what a frame costs. Off, it costs nothing.
#include <array>
#include <chrono>

namespace dr {

enum class DrawPhase { Shadows, Scene, Present, Ui, Swap };

class PhaseTimer {
public:
  static constexpr int kPhases = 5;
  bool enabled = false;

  // Begins a phase: waits for queued work, then starts the clock.
  void start();
  // Ends the phase under way as `ended`. A Swap mark closes a frame.
  void mark(DrawPhase ended);
  // Milliseconds per frame spent in the phase since the last reset (0 before a frame closed).
  double averageMs(DrawPhase phase) const;
  void reset();

private:
  std::array<double, kPhases> totalMs_{};
  long frames_ = 0;
  bool running_ = false;
  std::chrono::steady_clock::time_point last_{};
};

} // namespace dr
