#pragma once
// The mixing core that feeds the sound card: a set of voices (one clip playing each) summed into
// interleaved stereo float frames. The game thread hands it commands with submit(); the audio
// thread calls render(), which picks the commands up without ever waiting for the game thread
// (it tries the lock and, when the game thread holds it, renders on with what it has).
// Tests drive the very same code offline: submit, then render N frames.
//
// Pitch: a voice steps through its clip at clipRate / outputRate × pitch × "MasterPitch" clip
// frames per output frame, reading between samples by linear interpolation, so "MasterPitch"
// resamples the whole mix (slower and lower, or faster and higher).
//
// Voice limiting: at most `maxVoices` voices sound at once and at most `maxPerClip` of one clip.
// A new voice over a limit takes the place of the oldest one-shot (looping and music voices go
// last); a sound voice never takes a music voice's place (it is dropped instead). Replaced and
// stopped voices fade out over about 5 ms instead of clicking off.
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace dr {

struct AudioCommand {
  enum class Kind : uint8_t {
    Play,      // start voice `voice` of source `owner`
    Update,    // change volume, pitch and loop of voice `voice`
    Stop,      // fade out voice `voice`
    StopOwner, // fade out every voice of source `owner`
    Mixer,     // new group gains and master pitch
  };
  Kind kind = Kind::Play;
  uint32_t owner = 0;
  uint32_t voice = 0;
  AudioClipPtr clip;
  AudioGroup group = AudioGroup::Sound;
  float volume = 1; // linear, >= 0
  float pitch = 1;  // speed factor, 0 .. maxPitch
  bool loop = false;
  double startSeconds = 0;                                  // where in the clip a voice starts
  std::array<float, audioGroupCount> groupGain = {1, 1, 1}; // Mixer: linear, Master included
  float masterPitch = 1;                                    // Mixer
};

class AudioRenderer {
public:
  struct Settings {
    int sampleRate = 44100; // output frames per second
    int maxVoices = 32;     // voices sounding at once (fade-outs not counted)
    int maxPerClip = 6;     // voices of one clip at once
  };
  static constexpr float maxPitch = 3.0f; // a source's own pitch, clamped to 0 .. 3

  explicit AudioRenderer(Settings settings);
  AudioRenderer(const AudioRenderer&) = delete;
  AudioRenderer& operator=(const AudioRenderer&) = delete;

  const Settings& settings() const { return settings_; }

  // Game thread: hands over the commands (the vector is left empty). Holds the lock only to
  // append them.
  void submit(std::vector<AudioCommand>& commands);

  // Audio thread (or a test): mixes `frames` stereo frames into `out` (2 × frames floats,
  // overwritten). Never blocks on the game thread.
  void render(float* out, int frames);

  // Voices sounding and not fading out; read on the rendering thread only.
  int activeVoices() const;
  int voicesOf(uint32_t owner) const;

  // The limiter on the summed mix: the identity below 0.8, then a smooth knee that never
  // passes 1, so a pile of loud one-shots saturates instead of wrapping or crackling.
  static float softClip(float x);

private:
  struct Voice {
    AudioClipPtr clip;
    uint32_t owner = 0;
    uint32_t id = 0;
    AudioGroup group = AudioGroup::Sound;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double position = 0; // clip frames
    uint64_t order = 0;  // start order, oldest first when a voice must give way
    int fade = -1;       // frames left of a fade-out; -1 while not fading
  };
  static constexpr int blockFrames = 256;

  void apply(AudioCommand& c);
  void start(AudioCommand& c);
  void beginFade(Voice& v);
  // Mixes one voice into out[0 .. 2n); false once the voice has ended.
  bool mixVoice(Voice& v, float* out, int n);

  Settings settings_;
  int fadeFrames_;
  std::mutex mutex_;
  std::vector<AudioCommand> pending_; // guarded by mutex_
  std::vector<AudioCommand> inbox_;   // rendering thread only
  std::vector<Voice> voices_;
  uint64_t nextOrder_ = 1;

  // Group gains glide to a new value over `blockFrames` frames so volume changes do not click.
  std::array<float, audioGroupCount> gain_ = {1, 1, 1};
  std::array<float, audioGroupCount> gainTarget_ = {1, 1, 1};
  std::array<float, audioGroupCount> gainStep_ = {0, 0, 0};
  int gainGlideLeft_ = 0;
  std::array<std::array<float, blockFrames>, audioGroupCount> gainBlock_{};
  float masterPitch_ = 1;
};

} // namespace dr
