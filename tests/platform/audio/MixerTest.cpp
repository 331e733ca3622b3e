// The mixer's exposed parameters and the decibel scale.
#include "platform/audio/AudioMixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dr::test {
namespace {

// Gain is 10 to the power dB/20, so -20 dB gives 0.1 and -60 dB gives 0.001. The bottom of the
// scale is cut to true silence: -80 dB yields 0, not 0.0001.
TEST(DbToGain, MapsDecibelsToAmplitude) {
  struct Case {
    float db, gain;
  };
  const Case cases[] = {{0, 1},        {-6.0206f, 0.5f}, {-20, 0.1f}, {6.0206f, 2},
                        {-60, 0.001f}, {-80, 0},         {-200, 0},   {40, 10}}; // clamped at +20 dB
  // The tolerance scales with the gain. Where 0 is expected only 1e-7 remains, so a leftover
  // 0.0001 at -80 dB would fail.
  for (auto c : cases) EXPECT_NEAR(dbToGain(c.db), c.gain, c.gain * 1e-4f + 1e-7f) << c.db << " dB";
  EXPECT_EQ(dbToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AudioMixer, ExposedParametersReadBackAndFeedTheirGroups) {
  AudioMixer m;
  float v = -1;
  ASSERT_TRUE(m.getFloat("MasterPitch", v));
  EXPECT_EQ(v, 1.0f);
  EXPECT_TRUE(m.setFloat("MusicVolume", -7));
  EXPECT_TRUE(m.setFloat("SoundVolume", -80));
  EXPECT_TRUE(m.setFloat("MasterPitch", 0.25f));
  ASSERT_TRUE(m.getFloat("MusicVolume", v));
  EXPECT_EQ(v, -7.0f);
  EXPECT_NEAR(m.groupGain(AudioGroup::Music), std::pow(10.0f, -7.0f / 20), 1e-6);
  EXPECT_EQ(m.groupGain(AudioGroup::Sound), 0.0f);
  // Neither volume leaks into the master group, which stays at unity gain.
  EXPECT_EQ(m.groupGain(AudioGroup::Master), 1.0f);
  EXPECT_EQ(m.masterPitch(), 0.25f);
}

TEST(AudioMixer, RejectsUnknownNamesAndNonNumbersAndClampsRanges) {
  AudioMixer m;
  // The revision must stay put through every rejected call and move once a value is accepted.
  const uint64_t before = m.revision();
  // 42 is a marker: a failed getFloat has to leave the caller's variable untouched.
  float v = 42;
  EXPECT_FALSE(m.setFloat("musicvolume", 0)); // names are exact
  EXPECT_FALSE(m.getFloat("Volume", v));
  EXPECT_EQ(v, 42.0f);
  EXPECT_FALSE(m.setFloat("MasterPitch", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_FALSE(m.setFloat("SoundVolume", std::numeric_limits<float>::infinity()));
  EXPECT_EQ(m.revision(), before);

  m.setFloat("MasterPitch", 0);
  EXPECT_EQ(m.masterPitch(), AudioMixer::minPitch); // never a frozen or reversed mix
  m.setFloat("MusicVolume", -1000);
  // What reads back is the clamped value, not the -1000 that was asked for.
  m.getFloat("MusicVolume", v);
  EXPECT_EQ(v, AudioMixer::minDb);
  EXPECT_GT(m.revision(), before);
}

TEST(AudioMixer, GroupNamesRoundTrip) {
  for (auto g : {AudioGroup::Master, AudioGroup::Music, AudioGroup::Sound})
    EXPECT_EQ(findAudioGroup(audioGroupName(g)), g);
  EXPECT_FALSE(findAudioGroup("SFX").has_value());
}

} // namespace
} // namespace dr::test
