// Frame cost of the third map on day 40 (a wave of 410) with every enemy out and chasing the
// player, headless: the enemies' ticks, their animators, the crowd and the rest of the frame.
// BM_Level3Day40Fight adds the fight: the player holds the SMG with both extra-bullet upgrades
// and a sure pierce, so every frame has bullets walking the horde, hits, deaths and drops.
// Run it pinned to one core: taskset -c 2 build/bench/enemies/enemies_bench
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/nav/NavWorld.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"
#include "run/Spawner.hpp"
#include "scenes/Scenes.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

void BM_Level3Day40Horde(benchmark::State& state) {
  // The run saves the profile at its start: keep that out of the user's data.
  const auto dir = std::filesystem::temp_directory_path() / "deadrise-bench-enemies";
  std::filesystem::create_directories(dir);
  setenv("XDG_DATA_HOME", dir.c_str(), 1);

  dr::World world(40);
  scenes::registerAll(world);
  world.loadSceneNow("Level3");
  Spawner& spawner = *GM::instance->spawner;
  spawner.curDay = 40;
  world.step(1.0f / 60.0f); // builds day 40's wave
  const int wave = spawner.waveSize();
  while (spawner.isActive()) spawner.AddEnemy();
  // Let every enemy climb out and the horde close in.
  for (int i = 0; i < 60 * 4; ++i) world.step(1.0f / 60.0f);

  int chasing = 0;
  for (auto& ref : GM::instance->enemies)
    if (ref && ref->canStart && ref->isAlive) ++chasing;

  for (auto _ : state) world.step(1.0f / 60.0f);

  state.counters["wave"] = wave;
  state.counters["chasing"] = chasing;
  if (auto* nav = world.system<dr::NavWorld>()) {
    state.counters["inCrowd"] = nav->agentsInCrowd();
    state.counters["waiting"] = nav->agentsWaiting();
  }
}
BENCHMARK(BM_Level3Day40Horde)->Unit(benchmark::kMillisecond)->MinTime(5);

void BM_Level3Day40Fight(benchmark::State& state) {
  dr::World world(40);
  world.addSystem<dr::AppStorage>(); // memory only
  world.addSystem<dr::Services>();
  scenes::registerAll(world);
  world.loadSceneNow("Boot");
  Main::instance->curGun = 3; // the SMG
  world.loadSceneNow("Level3");
  GM& gm = *GM::instance;
  Spawner& spawner = *gm.spawner;
  spawner.curDay = 40;
  world.step(1.0f / 60.0f); // the run's set-up and day 40's wave
  gm.extraBullet1 = gm.extraBullet2 = true;
  gm.pierceChance = 1;
  gm.maxHP = gm.curHP = 1e9f; // the fight goes on for the whole measurement
  const int wave = spawner.waveSize();
  while (spawner.isActive()) spawner.AddEnemy();
  for (int i = 0; i < 60 * 4; ++i) world.step(1.0f / 60.0f);

  const int shotsBefore = gm.shots, killsBefore = gm.kills;
  long long frames = 0;
  for (auto _ : state) {
    world.step(1.0f / 60.0f);
    ++frames;
  }
  state.counters["wave"] = wave;
  state.counters["alive"] = static_cast<double>(gm.enemies.size());
  state.counters["shotsPerSecond"] = 60.0 * (gm.shots - shotsBefore) / static_cast<double>(std::max(1LL, frames));
  state.counters["kills"] = gm.kills - killsBefore;
}
BENCHMARK(BM_Level3Day40Fight)->Unit(benchmark::kMillisecond)->MinTime(5);

} // namespace
