#pragma once
// The sound-card output: an SDL2 audio device whose callback (on SDL's audio thread) pulls
// stereo float frames from the renderer. Made by openAudioDevice; closing the device waits for
// a running callback, so the renderer outlives every call into it.
#include "platform/audio/AudioOutput.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace dr {

class SdlAudioOutput : public AudioOutput {
public:
  // Opens the default device; null, with `error` set, when there is none to be had.
  static std::unique_ptr<SdlAudioOutput> open(std::string& error);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  AudioRenderer& renderer() override { return *renderer_; }
  const char* name() const override { return driver_.c_str(); }

private:
  SdlAudioOutput() = default;
  static void callback(void* self, uint8_t* stream, int bytes);

  uint32_t device_ = 0;
  std::string driver_;
  std::unique_ptr<AudioRenderer> renderer_;
};

} // namespace dr
