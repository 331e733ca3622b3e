// The particle simulation: emission by rate and bursts, life and death, play/stop, and that it
// runs on scaled game time through the world's frame.
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/ParticleSimulation.hpp"

#include <gtest/gtest.h>

namespace dr {
namespace {

// Drives emitters by hand with fixed steps, or through the world's frame, and counts what is left
// alive. Tests that need exact counts first call stop(true), because a new component is already
// playing, then set the fields and start it with emit or play. run() calls simulate directly and
// so bypasses the world's clock, while the later tests use world.step to cover time scale,
// activation, resting and removal. Those also read the size of the ParticleSimulation system,
// which is where emitters are registered.
struct ParticleFixture : ::testing::Test {
  World world;
  ParticleSystem& make() {
    SceneObject& o = world.createObject("Emitter");
    return o.addComponent<ParticleSystem>();
  }
  void run(ParticleSystem& ps, float seconds, float dt = 1.0f / 60) {
    // The small margin absorbs float error in the summed t. Without it, 0.98 s in steps of 0.01
    // could take a 99th step and move a burst test past its boundary.
    for (float t = 0; t < seconds - 1e-4f; t += dt) ps.simulate(dt);
  }
};

TEST_F(ParticleFixture, emitAddsParticlesAtTheEmitterEvenWhenStopped) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.object().transform().localPosition = {1, 2, 3};
  // A zero radius puts every particle exactly on the emitter, which lets the positions be compared
  // without a tolerance.
  ps.shapeRadius = 0;
  ps.emit(7);
  ASSERT_EQ(ps.particleCount(), 7);
  for (const Particle& p : ps.particles()) EXPECT_EQ(p.position, Vec3(1, 2, 3));
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isAlive());
}

// An effect scaled with its object (a flame grown to a gun's reach) flies and grows with the
// largest axis of its world scale; by default the scale changes nothing.
TEST_F(ParticleFixture, scaleWithObjectScalesStartSpeedAndSize) {
  for (bool scaled : {false, true}) {
    SceneObject& parent = world.createObject("Parent");
    parent.transform().localScale = {2, 1, 1};
    SceneObject& o = world.createObject("Emitter", &parent);
    o.transform().localScale = {1, 1.5f, 1};
    ParticleSystem& ps = o.addComponent<ParticleSystem>();
    ps.stop(true);
    ps.scaleWithObject = scaled;
    ps.coneAngle = 0;
    ps.startSpeed = {4, 4};
    ps.startSize = {0.5f, 0.5f};
    ps.emit(1);
    // The world scale is (2, 1.5, 1), so the factor is 2: speed 4 becomes 8 and size 0.5 becomes
    // 1.
    const float k = scaled ? 2 : 1;
    EXPECT_NEAR(glm::length(ps.particles()[0].velocity), 4 * k, 1e-4f) << scaled;
    EXPECT_NEAR(ps.particles()[0].size, 0.5f * k, 1e-5f) << scaled;
  }
}

TEST_F(ParticleFixture, rateEmitsItsCountPerSecondWithoutDriftingOnOddSteps) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.rateOverTime = 30;
  ps.startLifetime = {100, 100};
  ps.play();
  // Each step owes only 30/144, about 0.21 of a particle. The fraction has to be carried between
  // steps: dropping it would emit nothing, rounding it up would emit 288 instead of 60.
  run(ps, 2.0f, 1.0f / 144);
  EXPECT_NEAR(ps.particleCount(), 60, 1);
}

TEST_F(ParticleFixture, particlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.startLifetime = {0.5f, 0.5f};
  ps.emit(10);
  ps.simulate(0.49f);
  EXPECT_EQ(ps.particleCount(), 10);
  ps.simulate(0.02f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleFixture, burstsFireOncePerCycleIncludingAtTimeZero) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.rateOverTime = 0;
  ps.duration = 1;
  ps.looping = true;
  ps.startLifetime = {100, 100};
  ps.bursts = {{0, 5}, {0.5f, 3}};
  ps.play();
  ps.simulate(0.01f);
  EXPECT_EQ(ps.particleCount(), 5);
  // Together with the first step this makes 0.99 s, just short of the next cycle, hence 5 + 3 = 8.
  run(ps, 0.98f, 0.01f); // to t = 0.99: the 0.5 s burst went off once
  EXPECT_EQ(ps.particleCount(), 8);
  run(ps, 1.0f, 0.01f); // the next cycle: both again
  EXPECT_EQ(ps.particleCount(), 16);
  // A single long step across a cycle boundary still fires each burst once.
  ps.clear();
  // The runs above end about 0.01 s before the second cycle does, so one more second passes both
  // bursts of the third: 5 + 3 = 8.
  ps.simulate(1.0f);
  EXPECT_EQ(ps.particleCount(), 8);
}

TEST_F(ParticleFixture, aOneShotSystemStopsEmittingAfterItsDurationAndStopsPlayingWhenEmpty) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.looping = false;
  ps.duration = 0.5f;
  ps.rateOverTime = 20;
  ps.startLifetime = {0.3f, 0.3f};
  ps.play();
  run(ps, 0.5f, 0.05f);
  EXPECT_FALSE(ps.isEmitting());
  const int emitted = ps.particleCount();
  EXPECT_GT(emitted, 0);
  EXPECT_TRUE(ps.isPlaying()); // particles are still flying
  // Slightly longer than the 0.3 s lifetime, so even a particle born in the last emitting step has
  // died.
  run(ps, 0.35f, 0.05f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleFixture, stopKeepsParticlesInFlightUnlessAskedToClear) {
  ParticleSystem& ps = make();
  ps.startLifetime = {5, 5};
  ps.rateOverTime = 100;
  ps.play();
  run(ps, 0.2f);
  const int n = ps.particleCount();
  ASSERT_GT(n, 0);
  ps.stop();
  // The 5 s lifetime outlasts both runs, so a changed count could only come from emission
  // continuing after stop.
  run(ps, 0.2f);
  EXPECT_EQ(ps.particleCount(), n);
  EXPECT_FALSE(ps.isPlaying());
  ps.stop(true);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleFixture, colourSizeAndGravityFollowTheParticlesLife) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.startLifetime = {1, 1};
  ps.startSpeed = {0, 0};
  ps.startSize = {2, 2};
  ps.endSizeFactor = 0;
  ps.startColor = {1, 0, 0, 1};
  ps.endColor = {0, 0, 1, 0};
  ps.gravityModifier = 1;
  ps.emit(1);
  ps.simulate(0.5f);
  // At half of a 1 s life every blend is at its midpoint: size 2 shrinking to 0 gives 1, and red
  // to transparent blue gives 0.5 in each of r, b and a.
  const Particle& p = ps.particles().front();
  EXPECT_NEAR(ps.sizeOf(p), 1.0f, 1e-5f);
  const Color c = ps.colorOf(p);
  EXPECT_NEAR(c.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c.b, 0.5f, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  EXPECT_LT(p.position.y, 0.0f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
}

TEST_F(ParticleFixture, coneEmissionGoesAlongTheForwardWithinItsAngle) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.object().transform().setEulerAngles({0, 90, 0}); // forward is +x
  ps.coneAngle = 20;
  ps.emit(200);
  // The angle is measured from the axis, so coneAngle is half of the full opening; the extra 0.01
  // allows for rounding.
  for (const Particle& p : ps.particles()) EXPECT_LE(angleBetween(p.velocity, Vec3(1, 0, 0)), 20.01f);
}

TEST_F(ParticleFixture, theCapDropsEmissionBeyondMaxParticles) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.maxParticles = 10;
  ps.emit(25);
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleFixture, theWorldAdvancesEmittersOnScaledTimeAndSkipsInactiveOnes) {
  ParticleSystem& ps = make();
  ps.stop(true);
  ps.startLifetime = {1, 1};
  ps.emit(3);
  world.time().timeScale = 0;
  // Two seconds of frames, twice the lifetime, yet at time scale 0 no particle ages.
  for (int i = 0; i < 120; ++i) world.step(1.0f / 60);
  EXPECT_EQ(ps.particleCount(), 3); // frozen with the game
  world.time().timeScale = 1;
  // One frame more than the 1 s lifetime, so rounding in the summed steps cannot leave a particle
  // alive.
  for (int i = 0; i < 61; ++i) world.step(1.0f / 60);
  EXPECT_EQ(ps.particleCount(), 0);

  // Deactivated: left alone; active again: advanced again (it rejoins the simulation).
  ps.emit(2);
  ps.object().setActive(false);
  for (int i = 0; i < 120; ++i) world.step(1.0f / 60);
  EXPECT_EQ(ps.particleCount(), 2);
  // Otherwise reactivation would start the emitter again and new particles would keep the count
  // above zero.
  ps.playOnAwake = false;
  ps.object().setActive(true);
  for (int i = 0; i < 61; ++i) world.step(1.0f / 60);
  EXPECT_EQ(ps.particleCount(), 0);
  // Leaving and rejoining must not register the emitter twice, or it would advance twice per
  // frame.
  EXPECT_EQ(world.systemOrAdd<ParticleSimulation>().size(), 1u);
}

// An emitter with nothing to do rests, out of the walk; whatever can set it going brings it back.
TEST_F(ParticleFixture, anEmitterAtRestMovesAgainOnEmitAndOnPlay) {
  ParticleSystem& ps = make();
  ps.stop(true);
  // Idle frames give the simulation the chance to put the empty, stopped emitter to rest. It still
  // counts in size(), so resting is not the same as leaving.
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
  EXPECT_EQ(world.systemOrAdd<ParticleSimulation>().size(), 1u);

  ps.emit(2);
  world.step(1.0f / 60);
  for (const Particle& p : ps.particles()) EXPECT_GT(p.age, 0.0f) << "emit woke it";
  for (int i = 0; i < 120; ++i) world.step(1.0f / 60);
  EXPECT_EQ(ps.particleCount(), 0);

  ps.play();
  for (int i = 0; i < 30; ++i) world.step(1.0f / 60);
  EXPECT_GT(ps.particleCount(), 0) << "play woke it";
  // 30 frames are 0.5 s; a cycle time above 0.4 shows the emitter was advanced from almost the
  // first frame after play.
  EXPECT_GT(ps.cycleTime(), 0.4f);
}

TEST_F(ParticleFixture, aRemovedEmitterLeavesTheSimulationSafely) {
  ParticleSystem& ps = make();
  world.step(1.0f / 60);
  world.remove(ps.object());
  world.step(1.0f / 60);
  // The second step walks the emitters once more after the removal, when a stale entry would be
  // touched. ps is not used after remove.
  world.step(1.0f / 60);
  EXPECT_EQ(world.systemOrAdd<ParticleSimulation>().size(), 0u);
}

TEST_F(ParticleFixture, playOnAwakeStartsTheEmitterWithItsObject) {
  ParticleSystem& ps = make();
  EXPECT_TRUE(ps.isPlaying());
  ps.object().setActive(false);
  // Stopped while inactive, so only the activation that follows can have set it playing:
  // playOnAwake applies on each activation, not just the first.
  ps.stop(true);
  ps.object().setActive(true);
  EXPECT_TRUE(ps.isPlaying());
}

} // namespace
} // namespace dr
