// The frame-rate readout: the smoothed real frame time settles on a steady rate whatever the
// game's time scale, and the label is white, in the upper-left corner, 2 % of the screen high.
#include "ui/FPSDisplay.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FPSDisplay, SettlesOnASteadyFrameRateInRealTime) {
  struct Case {
    float frame;     // seconds
    float timeScale; // the game's, which the readout ignores
    int reads;
  };
  // The scales 0 and 0.1 would stop or slow a readout that used game time; the expected rate
  // follows from the frame length alone, 1 / (1/30) = 30.
  const std::vector<Case> cases = {{1.0f / 60, 1, 60}, {1.0f / 60, 0, 60}, {1.0f / 30, 0.1f, 30}, {1.0f / 144, 1, 144}};
  for (const Case& c : cases) {
    dr::World world(1);
    auto& fps = world.createObject("FPS").addComponent<FPSDisplay>();
    world.time().timeScale = c.timeScale;
    world.step(c.frame);
    // After one step the smoothed time is still close to zero, so the rate reads far too high:
    // above 300 for a 60 Hz case.
    EXPECT_GT(fps.FramesPerSecond(), 5 * c.reads) << "the first frames start from nothing";
    // 300 frames are 10 s at 30 Hz but about 2 s at 144 Hz, and the average must have settled in
    // both.
    for (int f = 0; f < 300; ++f) world.step(c.frame);
    EXPECT_EQ(fps.FramesPerSecond(), c.reads) << c.frame << " s frames at time scale " << c.timeScale;
    EXPECT_EQ(fps.Text(), std::to_string(c.reads));
  }
}

TEST(FPSDisplay, F3ShowsTheLabelInTheUpperLeftCorner) {
  dr::World world(1);
  world.input().setScreenSize(1280, 720);
  auto& fps = world.createObject("FPS").addComponent<FPSDisplay>();
  // Asks for the labels of the current frame, so each call must follow the step it is meant to
  // check.
  auto labels = [&] { return world.systemOrAdd<dr::UiSystem>().labels(world.time().frameCount); };
  // Also gives the average time to settle, which the text "60" below depends on.
  for (int f = 0; f < 100; ++f) world.step(1.0f / 60);
  EXPECT_TRUE(labels().empty()) << "hidden until asked for";
  world.input().keyPress("F3");
  world.step(1.0f / 60);
  world.input().keyRelease("F3");
  ASSERT_TRUE(fps.visible);
  ASSERT_EQ(labels().size(), 1u);
  const dr::GuiLabel l = labels()[0];
  EXPECT_EQ(l.text, "60");
  EXPECT_EQ(l.rect, (dr::Rect{0, 0, 1280, 14})) << "720 x 2 / 100 = 14 in whole pixels";
  EXPECT_FLOAT_EQ(l.style.fontSize, 14);
  EXPECT_EQ(l.style.alignment, dr::TextAnchor::UpperLeft);
  EXPECT_EQ(l.style.color, (dr::Color{1, 1, 1, 1}));
  // A frame with F3 up makes the next press a new one.
  world.step(1.0f / 60);
  world.input().keyPress("F3");
  world.step(1.0f / 60);
  EXPECT_FALSE(fps.visible);
  EXPECT_TRUE(labels().empty());
}

} // namespace
