/*
 * Maps the mixer's parameter names to stored values and turns decibels into linear gain.
 * setFloat() and getFloat() share one name lookup, so both accept the same names. An accepted
 * value is clamped and advances the revision, while a rejected one changes nothing.
 */
#include "platform/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

namespace dr {

const char* audioGroupName(AudioGroup group) {
  switch (group) {
  case AudioGroup::Master:
    return "Master";
  case AudioGroup::Music:
    return "Music";
  case AudioGroup::Sound:
    return "Sound";
  }
  return "Master";
}

std::optional<AudioGroup> findAudioGroup(std::string_view name) {
  // Casts each number below audioGroupCount to a group, so the enumerators must stay contiguous
  // from 0.
  for (int i = 0; i < audioGroupCount; ++i)
    if (name == audioGroupName(static_cast<AudioGroup>(i))) return static_cast<AudioGroup>(i);
  return std::nullopt;
}

float dbToGain(float db) {
  // At exactly minDb the result is 0, not the 0.0001 the formula would give.
  if (!(db > AudioMixer::minDb)) return 0.0f; // also catches NaN
  // Twenty decibels are a factor of 10 in amplitude. That is also the cap, so 40 dB gives 10 as
  // well.
  return std::pow(10.0f, std::min(db, AudioMixer::maxDb) / 20.0f);
}

namespace {
enum class Param { MusicVolume, SoundVolume, MasterPitch, MasterVolume, None };

Param findParam(std::string_view name) {
  if (name == "MusicVolume") return Param::MusicVolume;
  if (name == "SoundVolume") return Param::SoundVolume;
  if (name == "MasterPitch") return Param::MasterPitch;
  if (name == "MasterVolume") return Param::MasterVolume;
  return Param::None;
}
} // namespace

bool AudioMixer::setFloat(std::string_view name, float value) {
  const Param p = findParam(name);
  if (p == Param::None || !std::isfinite(value)) return false;
  switch (p) {
  case Param::MusicVolume:
    volumeDb_[static_cast<int>(AudioGroup::Music)] = std::clamp(value, minDb, maxDb);
    break;
  case Param::SoundVolume:
    volumeDb_[static_cast<int>(AudioGroup::Sound)] = std::clamp(value, minDb, maxDb);
    break;
  case Param::MasterPitch:
    masterPitch_ = std::clamp(value, minPitch, maxPitch);
    break;
  case Param::MasterVolume:
    volumeDb_[static_cast<int>(AudioGroup::Master)] = std::clamp(value, minDb, maxDb);
    break;
  case Param::None:
    break;
  }
  // Counts each accepted call, even one that stores the value already held.
  ++revision_;
  return true;
}

bool AudioMixer::getFloat(std::string_view name, float& value) const {
  switch (findParam(name)) {
  case Param::MusicVolume:
    value = groupVolumeDb(AudioGroup::Music);
    return true;
  case Param::SoundVolume:
    value = groupVolumeDb(AudioGroup::Sound);
    return true;
  case Param::MasterPitch:
    value = masterPitch_;
    return true;
  case Param::MasterVolume:
    value = groupVolumeDb(AudioGroup::Master);
    return true;
  case Param::None:
    return false;
  }
  return false;
}

float AudioMixer::groupGain(AudioGroup group) const {
  const float master = dbToGain(groupVolumeDb(AudioGroup::Master));
  if (group == AudioGroup::Master) return master;
  // Gains multiply along the route: Music at -20 dB under Master at -20 dB gives 0.1 * 0.1 = 0.01.
  return master * dbToGain(groupVolumeDb(group));
}

} // namespace dr
