#pragma once
// Small known signals for the audio tests.
#include "platform/audio/AudioClip.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace dr::test {

// samples[i] = i / frames: reading at a fractional position gives that position back exactly.
inline AudioClipPtr rampClip(size_t frames, int rate) {
  std::vector<float> s(frames);
  for (size_t i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames);
  return std::make_shared<AudioClip>("ramp", std::move(s), rate);
}

inline AudioClipPtr constantClip(float value, size_t frames, int rate, std::string name = "dc") {
  return std::make_shared<AudioClip>(std::move(name), std::vector<float>(frames, value), rate);
}

inline AudioClipPtr silentClip(double seconds, int rate = 1000) {
  return constantClip(0.0f, static_cast<size_t>(seconds * rate), rate, "quiet");
}

// Left channel of an interleaved stereo buffer.
inline std::vector<float> leftOf(const std::vector<float>& stereo) {
  std::vector<float> l(stereo.size() / 2);
  for (size_t i = 0; i < l.size(); ++i) l[i] = stereo[2 * i];
  return l;
}

} // namespace dr::test
