/*
 * Turns play and stop calls and changed settings into commands queued on the audio system, and
 * separately keeps a clock that decides when the clip has ended. awake must come first, since its
 * id marks the owner of each voice. At each frame's end the system calls advance and then
 * syncOutput, so a clip that has just ended sends no update.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioRenderer.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/World.hpp"

#include <algorithm>
#include <cmath>

namespace dr {

AudioSystem* AudioSource::audioSystem() const { return world().system<AudioSystem>(); }

void AudioSource::awake() { id_ = world().systemOrAdd<AudioSystem>().join(*this); }

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
  if (!clip || clip->frames() == 0 || !isActiveAndEnabled()) return;
  AudioSystem* system = audioSystem();
  if (!system) return;
  if (system->hasOutput() && voice_ != 0) {
    AudioCommand c;
    c.kind = AudioCommand::Kind::Stop;
    c.voice = voice_;
    system->send(std::move(c));
  }
  playing_ = true;
  fresh_ = true;
  time_ = 0;
  playingClip_ = clip;
  system->nowPlaying(*this);
  // Numbered even with no output, so that one attached later can start the clip under this voice
  // and still be sent its updates and stops.
  voice_ = system->newVoice();
  sentVolume_ = volume;
  sentPitch_ = pitch;
  sentLoop_ = loop;
  if (system->hasOutput()) {
    AudioCommand c;
    c.kind = AudioCommand::Kind::Play;
    c.owner = id_;
    c.voice = voice_;
    c.clip = playingClip_;
    c.group = output;
    c.volume = volume;
    c.pitch = pitch;
    c.loop = loop;
    system->send(std::move(c));
  }
}

void AudioSource::playOneShot(const AudioClipPtr& shot, float volumeScale) {
  if (!shot || shot->frames() == 0 || !isActiveAndEnabled()) return;
  AudioSystem* system = audioSystem();
  if (!system || !system->hasOutput()) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Play;
  c.owner = id_;
  c.voice = system->newVoice();
  c.clip = shot;
  c.group = output;
  // Volume and pitch are fixed at firing: later updates address only voice_, which a one-shot
  // never gets.
  c.volume = volume * std::max(0.0f, volumeScale);
  c.pitch = pitch;
  system->send(std::move(c));
}

void AudioSource::stop() {
  playing_ = false;
  fresh_ = false;
  time_ = 0;
  // With no voice left, the next play() skips its own Stop; StopOwner below covers the old voice.
  voice_ = 0;
  playingClip_.reset();
  AudioSystem* system = audioSystem();
  if (!system || !system->hasOutput()) return;
  // One-shots may sound even when the clip does not, so the output always hears of it.
  AudioCommand c;
  c.kind = AudioCommand::Kind::StopOwner;
  c.owner = id_;
  system->send(std::move(c));
}

void AudioSource::advance(double realSeconds, float masterPitch) {
  if (!playing_) return;
  if (fresh_) { // started during this frame: it has not been heard for a whole frame yet
    fresh_ = false;
    return;
  }
  const double speed = static_cast<double>(std::clamp(pitch, 0.0f, AudioRenderer::maxPitch)) * masterPitch;
  time_ += realSeconds * speed;
  // playingClip_ is set whenever playing_ is true, as both change together.
  const double length = playingClip_->length();
  if (time_ < length) return;
  if (loop) {
    // Keeps the overshoot, so the loop does not drift: 2.03 s into a 2 s clip becomes 0.03 s.
    time_ = std::fmod(time_, length);
  } else {
    // The output voice ends by itself at the same point.
    playing_ = false;
    time_ = 0;
    voice_ = 0;
    playingClip_.reset();
  }
}

void AudioSource::syncOutput(AudioSystem& system) {
  if (!playing_ || (volume == sentVolume_ && pitch == sentPitch_ && loop == sentLoop_)) return;
  // Recorded even without an output, because attaching one sends the current values with its Play
  // command.
  sentVolume_ = volume;
  sentPitch_ = pitch;
  sentLoop_ = loop;
  if (!system.hasOutput()) return;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Update;
  c.voice = voice_;
  c.volume = volume;
  c.pitch = pitch;
  c.loop = loop;
  system.send(std::move(c));
}

} // namespace dr
