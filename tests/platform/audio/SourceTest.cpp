// Audio sources in a headless world: their clocks, loops, pitch and "MasterPitch", and what
// reaches an attached output.
#include "Signals.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/OfflineAudioOutput.hpp"
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace dr::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  World world;
  AudioSystem& audio = world.systemOrAdd<AudioSystem>();
  AudioSource& add(AudioClipPtr clip, bool loop = false) {
    auto& s = world.createObject("speaker").addComponent<AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    return s;
  }
  // Frames until the source stops playing (or `limit`).
  int framesUntilSilent(AudioSource& s, int limit = 10000) {
    for (int f = 1; f <= limit; ++f) {
      world.step(kFrame);
      if (!s.isPlaying()) return f;
    }
    return limit;
  }
};

float peak(const std::vector<float>& v, size_t from = 0) {
  float p = 0;
  for (size_t i = from; i < v.size(); ++i) p = std::max(p, std::fabs(v[i]));
  return p;
}

TEST(AudioSource, NonLoopingClipEndsAfterItsLengthOverPitchAndMasterPitch) {
  struct Case {
    float pitch, masterPitch;
    double seconds; // real time the 1 s clip lasts
  };
  const Case cases[] = {{1, 1, 1.0}, {2, 1, 0.5}, {1, 0.5f, 2.0}, {2, 0.5f, 1.0}, {0.5f, 0.25f, 8.0}, {3, 2, 1.0 / 6}};
  for (const Case& c : cases) {
    Scene sc;
    auto& s = sc.add(silentClip(1.0));
    s.pitch = c.pitch;
    sc.audio.mixer().setFloat("MasterPitch", c.masterPitch);
    s.play();
    ASSERT_TRUE(s.isPlaying());
    const int frames = sc.framesUntilSilent(s);
    // The frame the clip was started in does not count; the end falls within one frame.
    EXPECT_NEAR((frames - 1) * kFrame, c.seconds, kFrame + 1e-6)
        << "pitch " << c.pitch << " MasterPitch " << c.masterPitch;
  }
}

TEST(AudioSource, MasterPitchChangedMidwaySlowsTheRestOfTheClip) {
  Scene sc;
  auto& s = sc.add(silentClip(1.0));
  s.play();
  for (int f = 0; f < 31; ++f) sc.world.step(kFrame); // half the clip at normal speed
  EXPECT_NEAR(s.time(), 0.5, 1e-4);
  sc.audio.mixer().setFloat("MasterPitch", 0.1f);
  const int more = sc.framesUntilSilent(s);
  EXPECT_NEAR(more * kFrame, 5.0, kFrame + 1e-3); // 0.5 s of clip at a tenth of the speed
}

TEST(AudioSource, LoopingClipKeepsPlayingAndWraps) {
  Scene sc;
  auto& s = sc.add(silentClip(0.5), true);
  s.play();
  for (int f = 0; f < 181; ++f) sc.world.step(kFrame); // 3 s
  EXPECT_TRUE(s.isPlaying());
  EXPECT_LT(s.time(), 0.5);
  EXPECT_NEAR(s.time(), 0.0, 1e-3); // 3 s is six whole loops
  s.loop = false;                   // the current pass is the last
  EXPECT_LE(sc.framesUntilSilent(s), 31);
}

TEST(AudioSource, PausedGameTimeDoesNotPauseSound) {
  Scene sc;
  auto& s = sc.add(silentClip(0.5));
  s.play();
  sc.world.time().timeScale = 0;
  EXPECT_LE(sc.framesUntilSilent(s), 32);
}

TEST(AudioSource, PlayRestartsStopAndDisableSilence) {
  Scene sc;
  auto& s = sc.add(silentClip(1.0));
  EXPECT_FALSE(s.isPlaying());
  s.play();
  for (int f = 0; f < 40; ++f) sc.world.step(kFrame);
  s.play(); // from the top again
  EXPECT_EQ(s.time(), 0.0);
  EXPECT_GT(sc.framesUntilSilent(s), 59);

  s.play();
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  s.play();
  s.object().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  s.play(); // an inactive source cannot start
  EXPECT_FALSE(s.isPlaying());

  s.clip = nullptr;
  s.object().setActive(true);
  s.play();
  EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, PlayOnAwakePlaysWhenMadeAndTheRemovedSourceIsForgotten) {
  Scene sc;
  auto clip = silentClip(0.2);
  sc.world.templates().add("shotSound", [clip](World& w) -> SceneObject& {
    auto& o = w.createObject("shotSound");
    auto& s = o.addComponent<AudioSource>();
    s.clip = clip;
    s.playOnAwake = true;
    return o;
  });
  SceneObject* o = sc.world.instantiate("shotSound", Vec3(0, 0, 0));
  ASSERT_NE(o, nullptr);
  Ref<AudioSource> s = o->getComponent<AudioSource>();
  EXPECT_TRUE(s->isPlaying());
  sc.world.remove(*o, 0.1f);
  for (int f = 0; f < 30; ++f) sc.world.step(kFrame);
  EXPECT_FALSE(s);
}

TEST(AudioSystem, SceneLoadRestoresMasterPitchButKeepsTheVolumes) {
  Scene sc;
  sc.world.scenes().add("A", [](World&) {});
  sc.world.scenes().add("B", [](World&) {});
  sc.world.loadSceneNow("A");
  auto& mixer = sc.audio.mixer();
  mixer.setFloat("MasterPitch", 0.3f); // a slow-motion stop cut short by leaving the scene
  mixer.setFloat("MusicVolume", -80);
  mixer.setFloat("SoundVolume", -7);
  sc.world.loadSceneNow("B");
  float v = 0;
  mixer.getFloat("MasterPitch", v);
  EXPECT_EQ(v, 1.0f);
  mixer.getFloat("MusicVolume", v);
  EXPECT_EQ(v, -80.0f);
  mixer.getFloat("SoundVolume", v);
  EXPECT_EQ(v, -7.0f);
}

// With an output attached the same sources are heard, at the mixer's levels.
struct Heard : Scene {
  OfflineAudioOutput* out = nullptr;
  Heard() {
    auto o = std::make_unique<OfflineAudioOutput>();
    out = o.get();
    audio.setOutput(std::move(o));
  }
};

TEST(AudioOutputPath, SourcesReachTheOutputAtTheMixersLevels) {
  Heard h;
  auto& music = h.add(constantClip(0.2f, 44100, 44100, "song"), true);
  music.output = AudioGroup::Music;
  auto& sfx = h.add(constantClip(0.4f, 44100, 44100, "sfx"), true);
  music.play();
  sfx.play();
  h.world.step(kFrame);
  EXPECT_NEAR(leftOf(h.out->render(512))[300], 0.6f, 1e-6);

  h.audio.mixer().setFloat("SoundVolume", -80); // sound off
  h.audio.mixer().setFloat("MusicVolume", -6.0206f);
  h.world.step(kFrame);
  EXPECT_NEAR(leftOf(h.out->render(512))[300], 0.1f, 1e-5);

  music.volume = 0.5f; // a change while playing reaches the voice
  h.world.step(kFrame);
  EXPECT_NEAR(leftOf(h.out->render(512))[300], 0.05f, 1e-5);

  music.stop();
  h.world.step(kFrame);
  EXPECT_EQ(peak(h.out->render(512), 2 * 300), 0.0f);
}

// The headless clock and the mixed sound agree on when a clip ends, whatever the pitch and
// "MasterPitch" and clip rate: frame by frame, isPlaying is true exactly while it is heard.
TEST(AudioOutputPath, ClockAndSoundEndTogether) {
  struct Case {
    float pitch, masterPitch;
    int clipRate;
  };
  for (const Case& c : {Case{1, 1, 44100}, Case{2, 0.25f, 22050}, Case{0.5f, 3, 48000}, Case{3, 0.1f, 44100}}) {
    Heard h;
    auto& s = h.add(constantClip(0.3f, static_cast<size_t>(c.clipRate / 2), c.clipRate)); // half a second
    s.pitch = c.pitch;
    h.audio.mixer().setFloat("MasterPitch", c.masterPitch);
    s.play();
    int disagreements = 0, heardFrames = 0;
    for (int f = 0; f < 400; ++f) {
      h.world.step(kFrame);
      const bool heard = peak(h.out->render(735)) > 0; // 735 output frames = one game frame
      heardFrames += heard;
      disagreements += heard != s.isPlaying();
    }
    EXPECT_LE(disagreements, 1) << "pitch " << c.pitch << " MasterPitch " << c.masterPitch; // the last frame may split
    EXPECT_NEAR(heardFrames * kFrame, 0.5 / (c.pitch * c.masterPitch), kFrame * 1.5);
  }
}

TEST(AudioOutputPath, OneShotsOverlapAndStopWithTheirSource) {
  Heard h;
  auto& s = h.add(nullptr);
  auto shot = constantClip(0.1f, 44100, 44100, "shot");
  for (int i = 0; i < 3; ++i) s.playOneShot(shot, 1);
  EXPECT_FALSE(s.isPlaying());
  h.world.step(kFrame);
  EXPECT_NEAR(leftOf(h.out->render(64))[10], 0.3f, 1e-6);
  EXPECT_EQ(h.out->renderer().voicesOf(1), 3);
  h.world.remove(s.object()); // a removed source falls silent
  h.world.step(kFrame);
  EXPECT_EQ(peak(h.out->render(512), 2 * 300), 0.0f);
}

TEST(AudioOutputPath, OutputOpenedLaterPicksUpWhatAlreadyPlays) {
  Scene sc;
  auto& music = sc.add(rampClip(44100, 44100), true);
  music.play();
  for (int f = 0; f < 31; ++f) sc.world.step(kFrame);
  auto o = std::make_unique<OfflineAudioOutput>();
  OfflineAudioOutput* out = o.get();
  sc.audio.setOutput(std::move(o));
  // Half a second in: the ramp reads about 0.5 where the clock says the music is.
  EXPECT_NEAR(leftOf(out->render(4))[0], 0.5f, 0.01f);
}

} // namespace
} // namespace dr::test
