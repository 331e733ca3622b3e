#pragma once
// AdaptiveScale: keeps frames within their budget on a machine too slow for the quality level by
// drawing the 3D scene at fewer pixels while frames run over, and at more again once they have
// room. The scale walks a short ladder below the level's own (Tuning::factors), never below
// Tuning::floor (a level already at or under it keeps its own); one last rung then halves the
// shadow map's resolution (Tuning::shadowRung). The UI is always drawn at the window's size. The
// front end feeds it each frame and draws at scale(); see RenderSettings::adaptiveScale for the
// levels that use it.
//
// A step down needs several frames over the budget in close succession (one slow frame is a
// hitch, not a trend), none of them in the first frames after a change, which pay for it. A step
// up needs a long run of frames without a miss and, when a frame's time is its work (no vsync),
// room for the larger picture: the recent slow frames, grown by the pixel ratio, must fit in the
// budget with a margin. Under vsync a frame's time includes the wait for the display, so room
// cannot be seen and the step up is a trial; a trial that brings misses back soon doubles the wait
// before the next one.
//
// Pure bookkeeping (no clock, no GL), so the same frame times always give the same steps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dr {

class AdaptiveScale {
public:
  struct Tuning {
    // Fractions of the level's render scale, largest first; step 0 is the level itself.
    std::array<float, 5> factors{1.0f, 0.9f, 0.8f, 0.72f, 0.66f};
    float floor = 0.55f;       // never below this render scale (the low level's own)
    int missesToStepDown = 3;  // frames over the budget since the last change, each within
    int missWindow = 30;       // this many frames of the one before (else the count starts again)
    int holdFrames = 20;       // frames after a change or a forgetting that count no miss
    double vsyncSlack = 1.2;   // under vsync a frame is over past budget x this (a missed refresh)
    int settleFrames = 120;    // frames without a miss before a step up
    double roomMargin = 0.85;  // the larger picture's predicted slow frame must fit budget x this
    double slowQuantile = 0.9; // which of the recent frames counts as "slow"
    int trialWaitMax = 1800;   // frames: the longest wait before a trial step up
    bool shadowRung = true;    // below the floor, the shadow map at half its resolution
  };

  AdaptiveScale() : AdaptiveScale(Tuning{}) {}
  explicit AdaptiveScale(const Tuning& tuning);

  // One frame: how long it took and its budget (ms), and whether the time includes waiting for
  // the display. Frames with no budget (<= 0) are ignored.
  void frame(double frameMs, double budgetMs, bool vsync);
  // Forgets the recent frames but keeps the step: after a scene load, whose frames say nothing
  // about the next ones.
  void forgetFrames();
  // The level's own render scale; a new one starts again from it with nothing remembered.
  void setBase(float base);
  // Back to the level's own scale with nothing remembered (a new window size).
  void reset();

  // The render scale to draw at, and what to divide the shadow map's resolution by.
  float scale() const { return ladder_[static_cast<std::size_t>(step_)].scale; }
  int shadowDivisor() const { return ladder_[static_cast<std::size_t>(step_)].shadowDivisor; }
  // 0 at the level's own scale, higher when smaller.
  int step() const { return step_; }
  // How many rungs the ladder has for this base.
  int steps() const { return static_cast<int>(ladder_.size()); }
  const Tuning& tuning() const { return tuning_; }

private:
  void change(int newStep);
  bool roomToGrow() const;

  Tuning tuning_;
  float base_ = -1;
  struct Rung {
    float scale;
    int shadowDivisor;
  };
  std::vector<Rung> ladder_; // the scales, largest first, the last at or above the floor
  int step_ = 0;
  int sinceChange_ = 0;  // frames fed since the last step (or reset)
  int misses_ = 0;       // frames over the budget since then
  int sinceMiss_ = 0;    // frames since the last one over the budget
  int upWait_ = 0;       // frames to wait after a change before a step up
  int sinceStepUp_ = -1; // frames since the last step up, while it may still fail; -1 none
  double budgetMs_ = 0;
  std::vector<double> recent_; // the last settleFrames frame times, oldest overwritten first
  std::size_t next_ = 0;
  mutable std::vector<double> scratch_;
};

} // namespace dr
