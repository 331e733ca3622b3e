// Two whole runs side by side in one process, one per thread: each world keeps its own handles,
// run manager, profile, physics-tick counter and random source, so each plays exactly as it does
// alone.
#include "enemies/Enemy.hpp"
#include "enemies/FixedTime.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/Scenes.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <thread>

namespace {

constexpr int kFrames = 3000; // 50 s of day 1: enemies emerge, chase and strike

// What one run looks like at its end: every object's place and every enemy's health, the run
// manager's numbers and the world's own counters, folded into one number.
struct Outcome {
  uint64_t digest = 1469598103934665603ull;
  int enemies = 0;
  int physicsTicks = 0;
  bool instancesAreThisWorlds = false;

  void mix(uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      digest ^= (v >> (8 * i)) & 0xff;
      digest *= 1099511628211ull;
    }
  }
  void mix(float f) { mix(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
};

Outcome play(uint64_t seed) {
  dr::World world(seed);
  world.addSystem<dr::AppStorage>(); // memory only
  world.addSystem<dr::Services>();
  scenes::registerAll(world);
  world.loadSceneNow("Boot");
  world.scenes().load("Level1");
  for (int i = 0; i < kFrames; ++i) world.step(1.0f / 60.0f);

  Outcome out;
  for (auto& o : world.objects()) {
    const dr::Vec3 p = o->transform().position();
    out.mix(p.x);
    out.mix(p.y);
    out.mix(p.z);
    if (auto* e = o->getComponent<Enemy>()) {
      out.mix(e->curHP);
      ++out.enemies;
    }
  }
  GM* gm = GM::instance.get();
  if (gm) {
    out.mix(gm->curHP);
    out.mix(static_cast<uint64_t>(gm->enemyLeft));
    out.mix(static_cast<uint64_t>(gm->spawner ? gm->spawner->curDay : 0));
  }
  out.physicsTicks = FixedTime::fixedFrameRate;
  out.mix(static_cast<uint64_t>(out.physicsTicks));
  out.instancesAreThisWorlds = gm && &gm->world() == &world && Main::instance && &Main::instance->world() == &world;
  return out;
}

TEST(TwoWorlds, OnTwoThreadsEachPlaysAsItDoesAlone) {
  const Outcome aloneA = play(21);
  const Outcome aloneB = play(22);
  ASSERT_GT(aloneA.enemies, 0) << "the run must have enemies to compare";
  EXPECT_NE(aloneA.digest, aloneB.digest) << "different seeds make different runs";

  Outcome sideA, sideB;
  std::thread a([&] { sideA = play(21); });
  std::thread b([&] { sideB = play(22); });
  a.join();
  b.join();

  EXPECT_EQ(sideA.digest, aloneA.digest);
  EXPECT_EQ(sideB.digest, aloneB.digest);
  EXPECT_EQ(sideA.physicsTicks, aloneA.physicsTicks) << "each world counts only its own physics ticks";
  EXPECT_TRUE(sideA.instancesAreThisWorlds && sideB.instancesAreThisWorlds);
}

// The design's statics resolve to the current world: a second world on the same thread has its
// own run manager and counter, and the first one's come back when it runs again.
TEST(TwoWorlds, InstancesFollowTheWorldThatRuns) {
  dr::World first(1);
  first.addSystem<dr::AppStorage>();
  first.addSystem<dr::Services>();
  scenes::registerAll(first);
  first.loadSceneNow("Level1");
  for (int i = 0; i < 10; ++i) first.step(1.0f / 60.0f);
  GM* firstGM = GM::instance.get();
  ASSERT_NE(firstGM, nullptr);
  const int firstTicks = FixedTime::fixedFrameRate;
  {
    dr::World second(2);
    EXPECT_EQ(GM::instance.get(), nullptr) << "the newest world is current between frames";
    EXPECT_EQ(FixedTime::fixedFrameRate, 0);
  }
  EXPECT_EQ(GM::instance.get(), firstGM);
  EXPECT_EQ(FixedTime::fixedFrameRate, firstTicks);
}

} // namespace
