// Frame cost of the third map on day 40 (a wave of 410) with every enemy out and chasing the
// player, headless: the enemies' ticks, their animators, the crowd and the rest of the frame.
#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/nav/NavWorld.hpp"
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

} // namespace
