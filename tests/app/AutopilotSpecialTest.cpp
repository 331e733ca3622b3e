// The autopilot's use of the special: once the bar is full and an enemy is on the field it
// triggers it as a player would, by the right button on the desktop and by a tap on the special
// button in phone mode; skin 2's bar, which can never fire, is left alone.
#include "app/Autopilot.hpp"
#include "platform/input/InputFeed.hpp"
#include "player/Player.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PilotCase {
  const char* name;
  bool mobile;
  int skin;
  bool fires;
};

class AutopilotSpecial : public ::testing::TestWithParam<PilotCase> {};

TEST_P(AutopilotSpecial, TriggersAFullBarThroughTheInput) {
  const PilotCase& c = GetParam();
  test::App app;
  Main& P = app.boot();
  P.isMobile = c.mobile;
  P.curSkin = c.skin;
  app.world.input().setScreenSize(1280, 720);
  app.world.scenes().load("Level1");
  app.frames(2);
  GM* gm = GM::instance.get();
  ASSERT_NE(gm, nullptr);
  Player& player = *gm->player;
  dr::InputFeed feed;
  feed.screen = dr::ScreenSpace::square({1280, 720});
  feed.mouseIsTouch = c.mobile;
  app::Autopilot pilot;

  for (int i = 0; i < 60 * 20 && gm->enemies.empty(); ++i) app.frames(1);
  ASSERT_FALSE(gm->enemies.empty());
  pilot.drive(app.world, feed);
  app.frames(1);
  EXPECT_FALSE(player.special) << "nothing to fire before the bar is full";

  for (int i = 0; i < 16; ++i) player.RegenSpecial();
  app.frames(1); // the frame of the kill that filled the bar
  // In phone mode the steering thumb comes off the screen first, and the tap follows a frame later.
  for (int i = 0; i < (c.mobile ? 2 : 1) && !player.special; ++i) {
    pilot.drive(app.world, feed);
    app.frames(1);
  }
  EXPECT_EQ(player.special, c.fires);
  EXPECT_EQ(gm->specialsUsed, c.fires ? 1 : 0);
  EXPECT_FALSE(player.steering()) << "the tap does not steer";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, AutopilotSpecial, ::testing::Values(
    PilotCase{"DesktopRightButton", false, 1, true},
    PilotCase{"PhoneButton",        true,  1, true},
    PilotCase{"SkinTwoLeavesIt",    false, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
