#pragma once
// Where the mix goes: a sound card (SdlAudioOutput) or memory (OfflineAudioOutput). Each
// output owns the renderer that mixes for it; the audio system hands that renderer its commands.
#include "platform/audio/AudioRenderer.hpp"

namespace dr {

class AudioOutput {
public:
  virtual ~AudioOutput() = default;
  virtual AudioRenderer& renderer() = 0;
  virtual const char* name() const = 0;
};

} // namespace dr
