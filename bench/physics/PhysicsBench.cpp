// Cost of one physics tick with a thousand moving trigger volumes, and of the mouse ray.
//
// The mix is a busy day: 600 enemy capsules, 370 bullet spheres, 30 boxes (flames, beams), all
// moving every tick, spread over a square level (60 x 60 units, or a crowded 20 x 20).
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace dr;

// A World filled with trigger volumes and the means to move them without stepping the world.
// objects and velocity are parallel arrays: entry i of one belongs to entry i of the other, so the
// constructor must push to both for each volume.
struct Crowd {
  World world;
  std::vector<SceneObject*> objects;
  std::vector<Vec3> velocity;
  float half;

  Crowd(int count, float side) : half(side / 2) {
    // The fixed seed gives the same starting layout and headings on every run, so timings can be
    // compared.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-half, half), unit(-1, 1);
    SceneObject& ground = world.createObject("ground");
    // Layer 12 is the one BM_MouseRay selects with its mask 1u << 12.
    ground.layer = 12;
    ground.addComponent<PlaneCollider>();
    for (int i = 0; i < count; ++i) {
      SceneObject& o = world.createObject("v");
      o.transform().localPosition = {pos(rng), 0, pos(rng)};
      // The small x offset keeps the vector from being zero when both draws are 0, which normalize
      // could not handle.
      Vec3 dir = glm::normalize(Vec3(unit(rng), 0, unit(rng)) + Vec3(1e-3f, 0, 0));
      if (i % 100 < 60) { // enemy
        o.tag = "Enemy";
        auto& c = o.addComponent<CapsuleCollider>();
        c.center = {0, 1, 0};
        velocity.push_back(dir * 3.0f);
      } else if (i % 100 < 97) { // bullet
        o.addComponent<SphereCollider>().radius = 0.15f;
        velocity.push_back(dir * 20.0f);
      } else { // flame or beam, turning
        // Of each hundred, indices 97 and 99 get a box 4 long and 98 one 20 long.
        o.addComponent<BoxCollider>().size = {1, 1, i % 2 ? 4.0f : 20.0f};
        o.transform().localRotation = angleAxis(unit(rng) * 180, kUp);
        velocity.push_back(dir * 2.0f);
      }
      objects.push_back(&o);
    }
  }

  void move(float dt) {
    for (size_t i = 0; i < objects.size(); ++i) {
      Vec3& p = objects[i]->transform().localPosition;
      p += velocity[i] * dt;
      // Axes 0 and 2 are x and z; height never changes. With half 30, a bullet at 29.9 moving at
      // 20 steps 0.4 to 30.3, is set back to 30 and leaves at -20.
      for (int a : {0, 2}) // bounce off the level's edges
        if (p[a] < -half || p[a] > half) {
          velocity[i][a] = -velocity[i][a];
          p[a] = std::clamp(p[a], -half, half);
        }
    }
  }
};

void BM_PhysicsTick(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)));
  Physics& physics = Physics::of(crowd.world);
  size_t contacts = 0, ticks = 0;
  for (auto _ : state) {
    crowd.move(0.02f);
    // Called directly rather than through World::step, so the loop times only this pass and
    // move().
    physics.afterPhysicsTick(crowd.world);
    contacts += physics.contactCount();
    ++ticks;
  }
  state.counters["contacts"] = double(contacts) / double(ticks);
}
BENCHMARK(BM_PhysicsTick)->Args({1000, 60})->Args({1000, 20})->Args({200, 60})->Unit(benchmark::kMicrosecond);

void BM_MouseRay(benchmark::State& state) {
  Crowd crowd(1000, 60);
  Physics& physics = Physics::of(crowd.world);
  RaycastHit hit;
  float x = 0;
  for (auto _ : state) {
    // Sweeps x from -20 to just past 20, so successive rays differ. Each descends at 45 degrees
    // from height 20 and reaches height 0 at z = 6, about 28 units along, well within the 100
    // allowed.
    x = x > 20 ? -20 : x + 0.37f;
    const Ray ray{{x, 20, -14}, glm::normalize(Vec3(0, -20, 20))};
    benchmark::DoNotOptimize(physics.raycast(ray, 100, 1u << 12, hit));
  }
}
BENCHMARK(BM_MouseRay)->Unit(benchmark::kMicrosecond);

// Casts one unchanging ray with every layer bit set, starting at the level's edge at height 1.
void BM_RayAllLayers(benchmark::State& state) {
  Crowd crowd(1000, 60);
  Physics& physics = Physics::of(crowd.world);
  RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(physics.raycast(Ray{{-30, 1, 0}, kRight}, 100, ~0u, hit));
}
BENCHMARK(BM_RayAllLayers)->Unit(benchmark::kMicrosecond);

} // namespace
