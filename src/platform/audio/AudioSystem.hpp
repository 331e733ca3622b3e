#pragma once
// The engine's audio service: owns the mixer, keeps every AudioSource's clock at the end of each
// frame and, when an output is attached, passes plays, stops and mixer changes on to it in one
// hand-off per frame. Without an output (headless, or no sound card) everything is silent and
// behaves the same otherwise. Reached with world.systemOrAdd<AudioSystem>().
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/WorldSystem.hpp"

#include <memory>
#include <vector>

namespace dr {

class AudioSource;

class AudioSystem : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Audio;
  AudioSystem() = default;
  ~AudioSystem() override;

  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }

  // Attaches an output (null detaches and closes the current one). Sources already playing
  // carry on in the new output from where their clocks are.
  void setOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput* output() const { return output_.get(); }

  // Hands the commands gathered so far to the output now (the frame does it at its end).
  void flush();

  void endOfFrame(World& world) override;
  // "MasterPitch" belongs to the scene that bent it (the slow-motion stop of a run): a scene
  // left mid-stop must not leave the next one's music slowed, so a load puts it back to 1.
  // The volumes are the player's settings and stay.
  void beforeSceneUnload(World& world) override;

  // Used by AudioSource.
  uint32_t join(AudioSource& source);
  void nowPlaying(AudioSource& source); // play() started it
  uint32_t newVoice() { return ++lastVoice_; }
  void send(AudioCommand command);
  bool hasOutput() const { return output_ != nullptr; }

private:
  AudioCommand playCommand(const AudioSource& s) const;

  AudioMixer mixer_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<Ref<AudioSource>> sources_;
  size_t prunedAt_ = 0; // sources_.size() after its last pass over gone sources
  // The sources that play (and some that stopped since the last frame's end), by join order: the
  // frame's end advances only these, as a silent source has nothing to advance or send.
  std::vector<Ref<AudioSource>> playing_;
  std::vector<AudioCommand> queue_;
  uint64_t sentMixer_ = ~0ull; // mixer revision the output has
  uint32_t lastSource_ = 0;
  uint32_t lastVoice_ = 0;
};

} // namespace dr
