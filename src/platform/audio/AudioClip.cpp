/*
 * Moves the name and samples into the clip and asserts the format that its accessors divide by.
 */
#include "platform/audio/AudioClip.hpp"

#include <cassert>

namespace dr {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int rate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), rate_(rate), channels_(channels) {
  assert(rate_ > 0 && "AudioClip: the sample rate must be positive");
  assert((channels_ == 1 || channels_ == 2) && "AudioClip: only mono and stereo clips are supported");
  // Seven values in stereo would leave half a frame over.
  assert(samples_.size() % static_cast<size_t>(channels_) == 0 && "AudioClip: samples must hold whole frames");
}

} // namespace dr
