/*
 * Mixes voices into interleaved stereo. submit() queues commands under the mutex; render() swaps
 * the queue out, applies the commands in order and then mixes block by block: group gains per
 * frame first, then the voices, then the soft clip. A voice's fade is negative while it plays
 * normally and otherwise holds the frames left until it is removed. Fading voices are still heard
 * but no longer count towards the voice limits.
 */
#include "platform/audio/AudioRenderer.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace dr {

AudioRenderer::AudioRenderer(Settings settings) : settings_(settings) {
  assert(settings_.sampleRate > 0 && settings_.maxVoices > 0 && settings_.maxPerClip > 0 &&
         "AudioRenderer: rate and voice limits must be positive");
  // A fade lasts 1/200 second, which is 240 frames at 48000 Hz. It is at least 1 because
  // mixVoice() divides by it.
  fadeFrames_ = std::max(1, settings_.sampleRate / 200);
  // Room for a full set of fading voices as well, so a burst of one-shots never allocates on
  // the audio thread.
  voices_.reserve(static_cast<size_t>(settings_.maxVoices) * 2 + 1);
  // Both queues get room because render() swaps their storage.
  pending_.reserve(256);
  inbox_.reserve(256);
}

void AudioRenderer::submit(std::vector<AudioCommand>& commands) {
  if (commands.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& c : commands) pending_.push_back(std::move(c));
  }
  commands.clear();
}

float AudioRenderer::softClip(float x) {
  constexpr float knee = 0.8f;
  const float a = std::fabs(x);
  if (a <= knee) return x;
  const float y = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
  return std::copysign(y, x);
}

int AudioRenderer::activeVoices() const {
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.fade < 0; }));
}

int AudioRenderer::voicesOf(uint32_t owner) const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.fade < 0 && v.owner == owner; }));
}

void AudioRenderer::beginFade(Voice& v) {
  // A fade already running is left alone, since restarting it would make the level jump back up.
  if (v.fade < 0) v.fade = fadeFrames_;
}

void AudioRenderer::apply(AudioCommand& c) {
  switch (c.kind) {
  case AudioCommand::Kind::Play:
    start(c);
    break;
  case AudioCommand::Kind::Update:
    for (auto& v : voices_)
      if (v.id == c.voice) {
        v.volume = std::max(0.0f, c.volume);
        v.pitch = std::clamp(c.pitch, 0.0f, maxPitch);
        v.loop = c.loop;
      }
    break;
  case AudioCommand::Kind::Stop:
    for (auto& v : voices_)
      if (v.id == c.voice) beginFade(v);
    break;
  case AudioCommand::Kind::StopOwner:
    for (auto& v : voices_)
      if (v.owner == c.owner) beginFade(v);
    break;
  case AudioCommand::Kind::Mixer:
    for (int g = 0; g < audioGroupCount; ++g) {
      gainTarget_[g] = std::max(0.0f, c.groupGain[g]);
      // The glide starts from the current gain, so a change that arrives during a glide bends it
      // without a jump.
      gainStep_[g] = (gainTarget_[g] - gain_[g]) / blockFrames;
    }
    gainGlideLeft_ = blockFrames;
    masterPitch_ = std::clamp(c.masterPitch, AudioMixer::minPitch, AudioMixer::maxPitch);
    break;
  }
}

void AudioRenderer::start(AudioCommand& c) {
  if (!c.clip || c.clip->frames() == 0) return;
  // The victim when a limit is reached: the oldest voice, one-shots before loops before music.
  auto pickVictim = [&](auto&& eligible) -> Voice* {
    Voice* best = nullptr;
    // Ranks are 0 for a one-shot, 1 for a loop, 2 for music and 3 for looping music; the lowest
    // gives way first.
    auto rank = [](const Voice& v) { return (v.group == AudioGroup::Music ? 2 : 0) + (v.loop ? 1 : 0); };
    for (auto& v : voices_) {
      if (v.fade >= 0 || !eligible(v)) continue;
      if (!best || rank(v) < rank(*best) || (rank(v) == rank(*best) && v.order < best->order)) best = &v;
    }
    return best;
  };
  const AudioClip* clip = c.clip.get();
  int sameClip = 0;
  for (auto& v : voices_)
    if (v.fade < 0 && v.clip.get() == clip) ++sameClip;
  if (sameClip >= settings_.maxPerClip) {
    if (Voice* v = pickVictim([&](const Voice& x) { return x.clip.get() == clip; })) beginFade(*v);
  }
  // Counted after the per-clip limit, because a voice sent fading there has already freed a place.
  if (activeVoices() >= settings_.maxVoices) {
    Voice* v = pickVictim([](const Voice&) { return true; });
    // Music ranks highest, so a music victim means that every active voice is music. A new sound
    // is then dropped instead of replacing it.
    if (!v || (v->group == AudioGroup::Music && c.group != AudioGroup::Music)) return; // no room
    beginFade(*v);
  }
  // Adding to a full vector would reallocate it.
  if (voices_.size() == voices_.capacity()) {
    // Only fade-outs fill the spare room: cut the oldest of them short.
    auto oldest = std::min_element(voices_.begin(), voices_.end(), [](const Voice& a, const Voice& b) {
      return (a.fade >= 0) != (b.fade >= 0) ? a.fade >= 0 : a.order < b.order;
    });
    voices_.erase(oldest);
  }
  Voice v;
  v.clip = std::move(c.clip);
  v.owner = c.owner;
  v.id = c.voice;
  v.group = c.group;
  v.volume = std::max(0.0f, c.volume);
  v.pitch = std::clamp(c.pitch, 0.0f, maxPitch);
  v.loop = c.loop;
  const double frames = static_cast<double>(v.clip->frames());
  // Positions count the clip's own frames: 0.5 s into a 44100 Hz clip is frame 22050.
  v.position = std::max(0.0, c.startSeconds * v.clip->rate());
  if (v.position >= frames) {
    if (!v.loop) return;
    // Starting 3 s into a 2 s loop begins at 1 s.
    v.position = std::fmod(v.position, frames);
  }
  v.order = nextOrder_++;
  voices_.push_back(std::move(v));
}

// Adds up to n frames of the voice to the buffer. Returns false once the voice has ended or faded
// out, which tells render() to remove it.
bool AudioRenderer::mixVoice(Voice& v, float* out, int n) {
  const AudioClip& clip = *v.clip;
  const float* s = clip.samples().data();
  const size_t frames = clip.frames();
  const double length = static_cast<double>(frames);
  const int ch = clip.channels();
  // Clip frames advanced per output frame. A 44100 Hz clip on a 48000 Hz output at normal pitch
  // moves 0.91875 frames, hence the interpolation below.
  const double step =
      static_cast<double>(clip.rate()) / settings_.sampleRate * static_cast<double>(v.pitch) * masterPitch_;
  const float* gain = gainBlock_[static_cast<int>(v.group)].data();
  double pos = v.position;
  for (int i = 0; i < n; ++i) {
    float g = v.volume * gain[i];
    if (v.fade >= 0) {
      if (v.fade == 0) return false;
      g *= static_cast<float>(v.fade) / fadeFrames_;
      --v.fade;
    }
    const size_t i0 = static_cast<size_t>(pos);
    const float t = static_cast<float>(pos - static_cast<double>(i0));
    // The frame after the last is the first again for a loop, silence otherwise.
    const size_t i1 = i0 + 1 < frames ? i0 + 1 : (v.loop ? 0 : frames);
    if (ch == 1) {
      const float a = s[i0];
      const float b = i1 < frames ? s[i1] : 0.0f;
      const float x = (a + (b - a) * t) * g;
      out[2 * i] += x;
      out[2 * i + 1] += x;
    } else {
      const float al = s[2 * i0], ar = s[2 * i0 + 1];
      const float bl = i1 < frames ? s[2 * i1] : 0.0f, br = i1 < frames ? s[2 * i1 + 1] : 0.0f;
      out[2 * i] += (al + (bl - al) * t) * g;
      out[2 * i + 1] += (ar + (br - ar) * t) * g;
    }
    pos += step;
    if (pos >= length) {
      if (!v.loop) {
        v.position = pos;
        return false;
      }
      // A remainder rather than one subtraction, because a step can be longer than a very short
      // clip.
      pos = std::fmod(pos, length);
    }
  }
  v.position = pos;
  return true;
}

void AudioRenderer::render(float* out, int frames) {
  // Never waits for submit(). If the lock is taken, the commands stay queued until a later call.
  if (mutex_.try_lock()) {
    std::swap(pending_, inbox_);
    mutex_.unlock();
    for (auto& c : inbox_) apply(c);
    inbox_.clear();
  }
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(0, frames)));
  for (int done = 0; done < frames;) {
    const int n = std::min(blockFrames, frames - done);
    for (int g = 0; g < audioGroupCount; ++g) {
      auto& block = gainBlock_[g];
      for (int i = 0; i < n; ++i) {
        // The countdown is shared by all groups, so it is lowered only after the loop over them. A
        // glide can continue into the next block when this one is short.
        if (gainGlideLeft_ - i > 0) gain_[g] += gainStep_[g];
        if (gainGlideLeft_ - i == 1) gain_[g] = gainTarget_[g]; // land exactly
        block[i] = gain_[g];
      }
    }
    gainGlideLeft_ = std::max(0, gainGlideLeft_ - n);
    float* o = out + 2 * done;
    // The index stays put after an erase, because the next voice has moved into that slot.
    for (size_t k = 0; k < voices_.size();) {
      if (mixVoice(voices_[k], o, n)) {
        ++k;
      } else {
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
    // Applied to the finished sum, so it limits the whole mix and not single voices.
    for (int i = 0; i < 2 * n; ++i) o[i] = softClip(o[i]);
    done += n;
  }
}

} // namespace dr
