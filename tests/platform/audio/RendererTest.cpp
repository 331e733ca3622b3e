// The mixing core the sound card's callback runs, driven offline: resampling, loops, group
// gains, fades, voice limits and the output limiter.
#include "Signals.hpp"
#include "platform/audio/AudioRenderer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace dr::test {
namespace {

// Queues commands and hands them over in one batch at the next render, so everything queued
// between two renders takes effect together. Each voice uses its owner's number, which lets tests
// pass the same id to stop and voicesOf.
struct Rig {
  AudioRenderer renderer;
  std::vector<AudioCommand> commands;
  explicit Rig(AudioRenderer::Settings s = {}) : renderer(s) {}

  void play(uint32_t owner, AudioClipPtr clip, AudioGroup group = AudioGroup::Sound, float volume = 1, float pitch = 1,
            bool loop = false) {
    AudioCommand c;
    c.kind = AudioCommand::Kind::Play;
    c.owner = owner;
    c.voice = owner;
    c.clip = std::move(clip);
    c.group = group;
    c.volume = volume;
    c.pitch = pitch;
    c.loop = loop;
    commands.push_back(std::move(c));
  }
  void mixer(float music, float sound, float masterPitch) {
    AudioCommand c;
    c.kind = AudioCommand::Kind::Mixer;
    // The first gain stays at 1, so tests vary only the music and sound groups.
    c.groupGain = {1, music, sound};
    c.masterPitch = masterPitch;
    commands.push_back(std::move(c));
  }
  void stop(uint32_t voice) {
    AudioCommand c;
    c.kind = AudioCommand::Kind::Stop;
    c.voice = voice;
    commands.push_back(std::move(c));
  }
  std::vector<float> render(int frames) {
    // The vector is not cleared here, so repeated renders rely on submit leaving it empty;
    // otherwise earlier Play commands would be sent again and the levels would add up.
    renderer.submit(commands);
    // Output is interleaved stereo, two floats per frame.
    std::vector<float> out(2 * static_cast<size_t>(frames));
    renderer.render(out.data(), frames);
    return out;
  }
};

// The step is clipRate / outRate * pitch * masterPitch, so equal rates with pitch 1.5 and master
// pitch 2 give 3. Output frame 10 then reads clip position 30 of the ramp and, at volume 0.5, must
// be 0.015.
TEST(AudioRenderer, ResamplesByClipRatePitchAndMasterPitch) {
  struct Case {
    int clipRate, outRate;
    float pitch, masterPitch;
    double step; // clip frames per output frame
  };
  const Case cases[] = {
      {44100, 44100, 1, 1, 1},      {22050, 44100, 1, 1, 0.5},  {44100, 44100, 2, 1, 2},
      {44100, 44100, 1, 0.5f, 0.5}, {44100, 44100, 1.5f, 2, 3}, {48000, 44100, 1, 1, 48000.0 / 44100},
      {44100, 44100, 1, 0.1f, 0.1},
  };
  constexpr size_t n = 1000;
  for (const Case& c : cases) {
    Rig rig({c.outRate, 32, 6});
    rig.mixer(1, 1, c.masterPitch);
    // Half volume keeps the ramp below 0.8, where the soft clipper starts to bend the signal.
    rig.play(1, rampClip(n, c.clipRate), AudioGroup::Sound, 0.5f, c.pitch);
    const auto left = leftOf(rig.render(300));
    for (int i = 0; i < 300; ++i) {
      const double pos = i * c.step;
      // Beyond the last sample there is no neighbour to interpolate towards. The largest step
      // here, 3, only reaches position 897, so the guard matters for longer renders or bigger
      // steps.
      if (pos >= n - 1) break;
      ASSERT_NEAR(left[i], 0.5 * pos / n, 1e-5) << "frame " << i << " of case with step " << c.step;
    }
  }
}

TEST(AudioRenderer, NonLoopingVoiceEndsAtTheClipsEnd) {
  Rig rig;
  rig.play(1, constantClip(0.5f, 100, 44100));
  const auto left = leftOf(rig.render(200));
  EXPECT_FLOAT_EQ(left[0], 0.5f);
  // Frame 99, the clip's last, is left unchecked; exact silence is required from frame 100 on.
  EXPECT_FLOAT_EQ(left[98], 0.5f);
  for (int i = 100; i < 200; ++i) ASSERT_EQ(left[i], 0.0f) << i;
  EXPECT_EQ(rig.renderer.activeVoices(), 0);
}

TEST(AudioRenderer, LoopWrapsSeamlesslyAndReadsAcrossTheSeam) {
  constexpr size_t n = 100;
  // Pitch 1.75 lands between the last and first samples: frame 57 is at 99.75, so the value runs
  // three quarters of the way from 0.99 to 0, giving 0.2475, or 0.12375 at half volume.
  for (float pitch : {1.0f, 0.5f, 1.75f}) {
    Rig rig;
    auto clip = rampClip(n, 44100);
    rig.play(1, clip, AudioGroup::Music, 0.5f, pitch, true);
    const auto left = leftOf(rig.render(1000));
    const auto& s = clip->samples();
    for (int i = 0; i < 1000; ++i) {
      const double pos = std::fmod(i * static_cast<double>(pitch), static_cast<double>(n));
      const size_t i0 = static_cast<size_t>(pos);
      const double t = pos - i0;
      const double expected = 0.5 * (s[i0] + (s[(i0 + 1) % n] - s[i0]) * t); // after the last comes the first
      ASSERT_NEAR(left[i], expected, 1e-4) << "pitch " << pitch << " frame " << i;
    }
    EXPECT_EQ(rig.renderer.activeVoices(), 1);
  }
}

// The two voices sum to 0.75 at unity gains, under the limiter's knee, so levels can be compared
// exactly. After the change they settle at 0.25 + 0.025 = 0.275, and the glide must be over by
// frame 256.
TEST(AudioRenderer, GroupGainsScaleTheirVoicesAndGlideToNewValues) {
  Rig rig;
  rig.play(1, constantClip(0.5f, 44100, 44100, "sfx"), AudioGroup::Sound);
  rig.play(2, constantClip(0.25f, 44100, 44100, "song"), AudioGroup::Music);
  auto left = leftOf(rig.render(64));
  EXPECT_FLOAT_EQ(left[10], 0.75f);

  rig.mixer(/*music*/ 0.1f, /*sound*/ 0.5f, 1);
  left = leftOf(rig.render(1024));
  for (int i = 1; i < 256; ++i) ASSERT_LE(left[i], left[i - 1] + 1e-7f) << "glides down, no jump up";
  EXPECT_GT(left[0], 0.5f); // still near the old level right after the change
  for (int i = 256; i < 1024; ++i) ASSERT_NEAR(left[i], 0.5f * 0.5f + 0.25f * 0.1f, 1e-6) << i;

  rig.mixer(0, 0, 1);
  left = leftOf(rig.render(512));
  // A glide to zero has to arrive at exactly zero, not just approach it.
  for (int i = 256; i < 512; ++i) ASSERT_EQ(left[i], 0.0f);
}

TEST(AudioRenderer, StopFadesOutWithinFiveMilliseconds) {
  Rig rig;
  rig.play(7, constantClip(0.5f, 44100, 44100));
  // Gets the voice sounding first, so the stop has a level to fade from.
  rig.render(10);
  rig.stop(7);
  const auto left = leftOf(rig.render(400));
  EXPECT_GT(left[0], 0.45f);
  for (int i = 1; i < 400; ++i) ASSERT_LE(left[i], left[i - 1]);
  // Integer division gives 220 frames, slightly under five milliseconds.
  const int fiveMs = 44100 / 200;
  for (int i = fiveMs; i < 400; ++i) ASSERT_EQ(left[i], 0.0f) << i;
  EXPECT_EQ(rig.renderer.voicesOf(7), 0);
}

// With three voices in total and two per clip, shot 4 pushes out shot 2, leaving 1, 3 and 4. Sound
// 5 then replaces 3, songs 6 and 7 take the places of 4 and 5, and sound 8 finds only music and is
// dropped.
TEST(AudioRenderer, VoiceLimitsReplaceOldOneShotsButNeverMusic) {
  Rig rig({44100, /*maxVoices*/ 3, /*maxPerClip*/ 2});
  auto song = constantClip(0.1f, 44100, 44100, "song");
  auto shot = constantClip(0.1f, 44100, 44100, "shot");
  rig.play(1, song, AudioGroup::Music, 1, 1, true);
  for (uint32_t id : {2u, 3u, 4u}) rig.play(id, shot);
  rig.render(1);
  EXPECT_EQ(rig.renderer.voicesOf(2), 0) << "the oldest of one clip gives way";
  EXPECT_EQ(rig.renderer.voicesOf(3) + rig.renderer.voicesOf(4), 2);

  rig.play(5, constantClip(0.1f, 44100, 44100, "other"));
  rig.render(1);
  EXPECT_EQ(rig.renderer.activeVoices(), 3);
  EXPECT_EQ(rig.renderer.voicesOf(1), 1) << "music keeps its voice";
  EXPECT_EQ(rig.renderer.voicesOf(3), 0) << "the oldest one-shot gives way";

  rig.play(6, constantClip(0.1f, 44100, 44100, "song2"), AudioGroup::Music, 1, 1, true);
  rig.play(7, constantClip(0.1f, 44100, 44100, "song3"), AudioGroup::Music, 1, 1, true);
  rig.play(8, constantClip(0.1f, 44100, 44100, "late"));
  rig.render(1);
  EXPECT_EQ(rig.renderer.activeVoices(), 3);
  for (uint32_t id : {1u, 6u, 7u}) EXPECT_EQ(rig.renderer.voicesOf(id), 1) << id;
  EXPECT_EQ(rig.renderer.voicesOf(8), 0) << "a sound is dropped rather than cut the music";
}

// Eight voices at 0.9 would add up to 7.2, so the peak stays within 1 only because the limiter
// acts on the sum.
TEST(AudioRenderer, BurstOfOneShotsStaysWithinLimitsAndNeverClips) {
  Rig rig({44100, 8, 4});
  auto clip = constantClip(0.9f, 4410, 44100);
  for (uint32_t i = 1; i <= 200; ++i) rig.play(i, i % 2 ? clip : constantClip(0.9f, 4410, 44100, "b"));
  const auto out = rig.render(2048);
  EXPECT_LE(rig.renderer.activeVoices(), 8);
  float peak = 0;
  for (float x : out) peak = std::max(peak, std::fabs(x));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.9f);
}

TEST(AudioRenderer, SoftClipIsExactBelowTheKneeAndBoundedAbove) {
  for (float x : {0.0f, 0.3f, -0.5f, 0.8f, -0.8f}) EXPECT_EQ(AudioRenderer::softClip(x), x);
  float last = 0.8f;
  for (float x = 0.81f; x < 20; x *= 1.3f) {
    const float y = AudioRenderer::softClip(x);
    EXPECT_GE(y, last); // rises until it saturates in float
    EXPECT_LE(y, 1.0f);
    // The curve is odd, so positive and negative peaks bend alike and no offset is added.
    EXPECT_EQ(AudioRenderer::softClip(-x), -y);
    last = y;
  }
}

TEST(AudioRenderer, StartPositionAndEmptyClips) {
  Rig rig;
  AudioCommand c;
  c.kind = AudioCommand::Kind::Play;
  c.voice = c.owner = 1;
  c.clip = rampClip(1000, 1000);
  // At 1000 frames per second this is frame 500, where the ramp reads 0.5; volume halves it to
  // 0.25.
  c.startSeconds = 0.5; // halfway in
  c.volume = 0.5f;
  rig.commands.push_back(c);
  // A clip with no frames must not hold a voice, so only the ramp counts as active.
  rig.play(2, std::make_shared<AudioClip>("empty", std::vector<float>{}, 44100));
  const auto left = leftOf(rig.render(4));
  EXPECT_NEAR(left[0], 0.25f, 1e-6);
  EXPECT_EQ(rig.renderer.activeVoices(), 1);
}

TEST(AudioRenderer, GameThreadSubmitsWhileTheAudioThreadRenders) {
  AudioRenderer renderer({44100, 16, 4});
  std::atomic<bool> done{false};
  std::thread audio([&] {
    std::vector<float> buf(2 * 512);
    while (!done.load()) renderer.render(buf.data(), 512);
    renderer.render(buf.data(), 512); // picks up the last submission
  });
  auto clip = constantClip(0.1f, 2000, 44100);
  std::vector<AudioCommand> batch;
  for (uint32_t i = 1; i <= 2000; ++i) {
    AudioCommand c;
    // Every third id is a StopOwner for an owner that never played, so stops without a matching
    // voice are exercised too.
    c.kind = i % 3 ? AudioCommand::Kind::Play : AudioCommand::Kind::StopOwner;
    c.owner = c.voice = i;
    c.clip = clip;
    batch.push_back(std::move(c));
    // 2000 is a multiple of 10, so the last batch goes out before done is set and nothing is left
    // unsent.
    if (i % 10 == 0) renderer.submit(batch);
  }
  done = true;
  audio.join();
  // Read only after the join, when no other thread is using the renderer.
  EXPECT_LE(renderer.activeVoices(), 16);
}

} // namespace
} // namespace dr::test
