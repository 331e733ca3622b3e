// A widget keeps its posed parts through frames that change nothing it poses from; whatever game
// code does between frames, the parts it shows are those a fresh pose would give.
#include "WidgetFixture.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace dr::test {
namespace {

bool sameBits(const WidgetPartState& a, const WidgetPartState& b) {
  return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
         std::memcmp(&a.scale, &b.scale, sizeof a.scale) == 0 &&
         std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0 &&
         std::memcmp(&a.color, &b.color, sizeof a.color) == 0 && a.attachment == b.attachment &&
         std::memcmp(&a.fill, &b.fill, sizeof a.fill) == 0;
}

// The parts after a frame against the same widget posed again from scratch.
void expectFreshPose(WidgetScene& s) {
  const std::vector<WidgetPartState> kept = s.widget.parts();
  s.widget.evaluate();
  const std::vector<WidgetPartState>& fresh = s.widget.parts();
  ASSERT_EQ(kept.size(), fresh.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(sameBits(kept[i], fresh[i])) << "part " << i;
}

TEST(PoseKeep, EveryChangeBetweenFramesShows) {
  WidgetScene s;
  TrackEntryPtr bar, over;
  // clang-format off
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"freeze a gauge", [&] { bar = s.state().setAnimation(0, "red", false); bar->timeScale = 0; bar->trackTime = 1; }},
      {"nothing",        [] {}},
      {"jump the gauge", [&] { bar->trackTime = 2.5f; }},
      {"the same time",  [&] { bar->trackTime = 2.5f; }},
      {"fade in over",   [&] { over = s.state().setAnimation(1, "over", false); over->mixDuration = 0.1f; over->timeScale = 0; }},
      {"fade out again", [&] { s.state().setEmptyAnimation(1, 0.05f); }},
      {"loop a move",    [&] { s.state().setAnimation(2, "show", true); }},
      {"clear a track",  [&] { s.state().clearTrack(2); }},
      {"recolour",       [&] { s.widget.setPartColor("bar", {0, 1, 0}); }},
      {"new data",       [&] { s.state().setData(testWidgetData(0.2f)); }},
      {"gauge on it",    [&] { bar = s.state().setAnimation(0, "red", false); bar->timeScale = 0; bar->trackTime = 0.7f; }},
      {"no data",        [&] { s.state().setData(nullptr); }},
  };
  // clang-format on
  for (const auto& [what, change] : steps) {
    SCOPED_TRACE(what);
    change();
    for (int frame = 0; frame < 4; ++frame) {
      s.frames(1);
      expectFreshPose(s);
    }
  }
}

} // namespace
} // namespace dr::test
