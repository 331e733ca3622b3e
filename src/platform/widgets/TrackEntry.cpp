/*
 * Reports an entry's name, length and time within its animation, with the empty animation counting
 * as zero seconds long.
 */
#include "platform/widgets/TrackEntry.hpp"

#include <cmath>

namespace dr {

namespace {
const std::string kEmptyName = "<empty>";
}

const std::string& TrackEntry::animationName() const { return animation_ ? animation_->name : kEmptyName; }

float TrackEntry::duration() const { return animation_ ? animation_->duration : 0.0f; }

float TrackEntry::animationTime() const {
  const float d = duration();
  // Keeps a zero length out of fmod, which would return NaN.
  if (d <= 0) return 0;
  const float t = std::max(0.0f, trackTime);
  if (loop) return std::fmod(t, d);
  return std::min(t, d);
}

} // namespace dr
