/*
 * Sizes a stereo buffer, two floats per frame, and has the renderer fill it.
 */
#include "platform/audio/OfflineAudioOutput.hpp"

namespace dr {

std::vector<float> OfflineAudioOutput::render(int frames) {
  std::vector<float> out(2 * static_cast<size_t>(frames > 0 ? frames : 0));
  renderer_.render(out.data(), frames);
  return out;
}

} // namespace dr
