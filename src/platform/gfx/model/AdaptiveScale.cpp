#include "platform/gfx/model/AdaptiveScale.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dr {

AdaptiveScale::AdaptiveScale(const Tuning& tuning) : tuning_(tuning) { setBase(1.0f); }

void AdaptiveScale::setBase(float base) {
  if (base == base_) return;
  base_ = base;
  // The level's scale times each factor while above the floor, then the floor itself once, then
  // the shadows at half their resolution.
  ladder_.clear();
  for (const float f : tuning_.factors) {
    const float s = base * f;
    if (s <= tuning_.floor) {
      if (ladder_.empty() || ladder_.back().scale > tuning_.floor)
        ladder_.push_back({std::min(base, tuning_.floor), 1});
      break;
    }
    ladder_.push_back({s, 1});
  }
  if (tuning_.shadowRung) ladder_.push_back({ladder_.back().scale, 2});
  reset();
}

void AdaptiveScale::reset() {
  step_ = 0;
  upWait_ = tuning_.settleFrames;
  sinceStepUp_ = -1;
  forgetFrames();
}

void AdaptiveScale::forgetFrames() {
  sinceChange_ = misses_ = sinceMiss_ = 0;
  recent_.clear();
  next_ = 0;
}

void AdaptiveScale::change(int newStep) {
  step_ = newStep;
  forgetFrames();
}

void AdaptiveScale::frame(double frameMs, double budgetMs, bool vsync) {
  if (budgetMs <= 0) return;
  budgetMs_ = budgetMs;
  ++sinceChange_;
  const size_t keep = static_cast<size_t>(std::max(1, tuning_.settleFrames));
  if (recent_.size() < keep)
    recent_.push_back(frameMs);
  else
    recent_[next_] = frameMs;
  next_ = (next_ + 1) % keep;

  if (sinceChange_ <= tuning_.holdFrames) {
    ++sinceMiss_; // a new picture size, a new scene: the first frames build what they draw
  } else if (frameMs > budgetMs * (vsync ? tuning_.vsyncSlack : 1.0)) {
    misses_ = misses_ > 0 && sinceMiss_ >= tuning_.missWindow ? 1 : misses_ + 1;
    sinceMiss_ = 0;
  } else {
    ++sinceMiss_;
  }
  // A step up that has held for twice the settling time was right: the next may come as soon.
  if (sinceStepUp_ >= 0 && ++sinceStepUp_ > 2 * tuning_.settleFrames) {
    sinceStepUp_ = -1;
    upWait_ = tuning_.settleFrames;
  }

  if (misses_ >= tuning_.missesToStepDown && step_ + 1 < steps()) {
    // Misses soon after a step up: that step was one too many; wait longer before trying again.
    if (sinceStepUp_ >= 0) upWait_ = std::min(2 * upWait_, tuning_.trialWaitMax);
    sinceStepUp_ = -1;
    change(step_ + 1);
    return;
  }
  if (step_ > 0 && sinceChange_ >= upWait_ && sinceMiss_ >= tuning_.settleFrames && (vsync || roomToGrow())) {
    change(step_ - 1);
    sinceStepUp_ = 0;
  }
}

bool AdaptiveScale::roomToGrow() const {
  if (recent_.size() < static_cast<size_t>(tuning_.settleFrames) || step_ == 0) return false;
  scratch_ = recent_;
  const auto at = static_cast<size_t>(tuning_.slowQuantile * static_cast<double>(scratch_.size() - 1));
  std::nth_element(scratch_.begin(), scratch_.begin() + static_cast<std::ptrdiff_t>(at), scratch_.end());
  const Rung& now = ladder_[static_cast<size_t>(step_)];
  const Rung& up = ladder_[static_cast<size_t>(step_ - 1)];
  // The slow frame grown by the pixel ratio, or for the shadows' rung by a third: an
  // over-estimate either way, as much of a frame depends on neither.
  const double ratio =
      now.shadowDivisor != up.shadowDivisor ? 1.33 : std::pow(static_cast<double>(up.scale) / now.scale, 2);
  return scratch_[at] * ratio <= tuning_.roomMargin * budgetMs_;
}

} // namespace dr
