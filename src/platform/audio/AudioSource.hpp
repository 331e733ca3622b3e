#pragma once
// A component that plays clips. Hooks: awake (joins the audio system), onEnable (plays the clip
// when `playOnAwake` is set), onDisable (stops everything it plays). Game code calls play,
// playOneShot and stop and reads isPlaying.
//
// The source keeps its own clock even with no sound card: each frame the audio system moves it
// on by the real frame time × `pitch` × the mixer's "MasterPitch", so a clip that does not loop
// stops playing when its end is reached, headless or not. Audio runs on real time: pausing the
// game (time scale 0) does not pause sound.
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/core/Component.hpp"

#include <cstdint>

namespace dr {

class AudioSystem;

class AudioSource : public Component {
public:
  AudioClipPtr clip;                     // what play() plays
  AudioGroup output = AudioGroup::Sound; // mixer group it feeds
  bool loop = false;                     // play() repeats the clip seamlessly until stopped
  bool playOnAwake = false;              // play() each time the source is enabled
  float volume = 1;                      // linear factor, 0 .. 1
  float pitch = 1;                       // playback speed factor, 0 .. 3 (2 = an octave up)

  // Starts `clip` from its beginning, cutting off what play() started before. Does nothing
  // without a clip or while the source is disabled or inactive.
  void play();
  // Fires `shot` once over whatever else plays, at volume × volumeScale; many may overlap.
  // One-shots are not the source's clip: they do not make isPlaying true.
  void playOneShot(const AudioClipPtr& shot, float volumeScale = 1);
  // Stops the clip and every one-shot of this source.
  void stop();

  bool isPlaying() const { return playing_; }
  double time() const { return time_; } // seconds into the playing clip, 0 when stopped

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

private:
  friend class AudioSystem;
  // Moves the clock on by `realSeconds` of playback at "MasterPitch" `masterPitch`.
  void advance(double realSeconds, float masterPitch);
  // Passes changed volume, pitch or loop on to the output.
  void syncOutput(AudioSystem& system);
  AudioSystem* audioSystem() const;

  uint32_t id_ = 0;    // this source's number in the audio system
  uint32_t voice_ = 0; // the output voice of the current play(), 0 when none
  bool playing_ = false;
  bool fresh_ = false;         // started this frame: its clock starts with the next frame
  bool listedPlaying_ = false; // in the audio system's list of sources that play
  double time_ = 0;
  AudioClipPtr playingClip_; // the clip as it was when play() started
  float sentVolume_ = 1, sentPitch_ = 1;
  bool sentLoop_ = false;
};

} // namespace dr
