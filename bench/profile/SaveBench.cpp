// What saving and loading the profile costs: the record to and from JSON text, and the two
// stores' whole save as a run start does it (the file save includes the atomic write and fsync).
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "profile/Main.hpp"
#include "profile/SaveData.hpp"
#include "scenes/ProfileObject.hpp"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

struct BenchApp {
  explicit BenchApp(bool mobile) : world(1) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "deadrise-bench-XXXXXX").string();
    dir = ::mkdtemp(tmpl.data());
    world.addSystem<dr::AppStorage>(mobile, dir);
    world.addSystem<dr::Services>();
    main = &scenes::buildProfileObject(world);
  }
  ~BenchApp() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  dr::World world;
  Main* main;
};

SaveData sampleRecord() {
  BenchApp app(true);
  SaveData d;
  app.main->coins = 123456;
  app.main->curXP = 17.25f;
  app.main->PopulateSaveData(d);
  return d;
}

void BM_RecordToJson(benchmark::State& state) {
  const SaveData d = sampleRecord();
  for (auto _ : state) benchmark::DoNotOptimize(d.ToJson());
}
BENCHMARK(BM_RecordToJson);

void BM_RecordFromJson(benchmark::State& state) {
  const SaveData d = sampleRecord();
  const std::string text = d.ToJson();
  for (auto _ : state) {
    SaveData r = d;
    benchmark::DoNotOptimize(r.LoadFromJson(text));
  }
}
BENCHMARK(BM_RecordFromJson);

void BM_SaveGame(benchmark::State& state) {
  BenchApp app(state.range(0) != 0);
  for (auto _ : state) app.main->SaveGame();
}
BENCHMARK(BM_SaveGame)->Arg(0)->Arg(1)->ArgName("phone")->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
  BenchApp app(state.range(0) != 0);
  app.main->SaveGame();
  for (auto _ : state) app.main->LoadGame();
}
BENCHMARK(BM_LoadGame)->Arg(0)->Arg(1)->ArgName("phone")->Unit(benchmark::kMicrosecond);

} // namespace
