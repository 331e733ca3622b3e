/*
 * Connects a world's audio system to the SDL output and disconnects it; the output held by the
 * system is the only record of being open.
 */
#include "platform/audio/AudioDevice.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SdlAudioOutput.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

namespace dr {

bool openAudioDevice(World& world) {
  AudioSystem& audio = world.systemOrAdd<AudioSystem>();
  if (audio.output()) return true;
  std::string error;
  auto out = SdlAudioOutput::open(error);
  if (!out) {
    log::warn("audio: no audio device ({}); the game runs without sound", error.empty() ? "unknown reason" : error);
    return false;
  }
  audio.setOutput(std::move(out));
  return true;
}

void closeAudioDevice(World& world) {
  // A world without an audio system has nothing to close.
  if (AudioSystem* audio = world.system<AudioSystem>()) audio->setOutput(nullptr);
}

} // namespace dr
