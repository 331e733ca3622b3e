#pragma once
// A piece of sound in memory: interleaved float samples in [-1, 1], mono or stereo, at its own
// sample rate. Clips are immutable once made and shared (std::shared_ptr<const AudioClip>)
// between the game thread and the audio thread.
#include <memory>
#include <string>
#include <vector>

namespace dr {

class AudioClip {
public:
  // `samples` holds frames × channels values, channels interleaved; channels is 1 or 2 and
  // rate > 0 (asserted).
  AudioClip(std::string name, std::vector<float> samples, int rate, int channels = 1);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int rate() const { return rate_; }         // frames per second
  int channels() const { return channels_; } // 1 or 2
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  double length() const { return static_cast<double>(frames()) / rate_; } // seconds

private:
  std::string name_;
  std::vector<float> samples_;
  int rate_;
  int channels_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace dr
