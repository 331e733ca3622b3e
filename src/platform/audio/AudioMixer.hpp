#pragma once
// The game's audio mixer: three groups ("Master", with "Music" and "Sound" routed into it) and
// the exposed float parameters the game sets by name:
//   "MusicVolume"  Music group volume in dB, -80 (silent) .. 20, default 0
//   "SoundVolume"  Sound group volume in dB, -80 (silent) .. 20, default 0
//   "MasterPitch"  playback-speed factor of the whole mix, 0.01 .. 10, default 1
//   "MasterVolume" Master group volume in dB, -80 (silent) .. 20, default 0
// The mixer is plain state on the game thread; the audio system reads it every frame, keeps
// headless sources' clocks with "MasterPitch" and forwards changes to the output.
#include <cstdint>
#include <optional>
#include <string_view>

namespace dr {

enum class AudioGroup : uint8_t { Master, Music, Sound };
constexpr int audioGroupCount = 3;

const char* audioGroupName(AudioGroup group);
std::optional<AudioGroup> findAudioGroup(std::string_view name);

// Decibels to a linear amplitude factor: 0 dB is 1, -6.02 dB is 0.5; -80 dB and below is
// exactly 0 so that a muted group costs nothing and leaks nothing.
float dbToGain(float db);

class AudioMixer {
public:
  static constexpr float minDb = -80.0f;
  static constexpr float maxDb = 20.0f;
  static constexpr float minPitch = 0.01f;
  static constexpr float maxPitch = 10.0f;

  // Sets an exposed parameter, clamped to its range. False (and no change) for an unknown name
  // or a value that is not a finite number.
  bool setFloat(std::string_view name, float value);
  // Reads an exposed parameter; false, with `value` untouched, for an unknown name.
  bool getFloat(std::string_view name, float& value) const;

  float groupVolumeDb(AudioGroup group) const { return volumeDb_[static_cast<int>(group)]; }
  // Linear gain of a group as heard, that is including the Master group it feeds.
  float groupGain(AudioGroup group) const;
  float masterPitch() const { return masterPitch_; }

  // Moves on with every change, so readers can tell when to pass the state on.
  uint64_t revision() const { return revision_; }

private:
  float volumeDb_[audioGroupCount] = {0, 0, 0};
  float masterPitch_ = 1;
  uint64_t revision_ = 0;
};

} // namespace dr
