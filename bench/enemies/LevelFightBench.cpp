// The big fights on the third map, headless, one frame of 1/60 s per iteration.
//
// BM_Level3Fight/N: N enemies of day 40's mix out and chasing the player, who holds the SMG with
// both extra-bullet upgrades, a sure pierce and ten times the damage, and cannot die. Every kill is replaced at once by
// a fresh enemy at a spawn point, so N stay placed (chasing, or climbing out) for the whole measurement. Counters: the
// frame's mean and 99th percentile (ms), the cost per enemy (us), the mean and worst share of crowd agents waiting for
// a path (%), and the peak resident memory of the process since the benchmark began (MB).
//
// BM_Level3Day20Headless: day 20 as it plays, the wave coming out at the spawner's pace, the
// player (default gun, no upgrades, cannot die) firing for a minute of game time. Counter
// `realtime_x`: game seconds per real second.
//
// Run pinned to one core: taskset -c 14 build/bench/enemies/enemies_bench --benchmark_filter=Level3
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/Scenes.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Resets the kernel's peak-RSS mark of this process, so each benchmark reports its own peak.
void resetPeakRss() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Peak resident set since the last reset, in MB (0 where /proc does not tell).
double peakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

double percentile(std::vector<double> v, int pct) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(pct) / 100)];
}

double mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// A level-3 run at `day` with the profile and services in memory, the player unkillable.
void openLevel3(dr::World& world, int gun, int day) {
  world.addSystem<dr::AppStorage>(); // memory only
  world.addSystem<dr::Services>();
  scenes::registerAll(world);
  world.loadSceneNow("Boot");
  Main::instance->curGun = gun;
  world.loadSceneNow("Level3");
  GM::instance->spawner->curDay = day;
  world.step(kFrame); // the run's set-up and the day's wave
  GM& gm = *GM::instance;
  gm.maxHP = gm.curHP = 1e9f;
}

void BM_Level3Fight(benchmark::State& state) {
  resetPeakRss();
  const int count = static_cast<int>(state.range(0));
  dr::World world(40);
  openLevel3(world, 3, 40); // the SMG
  GM& gm = *GM::instance;
  Spawner& spawner = *gm.spawner;
  gm.extraBullet1 = gm.extraBullet2 = true;
  gm.pierceChance = 1;
  gm.moreDamage = 10;     // day 40's enemies fall within the measurement: deaths, drops and newcomers
  gm.enemyLeft = 1 << 30; // the day never ends while the horde is replaced

  // Day 40's mix of kinds, repeated to N entries, all placed at once.
  const std::vector<int32_t> mix = spawner.enemies;
  spawner.enemies.resize(static_cast<size_t>(count));
  for (size_t i = mix.size(); i < spawner.enemies.size(); ++i) spawner.enemies[i] = mix[i % mix.size()];
  spawner.curEnemy = count - 1;
  while (spawner.isActive()) spawner.AddEnemy();
  for (int i = 0; i < 60 * 4; ++i) world.step(kFrame); // out of the ground and closing in

  auto* nav = world.system<dr::NavWorld>();
  std::vector<double> frameMs;
  frameMs.reserve(2048);
  double worstWaiting = 0, sumWaiting = 0;
  int kills = gm.kills, replaced = 0;
  const int killsBefore = gm.kills, shotsBefore = gm.shots;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    world.step(kFrame);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    if (nav && nav->agentsInCrowd() > 0) {
      const double share = double(nav->agentsWaiting()) / nav->agentsInCrowd();
      worstWaiting = std::max(worstWaiting, share);
      sumWaiting += share;
    }
    state.PauseTiming();
    for (; kills < gm.kills; ++kills, ++replaced)
      spawner.AddBonusEnemy(mix[static_cast<size_t>(replaced) % mix.size()]);
    state.ResumeTiming();
  }
  // FIGHT_FRAMES=prefix writes each frame's milliseconds, one per line, for finding the slow ones.
  if (const char* prefix = std::getenv("FIGHT_FRAMES")) {
    std::ofstream out(std::string(prefix) + "-" + std::to_string(count) + ".txt");
    for (const double ms : frameMs) out << ms << '\n';
  }
  const double meanMs = mean(frameMs);
  state.counters["enemies"] = count;
  state.counters["alive_end"] = static_cast<double>(gm.enemies.size());
  state.counters["mean_ms"] = meanMs;
  state.counters["p50_ms"] = percentile(frameMs, 50);
  state.counters["p99_ms"] = percentile(frameMs, 99);
  state.counters["max_ms"] = percentile(frameMs, 100);
  state.counters["us_per_enemy"] = 1000.0 * meanMs / count;
  state.counters["waiting_mean_pct"] = frameMs.empty() ? 0 : 100 * sumWaiting / double(frameMs.size());
  state.counters["waiting_worst_pct"] = 100 * worstWaiting;
  state.counters["kills"] = gm.kills - killsBefore;
  state.counters["shots"] = gm.shots - shotsBefore;
  state.counters["peak_rss_mb"] = peakRssMb();
  // The world's state at the end, in two exact halves: a speed change must leave it as it was.
  const uint64_t hash = dr::stateHash(world);
  state.counters["hash_hi"] = static_cast<double>(hash >> 32);
  state.counters["hash_lo"] = static_cast<double>(hash & 0xffffffffu);
}
BENCHMARK(BM_Level3Fight)
    ->Arg(100)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

void BM_Level3Day20Headless(benchmark::State& state) {
  resetPeakRss();
  for (auto _ : state) {
    state.PauseTiming();
    dr::World world(20);
    openLevel3(world, 1, 20);
    GM& gm = *GM::instance;
    const int wave = gm.spawner->waveSize();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    constexpr int kFrames = 60 * 60;
    for (int i = 0; i < kFrames; ++i) world.step(kFrame);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["realtime_x"] = (kFrames * kFrame) / wall;
    state.counters["wave"] = wave;
    state.counters["kills"] = gm.kills;
    state.counters["alive_end"] = static_cast<double>(gm.enemies.size());
  }
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_Level3Day20Headless)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
