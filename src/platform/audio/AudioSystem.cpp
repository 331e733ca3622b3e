#include "platform/audio/AudioSystem.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

#include <algorithm>

namespace dr {

AudioSystem::~AudioSystem() {
  // Close the output first: a sound card stops calling back before its renderer goes.
  output_.reset();
}

uint32_t AudioSystem::join(AudioSource& source) {
  if (sources_.size() >= 2 * prunedAt_ + 64) { // gone sources leave the list now and then, not every frame
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
    prunedAt_ = sources_.size();
  }
  sources_.emplace_back(source);
  return ++lastSource_;
}

void AudioSystem::nowPlaying(AudioSource& source) {
  if (source.listedPlaying_) return;
  source.listedPlaying_ = true;
  // In join order, as the frame's end has always met them; most start last.
  auto at = playing_.end();
  while (at != playing_.begin()) {
    const AudioSource* before = (at - 1)->get();
    if (before && before->id_ < source.id_) break;
    --at;
  }
  playing_.insert(at, Ref<AudioSource>(source));
}

void AudioSystem::send(AudioCommand command) {
  if (output_) queue_.push_back(std::move(command));
}

AudioCommand AudioSystem::playCommand(const AudioSource& s) const {
  AudioCommand c;
  c.kind = AudioCommand::Kind::Play;
  c.owner = s.id_;
  c.voice = s.voice_;
  c.clip = s.playingClip_;
  c.group = s.output;
  c.volume = s.volume;
  c.pitch = s.pitch;
  c.loop = s.loop;
  c.startSeconds = s.time_;
  return c;
}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
  queue_.clear();
  output_ = std::move(output);
  sentMixer_ = ~0ull;
  if (!output_) return;
  log::info("audio: output '{}' at {} Hz", output_->name(), output_->renderer().settings().sampleRate);
  // What already plays (music started before the device opened) carries on in the new output.
  for (auto& ref : sources_)
    if (AudioSource* s = ref.get(); s && s->playing_) queue_.push_back(playCommand(*s));
  flush();
}

void AudioSystem::flush() {
  if (!output_) {
    queue_.clear();
    return;
  }
  if (sentMixer_ != mixer_.revision()) {
    AudioCommand m;
    m.kind = AudioCommand::Kind::Mixer;
    for (int g = 0; g < audioGroupCount; ++g) m.groupGain[g] = mixer_.groupGain(static_cast<AudioGroup>(g));
    m.masterPitch = mixer_.masterPitch();
    queue_.insert(queue_.begin(), std::move(m)); // before this frame's plays, so they start at the new levels
    sentMixer_ = mixer_.revision();
  }
  output_->renderer().submit(queue_);
}

void AudioSystem::beforeSceneUnload(World&) {
  if (mixer_.masterPitch() != 1.0f) mixer_.setFloat("MasterPitch", 1.0f);
}

void AudioSystem::endOfFrame(World& world) {
  const double dt = world.time().unscaledDeltaTime;
  const float masterPitch = mixer_.masterPitch();
  for (auto& ref : playing_) {
    AudioSource* s = ref.get();
    if (!s) continue;
    s->advance(dt, masterPitch);
    s->syncOutput(*this);
  }
  std::erase_if(playing_, [](const Ref<AudioSource>& r) {
    AudioSource* s = r.get();
    if (s && s->playing_) return false;
    if (s) s->listedPlaying_ = false;
    return true;
  });
  flush();
}

} // namespace dr
