#include "app/Run.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/DataFolder.hpp"
#include "scenes/Scenes.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

namespace app {
namespace {

uint64_t chooseSeed(const Options& o) {
  if (o.seedGiven) return o.seed;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

} // namespace

int runHeadless(const Options& o) {
  dr::World world(chooseSeed(o));
  scenes::registerAll(world);
  std::string first = o.scene.empty() ? scenes::firstScene() : o.scene;
  if (!world.loadSceneNow(first)) return 2;
  const int frames = o.frames < 0 ? 60 : o.frames;
  for (int i = 0; i < frames; ++i) world.step(1.0f / 60.0f);

  dr::Report report;
  report.set("frames", static_cast<long long>(world.time().frameCount));
  report.set("scene", world.scenes().activeScene());
  report.set("seconds", world.time().time);
  report.set("seed", static_cast<long long>(world.random().seed()));
  scenes::report(world, report);
  nlohmann::ordered_json j;
  for (auto& [k, v] : report.fields) std::visit([&](auto&& x) { j[k] = x; }, v);
  std::cout << j.dump() << std::endl;
  return 0;
}

int run(const Options& o) {
  if (o.headless) return runHeadless(o);
  if (!hasDisplay()) {
    std::cerr << "deadrise: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "Run it from a desktop session, or headless for tests and benchmarks:\n"
                 "  deadrise --headless --frames 600 [--seed S] [--scene NAME] [--data-dir DIR]\n";
    return 1;
  }
  std::cerr << "deadrise: this build has no window front end yet; use --headless\n";
  return 1;
}

} // namespace app
