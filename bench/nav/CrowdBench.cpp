// A horde chasing the player: 1,000 agents on a 60 x 60 arena with obstacles, each re-pathing to
// a moving target every 30 to 49 physics ticks, as the enemies do. One benchmark iteration is one
// 60 Hz frame of the whole world. Counters: the worst and the mean share of agents that waited
// for a path in a frame, and the 99th-percentile and worst single frame.
#include "platform/core/World.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using dr::Vec3;

int ticks = 0; // physics ticks since start, as the level's tick counter counts them

class TickCounter : public dr::Component {
protected:
  void fixedUpdate() override { ++ticks; }
};

// Re-paths to the target whenever the tick counter is a multiple of its own period.
class Chaser : public dr::Component {
public:
  dr::NavAgent* agent = nullptr;
  dr::SceneObject* target = nullptr;
  int period = 30;

protected:
  void update() override {
    if (ticks % period == 0) agent->setDestination(target->transform().position());
  }
};

// The player walks a loop around the middle of the arena.
class Walker : public dr::Component {
protected:
  void update() override {
    const double t = world().time().time * 0.25;
    transform().setPosition(Vec3(18 * std::cos(t), 0, 14 * std::sin(t)));
  }
};

dr::NavBuildInput arena() {
  dr::NavBuildInput in;
  in.grounds.push_back({Vec3(0, 0, 0), dr::Vec2(60, 60), 0});
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j)
      if ((i + j) % 2 == 0 && !(i == 0 && j == 0))
        in.obstacles.push_back({Vec3(i * 11.0f, 1, j * 11.0f), Vec3(4, 2, 4), float(15 * (i + j))});
  in.obstacles.push_back({Vec3(0, 1, 6), Vec3(16, 2, 1), 0}); // a long wall near the middle
  return in;
}

void BM_HordeChase(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  dr::World world(7);
  auto& nav = world.systemOrAdd<dr::NavWorld>();
  nav.sharedPaths = state.range(1) != 0;
  if (!state.range(1)) {
    nav.nearAvoidanceRadius = 1e9f; // the stock crowd: one queue, full avoidance
    nav.nearAvoidanceMax = 1 << 30;
  }
  if (!nav.build(arena())) {
    state.SkipWithError("navigation mesh not built");
    return;
  }
  world.createObject("ticks").addComponent<TickCounter>();
  auto& player = world.createObject("player");
  player.addComponent<Walker>();
  auto& rnd = world.random();
  for (int i = 0; i < count; ++i) {
    auto& o = world.createObject("zombie");
    o.transform().setPosition(Vec3(rnd.range(-29.0f, 29.0f), 0, rnd.range(-29.0f, 29.0f)));
    auto& agent = o.addComponent<dr::NavAgent>();
    agent.speed = rnd.range(2.5f, 4.0f);
    auto& c = o.addComponent<Chaser>();
    c.agent = &agent;
    c.target = &player;
    c.period = 30 + rnd.rangeInclusive(0, 19);
  }
  for (int i = 0; i < 120; ++i) world.step(1.0f / 60.0f); // settle: everyone has a first path

  double worstWaiting = 0, sumWaiting = 0;
  long long frames = 0;
  std::vector<double> frameMs;
  frameMs.reserve(1024);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.step(1.0f / 60.0f);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    const double share = double(nav.agentsWaiting()) / count;
    worstWaiting = std::max(worstWaiting, share);
    sumWaiting += share;
    ++frames;
  }
  std::sort(frameMs.begin(), frameMs.end());
  if (!frameMs.empty()) {
    state.counters["p99_frame_ms"] = frameMs[frameMs.size() * 99 / 100];
    state.counters["worst_frame_ms"] = frameMs.back();
  }
  state.counters["worst_waiting_pct"] = 100 * worstWaiting;
  state.counters["mean_waiting_pct"] = frames ? 100 * sumWaiting / frames : 0;
  state.counters["in_crowd"] = nav.agentsInCrowd();
  state.counters["fields"] = nav.sharedFieldsMade();
}
// Args: agents, shared paths and distance-graded avoidance on (1) or the stock crowd (0).
BENCHMARK(BM_HordeChase)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Args({1500, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(900);

} // namespace
