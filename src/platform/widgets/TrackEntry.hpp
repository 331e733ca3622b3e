#pragma once
// One animation playing (or queued) on a track of an AnimationState. Game code keeps the entry
// returned by setAnimation and writes its timeScale and trackTime, e.g. a frozen gauge:
//
//   auto bar = widget.state().setAnimation(0, "red", false);
//   bar->timeScale = 0;
//   bar->trackTime = fraction * WidgetData::kGaugeSpan;
//
// Writing trackTime jumps: events and the complete callback fire only for time that playback
// covers. An entry stays valid (shared) after it leaves its track; writing to it then does
// nothing visible.
#include "platform/widgets/WidgetData.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace dr {

class TrackEntry {
public:
  float timeScale = 1; // playback speed of this entry, >= 0 (0 freezes it)
  float trackTime = 0; // seconds played since the entry became current
  bool loop = false;
  float mixDuration = 0; // seconds this entry takes to fade in over the one it replaced
  float delay = 0;       // queued entries: seconds of the previous entry's track time to wait

  int trackIndex() const { return track_; }
  const std::string& animationName() const;
  const WidgetAnimation* animation() const { return animation_; } // null for the empty animation
  bool isEmptyAnimation() const { return animation_ == nullptr; }
  float duration() const;
  // Time within the animation: trackTime wrapped when looping, clamped to [0, duration] otherwise.
  float animationTime() const;
  // A non-looping entry whose playback has reached its end.
  bool isComplete() const { return !loop && completed_; }
  // The fraction of the fade-in done, 1 when mixed in.
  float mixAlpha() const { return mixDuration > 0 ? std::min(1.0f, mixTime_ / mixDuration) : 1.0f; }

private:
  friend class AnimationState;
  std::shared_ptr<const WidgetData> data_; // keeps animation_ alive
  const WidgetAnimation* animation_ = nullptr;
  int track_ = 0;
  float lastTime_ = 0; // trackTime after the previous update, to tell playback from jumps
  float mixTime_ = 0;
  bool fresh_ = true; // nothing played yet: an event at time 0 still fires
  bool completed_ = false;
  bool interrupted_ = false;               // replaced or cleared: callbacks not yet delivered are dropped
  std::shared_ptr<TrackEntry> mixingFrom_; // the entry fading out under this one
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

} // namespace dr
