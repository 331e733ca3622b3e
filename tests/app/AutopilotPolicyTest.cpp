// The autopilot's other policies: "still" keeps the pointer on the character while the day is
// fought, and the random walk is the same walk for the same seed and another for another seed.
#include "app/Autopilot.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/InputFeed.hpp"
#include "player/Player.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kFrames = 600; // ten seconds of day 1

// The goals a pilot with `settings` steers to over the first frames of Level1.
std::vector<dr::Vec3> goals(const app::Autopilot::Settings& settings, std::vector<dr::Vec3>* at = nullptr) {
  test::App app;
  app.boot();
  app.world.input().setScreenSize(1280, 720);
  app.world.scenes().load("Level1");
  app.frames(1);
  dr::InputFeed feed;
  feed.screen = dr::ScreenSpace::square({1280, 720});
  app::Autopilot pilot(settings);
  std::vector<dr::Vec3> out;
  for (int i = 0; i < kFrames && GM::instance->player->alive; ++i) {
    pilot.drive(app.world, feed);
    if (pilot.lastGoal()) out.push_back(*pilot.lastGoal());
    if (at) at->push_back(app.world.findWithTag("Player")->transform().position());
    app.world.step(1.0f / 60.0f);
  }
  return out;
}

TEST(AutopilotPolicy, StillStandsWhereTheCharacterIs) {
  std::vector<dr::Vec3> at;
  const std::vector<dr::Vec3> g = goals({app::Autopilot::Moves::Still, app::Autopilot::Cards::Prefer, 1}, &at);
  ASSERT_FALSE(g.empty());
  for (size_t i = 0; i < g.size(); ++i) {
    EXPECT_NEAR(g[i].x, at[i].x, 1e-4f) << "frame " << i;
    EXPECT_NEAR(g[i].z, at[i].z, 1e-4f) << "frame " << i;
  }
}

TEST(AutopilotPolicy, RandomWalkFollowsItsSeed) {
  const app::Autopilot::Settings a{app::Autopilot::Moves::Random, app::Autopilot::Cards::Random, 11};
  app::Autopilot::Settings b = a;
  b.seed = 12;
  const std::vector<dr::Vec3> first = goals(a), again = goals(a), other = goals(b);
  ASSERT_GT(first.size(), 120u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

} // namespace
