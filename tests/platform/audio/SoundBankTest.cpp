// The synthesised sound bank: every sound there, audible, within full scale, the same on every
// run, and the loops seamless.
#include "platform/audio/SoundBank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace dr::test {
namespace {

TEST(SoundBank, EverySoundIsAudibleAndNeverClips) {
  for (const auto& name : SoundBank::names()) {
    AudioClipPtr c = SoundBank::get(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(c->name(), name);
    EXPECT_GT(c->length(), 0.05) << name;
    EXPECT_LT(c->length(), 30.0) << name;
    double sum = 0;
    float peak = 0;
    for (float x : c->samples()) {
      ASSERT_TRUE(std::isfinite(x)) << name;
      sum += static_cast<double>(x) * x;
      peak = std::max(peak, std::fabs(x));
    }
    const double rms = std::sqrt(sum / static_cast<double>(c->samples().size()));
    EXPECT_LE(peak, 0.96f) << name << " leaves no headroom";
    EXPECT_GT(peak, 0.25f) << name << " is too quiet";
    EXPECT_GT(rms, 0.03) << name << " is nearly silent";
  }
}

TEST(SoundBank, UnknownNameGivesNoClip) { EXPECT_EQ(SoundBank::get("shot_bazooka"), nullptr); }

TEST(SoundBank, SynthesisIsDeterministic) {
  const auto again = SoundBank::synthesiseAll();
  ASSERT_EQ(again.size(), SoundBank::names().size());
  for (const auto& c : again) {
    AudioClipPtr first = SoundBank::get(c->name());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->samples(), c->samples()) << c->name();
  }
}

// The jump from the last frame back to the first is no bigger than the jumps inside the clip:
// for the steady flame, than nearly all of them; for the music, whose loop starts on a kick
// like every bar, than the sharpest one.
TEST(SoundBank, LoopsMeetThemselvesAtTheSeam) {
  struct Case {
    const char* name;
    double quantile;
  };
  for (auto [name, quantile] : {Case{"flame_loop", 0.999}, Case{"music_menu", 1.0}, Case{"music_gameplay", 1.0}}) {
    AudioClipPtr c = SoundBank::get(name);
    ASSERT_NE(c, nullptr);
    const auto& s = c->samples();
    const size_t ch = static_cast<size_t>(c->channels()), frames = c->frames();
    for (size_t k = 0; k < ch; ++k) {
      std::vector<float> steps;
      for (size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(s[i * ch + k] - s[(i - 1) * ch + k]));
      std::sort(steps.begin(), steps.end());
      const float seam = std::fabs(s[k] - s[(frames - 1) * ch + k]);
      EXPECT_LE(seam, steps[static_cast<size_t>(static_cast<double>(steps.size() - 1) * quantile)])
          << name << " channel " << k;
    }
  }
}

} // namespace
} // namespace dr::test
