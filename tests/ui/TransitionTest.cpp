// The scene wipe: the reveal that ends once its step falls below -0.2, the cover that loads its
// scene once the step passes 1, the delay in game time, and the requests it refuses.
#include "ui/Transition.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/Material.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "support/TestSupport.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Two scenes, each with a camera, a HUD canvas and the wipe.
void buildScene(dr::World& w) {
  dr::SceneObject& cam = w.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.addComponent<dr::Camera>();
  dr::SceneObject& hud = w.createObject("HUD");
  dr::SceneObject& wipeObj = w.createObject("Transition");
  wipeObj.addComponent<dr::MeshRenderer>("quad",
                                         std::make_shared<dr::Material>(dr::Color{0, 0, 0, 1}, dr::ShaderKind::Wipe));
  // The wipe gets the HUD object it must switch off when a cover begins.
  wipeObj.addComponent<Transition>().curCanvas = &hud;
}

// Both scenes are built alike, so after a load only the active scene's name and the load count
// tell them apart. Tests fetch the wipe anew through wipe() because each load replaces it.
class Wipe : public ::testing::Test {
protected:
  dr::World world{1};
  void SetUp() override {
    // Set before the scene loads, since the wipe's width follows the camera's aspect.
    world.input().setScreenSize(1600, 900);
    world.scenes().add("Here", buildScene);
    world.scenes().add("There", buildScene);
    ASSERT_TRUE(world.loadSceneNow("Here"));
  }
  // The current scene's wipe, switched on or off.
  Transition& wipe() {
    // Objects due for removal are skipped, so an old scene's wipe is not mistaken for the new one.
    // Inactive ones still count, because a finished reveal switches its object off.
    for (auto& o : world.objects())
      if (auto* t = o->getComponent<Transition>(); t && !o->pendingRemoval()) return *t;
    // A reference cannot be null, so a missing wipe throws, and GoogleTest reports that as a
    // failure.
    throw std::logic_error("no wipe in the scene");
  }
  // The fallback of -99 lies far outside the wipe's range, so a material without the value cannot
  // pass for a real step.
  float drawnStep() { return wipe().object().getComponent<dr::MeshRenderer>()->drawMaterial()->getFloat("_Step", -99); }
  // Steps until the reveal is over.
  void reveal() {
    for (int f = 0; f < 600 && wipe().revealing(); ++f) world.step(kFrame);
    ASSERT_FALSE(wipe().revealing());
  }
};

TEST_F(Wipe, TheRevealStartsAtThreeQuartersAndEndsBelowMinusOneFifth) {
  world.step(kFrame);
  EXPECT_TRUE(wipe().revealing());
  // The step eases towards -0.5 by a sixtieth of the gap: 0.75 - 1.25 / 60 = 0.729.
  EXPECT_NEAR(wipe().step(), 0.75f + (-0.5f - 0.75f) * kFrame, 1e-6f) << "one frame's ease from 0.75";
  EXPECT_FLOAT_EQ(wipe().transform().localScale.x, 1600.0f / 900.0f) << "widened by the camera's aspect";
  float last = wipe().step();
  int frames = 1;
  while (wipe().revealing() && frames < 600) {
    ASSERT_GE(last, Transition::kRevealEnd) << "the reveal runs on while the step is at -0.2 or above";
    world.step(kFrame);
    ++frames;
    EXPECT_LT(wipe().step(), last) << "always uncovering";
    last = wipe().step();
  }
  EXPECT_LT(last, Transition::kRevealEnd);
  EXPECT_FLOAT_EQ(drawnStep(), last);
  EXPECT_FALSE(wipe().object().activeSelf()) << "the finished reveal switches itself off";
  // The gap of 1.25 must shrink below 0.3, and ln(0.24) / ln(59/60) is 84.9, so the 85th frame
  // ends it. The count starts at 1 for the frame stepped above.
  EXPECT_NEAR(frames, 85, 1) << "1.25 x (59/60)^n - 0.5 falls below -0.2 at n = 85";
  EXPECT_EQ(world.scenes().activeScene(), "Here");
}

TEST_F(Wipe, TheCoverHidesTheHudAndLoadsItsSceneOnceTheStepPassesOne) {
  reveal();
  // A Ref turns false once its object is destroyed, so it can still be tested after the load, when
  // a plain pointer would dangle.
  dr::Ref<dr::SceneObject> hud(world.find("HUD"));
  ASSERT_TRUE(wipe().Hide("There", 0));
  world.step(kFrame);
  EXPECT_TRUE(wipe().covering());
  EXPECT_TRUE(wipe().object().activeSelf()) << "the cover switches the wipe back on";
  EXPECT_FALSE(hud->activeSelf());
  const int loads = world.scenes().loadCount();
  float last = 0;
  for (int f = 0; f < 600 && world.scenes().loadCount() == loads; ++f) {
    // Read before stepping, so when the load ends the loop this holds the old wipe's last step;
    // afterwards wipe() would find the new scene's.
    last = wipe().step();
    world.step(kFrame);
  }
  ASSERT_EQ(world.scenes().loadCount(), loads + 1);
  EXPECT_LE(last, Transition::kCoverEnd) << "not loaded a frame early";
  EXPECT_EQ(world.scenes().activeScene(), "There");
  EXPECT_FALSE(hud) << "the old scene is gone";
  world.step(kFrame);
  EXPECT_TRUE(wipe().revealing()) << "the new scene's own wipe reveals it";
}

// Slowed time: the cover waits 0.1 s of game time, which is 0.2 s of real time at half speed.
TEST_F(Wipe, ADelayedCoverStartsAfterItsDelayInGameTime) {
  reveal();
  world.time().timeScale = 0.5f;
  const double asked = world.time().time;
  ASSERT_TRUE(wipe().Hide("There", 0.1f));
  int frames = 0;
  while (!wipe().covering() && frames < 600) {
    world.step(1.0f / 64);
    ++frames;
    // Checked on every waiting frame, so a cover that starts early is caught as well as one that
    // starts late.
    if (!wipe().covering()) {
      EXPECT_LT(world.time().time - asked, 0.1) << "frame " << frames;
    }
  }
  EXPECT_GE(world.time().time - asked, 0.1);
  // 12 frames make 0.09375 s and 13 make 0.1016 s. Steps of 1/64 and the scale of 0.5 are exact in
  // binary, so the count needs no tolerance.
  EXPECT_EQ(frames, 13) << "0.1 s at 1/128 s of game time per frame";
}

TEST_F(Wipe, RefusesAnUnknownSceneAndASecondDestination) {
  reveal();
  {
    test::LogCatcher log;
    EXPECT_FALSE(wipe().Hide("Nowhere", 0.1f));
    // Two seconds, far beyond the 0.1 s delay, so a refused request that was still queued would
    // show itself. The name must be logged once, not once a frame.
    for (int f = 0; f < 120; ++f) world.step(kFrame);
    EXPECT_EQ(log.count("Nowhere"), 1);
    EXPECT_FALSE(wipe().covering());
    EXPECT_TRUE(world.find("HUD")->activeSelf());
    EXPECT_EQ(world.scenes().activeScene(), "Here");
  }
  // Two presses of a button: the first destination stands and the scene loads once.
  const int loads = world.scenes().loadCount();
  EXPECT_TRUE(wipe().Hide("There", 0.1f));
  // Refused while the first request still waits, even though its zero delay would let it start
  // sooner.
  EXPECT_FALSE(wipe().Hide("Here", 0));
  // 20 frames are 0.33 s, enough to pass the 0.1 s delay and be inside the cover, but too few for
  // the load.
  for (int f = 0; f < 20; ++f) world.step(kFrame);
  EXPECT_FALSE(wipe().Hide("Here", 0)) << "nor during the cover";
  for (int f = 0; f < 120; ++f) world.step(kFrame);
  EXPECT_EQ(world.scenes().loadCount(), loads + 1);
  EXPECT_EQ(world.scenes().activeScene(), "There");
}

} // namespace
