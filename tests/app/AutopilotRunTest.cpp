// Every map with every gun, played by the autopilot through the pointer alone: the character wins
// day 1 or dies, and either way the run ends in the end window with the profile holding the
// coins, gems and experience the run earned.
#include "app/Autopilot.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/InputFeed.hpp"
#include "player/Player.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/EndWnd.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kMaxFrames = 120 * 60; // two minutes of day 1 at most

struct MapGun {
  int map, gun;
};

class AutopilotRun : public ::testing::TestWithParam<MapGun> {};

TEST_P(AutopilotRun, WinsDayOneOrDiesAndTheProfileKeepsWhatTheRunEarned) {
  const MapGun c = GetParam();
  test::App app;
  Main& P = app.boot();
  P.curGun = c.gun;
  const int32_t coins = P.coins, gems = P.gems;
  const float xp = P.curXP;
  const int32_t level = P.curLV;
  app.world.input().setScreenSize(1280, 720);
  app.world.scenes().load("Level" + std::to_string(c.map));
  app.frames(1);
  GM* gm = GM::instance.get();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->player.get(), nullptr);

  dr::InputFeed feed;
  feed.screen = dr::ScreenSpace::square({1280, 720});
  app::Autopilot pilot;
  int frame = 0;
  bool wonDayOne = false;
  for (; frame < kMaxFrames && gm->player->alive; ++frame) {
    pilot.drive(app.world, feed);
    app.world.step(1.0f / 60.0f);
    if (gm->spawner->curDay >= 2) {
      wonDayOne = true;
      break;
    }
  }
  EXPECT_TRUE(wonDayOne || !gm->player->alive) << "after " << frame << " frames neither won nor dead";
  RecordProperty("frames", frame);
  RecordProperty("wonDayOne", wonDayOne ? 1 : 0);
  EXPECT_GT(gm->kills, 0) << "the autopilot fought";

  // A won run is given up from here, so that both roads end in the end window.
  if (gm->player->alive) gm->EndGame();
  for (int i = 0; i < 10 * 60 && !gm->endWnd->object().activeInHierarchy(); ++i) app.world.step(1.0f / 60.0f);
  ASSERT_TRUE(gm->endWnd->object().activeInHierarchy());
  for (int i = 0; i < 20 * 60 && gm->endWnd->transferring(); ++i) app.world.step(1.0f / 60.0f);
  ASSERT_FALSE(gm->endWnd->transferring()) << "the experience is paid in";

  EXPECT_EQ(P.coins, coins + gm->curCoins);
  EXPECT_EQ(P.gems, gems + gm->curGems);
  EXPECT_GT(gm->curCoins, 0) << "kills drop coins and the autopilot picks them up";
  ASSERT_LT(xp + gm->tempXP, P.maxXP) << "day 1 earns less than a level, so the experience is plain to check";
  EXPECT_EQ(P.curLV, level);
  EXPECT_FLOAT_EQ(P.curXP, xp + gm->tempXP);
}

std::vector<MapGun> everyMapAndGun() {
  std::vector<MapGun> out;
  for (int map = 1; map <= 3; ++map)
    for (int gun = 1; gun <= 6; ++gun) out.push_back({map, gun});
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryMapAndGun, AutopilotRun, ::testing::ValuesIn(everyMapAndGun()),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.map) + "Gun" + std::to_string(info.param.gun);
                         });

} // namespace
