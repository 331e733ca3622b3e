// Frame picks: a frozen animation at a fixed track time shows one atlas picture or one gauge
// fill, with the track times exactly as game code computes them in single precision.
#include "WidgetFixture.hpp"

#include <gtest/gtest.h>

namespace dr::test {
namespace {

struct Pick {
  const char* animation;
  float trackTime;
  int frame; // expected attachment frame, or -1 to check the fill instead
  float fill;
};

void showFrozen(WidgetScene& s, const Pick& p) {
  auto e = s.state().setAnimation(0, p.animation, false);
  ASSERT_TRUE(e);
  e->timeScale = 0;
  e->trackTime = p.trackTime;
  s.frames(3); // stays put while frames pass
}

TEST(FramePick, PicturesOfItems) {
  WidgetScene s;
  for (int k = 1; k <= 30; ++k) {
    SCOPED_TRACE(k);
    const int type = k;
    showFrozen(s, {"Icon", (static_cast<float>(type) - 0.4f) / 30, k - 1, 0});
    EXPECT_EQ(s.part("icon").attachment, k - 1);
  }
}

TEST(FramePick, StatesAndSpecialTimes) {
  const Pick picks[] = {
      {"state", 0, 0, 0},            // off
      {"state", 1.6f / 30, 1, 0},    // on
      {"state", 0.053333335f, 1, 0}, // on, as written in the menu
      {"state", 2.6f / 30, 2, 0},    // owned
      {"state", 0.086666666f, 2, 0}, // owned, as written
      {"state", 5, 2, 0},            // past the end: the last frame
      {"Icon", 0.15333334f, 4, 0},   // the fallback card shows frame 4
      {"Icon", (25 - 0.4f) / 30, 24, 0},
  };
  WidgetScene s;
  for (const Pick& p : picks) {
    SCOPED_TRACE(testing::Message() << p.animation << " at " << p.trackTime);
    showFrozen(s, p);
    EXPECT_EQ(s.part("icon").attachment, p.frame);
  }
}

TEST(FramePick, GaugeFractions) {
  const float remaining = 30, wave = 40; // a day bar: 30 of 40 enemies left reads 25 %
  const float percent = 100 - remaining / wave * 100;
  const Pick picks[] = {
      {"red", 0, -1, 0},
      {"red", 0.25f * 100 / 30, -1, 0.25f},
      {"red", 0.5f * 100 / 30, -1, 0.5f},
      {"red", percent / 30, -1, 0.25f},
      {"red", 0.999f * 100 / 30, -1, 0.999f},
      {"red", 3.3333333f, -1, 1},
      {"red", 50.0f / 30, -1, 0.5f},
  };
  WidgetScene s;
  for (const Pick& p : picks) {
    SCOPED_TRACE(testing::Message() << p.animation << " at " << p.trackTime);
    showFrozen(s, p);
    EXPECT_NEAR(s.part("bar").fill, p.fill, 1e-5f);
  }
}

TEST(FramePick, GaugeFollowsATrackTimeEasedEveryFrame) {
  // A bar that slides to its target: game code eases the frozen entry's track time each frame.
  WidgetScene s;
  auto bar = s.state().setAnimation(0, "red", false);
  bar->timeScale = 0;
  bar->trackTime = 3.3333333f;
  const float target = 0.4f * 100 / 30;
  float last = 2;
  for (int i = 0; i < 120; ++i) {
    bar->trackTime = lerp(bar->trackTime, target, 10 * (1 / 60.0f));
    s.frames(1);
    EXPECT_LE(s.part("bar").fill, last);
    last = s.part("bar").fill;
  }
  EXPECT_NEAR(last, 0.4f, 1e-3f);
  EXPECT_TRUE(bar == s.state().getCurrent(0));
}

} // namespace
} // namespace dr::test
