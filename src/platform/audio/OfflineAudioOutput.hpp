#pragma once
// The headless output: nothing plays, but whoever holds it can pull mixed frames on demand,
// through the same renderer a sound card would use (tests, and writing a mix to a file).
#include "platform/audio/AudioOutput.hpp"

#include <vector>

namespace dr {

class OfflineAudioOutput : public AudioOutput {
public:
  explicit OfflineAudioOutput(AudioRenderer::Settings settings = {}) : renderer_(settings) {}
  AudioRenderer& renderer() override { return renderer_; }
  const char* name() const override { return "offline"; }

  // Mixes the next `frames` stereo frames (interleaved left, right).
  std::vector<float> render(int frames);

private:
  AudioRenderer renderer_;
};

} // namespace dr
