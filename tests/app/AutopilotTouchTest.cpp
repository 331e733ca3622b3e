// Phone mode's autopilot steers as a thumb on the joystick does: the finger comes down in the left
// half and pushes toward the goal, so the character walks, fights and is never left standing
// with a pointer that only hovers.
#include "app/Autopilot.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/InputFeed.hpp"
#include "player/Player.hpp"
#include "profile/ProfileFixture.hpp"
#include "run/GM.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

TEST(AutopilotTouch, ThumbOnTheJoystickWalksTheCharacterIntoTheFight) {
  test::App app;
  Main& P = app.boot();
  P.isMobile = true;
  app.world.input().setScreenSize(1280, 720);
  app.world.scenes().load("Level1");
  app.frames(1);
  GM* gm = GM::instance.get();
  ASSERT_NE(gm, nullptr);
  Player& player = *gm->player;
  dr::InputFeed feed;
  feed.screen = dr::ScreenSpace::square({1280, 720});
  feed.mouseIsTouch = true;
  app::Autopilot pilot;

  const dr::Vec3 start = player.transform().position();
  float farthest = 0;
  int steered = 0;
  for (int frame = 0; frame < 40 * 60 && player.alive; ++frame) {
    pilot.drive(app.world, feed);
    app.world.step(1.0f / 60.0f);
    if (player.steering()) {
      ++steered;
      EXPECT_LT(player.steerStart().x, 640) << "the thumb stays in the joystick's half";
    }
    farthest = std::max(farthest, glm::length(player.transform().position() - start));
  }
  EXPECT_GT(steered, 60) << "the thumb held the joystick";
  EXPECT_GT(farthest, 3) << "and the character walked";
  EXPECT_GT(gm->kills, 0) << "into the fight";
}

} // namespace
