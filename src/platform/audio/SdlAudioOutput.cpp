#include "platform/audio/SdlAudioOutput.hpp"

#include <SDL.h>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace dr {
namespace {

// Sound libraries under SDL (ALSA above all) print their own lines to stderr while they look for
// a device that is not there. Our one log line says it better, so while the device opens their
// output goes nowhere.
class QuietStderr {
public:
  QuietStderr() {
#if defined(__unix__)
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
#endif
  }
  ~QuietStderr() {
#if defined(__unix__)
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
#endif
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

private:
  int saved_ = -1;
};

} // namespace

void SdlAudioOutput::callback(void* self, uint8_t* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  out->renderer_->render(reinterpret_cast<float*>(stream), frames);
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& error) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput());
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS; // SDL converts to whatever the card takes
  want.channels = 2;
  want.samples = 512; // about 12 ms a buffer: shots land on the frame that fires them
  want.callback = &SdlAudioOutput::callback;
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // The device opens paused, so the callback cannot run before the renderer exists.
  out->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (out->device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  out->driver_ = driver ? driver : "sdl";
  AudioRenderer::Settings settings;
  settings.sampleRate = have.freq;
  out->renderer_ = std::make_unique<AudioRenderer>(settings);
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_); // waits for a callback in progress
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

} // namespace dr
