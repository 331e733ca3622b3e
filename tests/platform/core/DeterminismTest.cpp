// A seeded run replays to the same state: a scripted little game of spawning, moving and removing
// objects driven by the random source, delayed calls and routines, hashed at the end.
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace dr::test {
namespace {

// Plays one seeded world for a fixed number of steps and boils its end state down to a single hash
// that two runs can compare. The spawner's routine keeps adding objects, and each of them draws
// its motion, turn time and lifetime from the world's random source. They share one sequence, so a
// single extra or missing draw shifts what comes after it.
class Wanderer : public Component {
public:
  Vec3 velocity{0};

protected:
  void start() override {
    auto& r = world().random();
    velocity = Vec3(r.range(-3, 3), 0, r.range(-3, 3));
    // A quarter turn in the ground plane that keeps the speed: (1, 0, 2) becomes (-2, 0, 1).
    registerOp("Turn", [this] { velocity = Vec3(-velocity.z, 0, velocity.x); });
    invoke("Turn", world().random().range(0.2f, 1.0f));
    world().remove(object(), world().random().range(0.5f, 3.0f));
  }
  void update() override { transform().localPosition += velocity * world().time().deltaTime; }
};

class Spawner : public Component {
protected:
  void start() override { startRoutine(spawn()); }
  Routine spawn() {
    for (;;) {
      const int n = world().random().rangeInclusive(1, 4);
      for (int i = 0; i < n; ++i) {
        auto& o = world().createObject("w");
        o.transform().localPosition = Vec3(world().random().range(-10, 10), 0, world().random().range(-10, 10));
        o.addComponent<Wanderer>();
      }
      co_await waitSeconds(world().random().range(0.05f, 0.3f));
    }
  }
};

uint64_t playAndHash(uint64_t seed) {
  World world(seed);
  world.createObject("spawner").addComponent<Spawner>();
  for (int i = 0; i < 600; ++i) world.step(1.0f / 60.0f);
  // Xor then multiply, byte by byte, so the order of the objects counts as well as their values.
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  const size_t count = world.objectCount();
  mix(&count, sizeof count);
  for (auto& o : world.objects()) {
    const Vec3 p = o->transform().position();
    mix(&p, sizeof p);
  }
  // The next draw exposes runs that consumed a different number of random values yet ended with
  // equal positions.
  const uint64_t next = world.random().nextU64();
  mix(&next, sizeof next);
  return h;
}

TEST(Determinism, TheSameSeedReplaysTheSameRun) {
  EXPECT_EQ(playAndHash(11), playAndHash(11));
  EXPECT_NE(playAndHash(11), playAndHash(12));
}

} // namespace
} // namespace dr::test
