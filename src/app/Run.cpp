#include "app/Run.hpp"

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/gfx/model/AppFocus.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/Main.hpp"
#include "profile/SaveData.hpp"
#include "scenes/ProfileObject.hpp"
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

// The data folder and the profile's store (the file on the phone build), then the outside
// services: recording in the data folder, or in memory only for tools that merely look.
void installStorage(dr::World& world, const Options& o, bool recordServices = true) {
  std::optional<std::filesystem::path> dir;
  if (!o.dataDir.empty()) dir = o.dataDir;
  auto& storage = world.addSystem<dr::AppStorage>(o.mobile, dir);
  // A touch screen has no hover: on the phone build the pointer reaches buttons only while held.
  world.systemOrAdd<dr::UiSystem>().touchMode = o.mobile;
  if (recordServices)
    world.addSystem<dr::Services>(storage.folder()->path(), dr::ServiceSettings::load(storage.folder()->path()));
  else
    world.addSystem<dr::Services>();
}

} // namespace

int printProfile(const Options& o) {
  dr::World world(1);
  installStorage(world, o, false);
  scenes::buildProfileObject(world); // its creation hook loads the build's store
  Main* main = Main::instance.get();
  if (!main) return 1;
  SaveData record;
  main->PopulateSaveData(record);
  std::cout << nlohmann::ordered_json::parse(record.ToJson()).dump(2) << std::endl;
  return 0;
}

int runHeadless(const Options& o) {
  dr::World world(chooseSeed(o));
  installStorage(world, o);
  scenes::registerAll(world);
  if (!scenes::openGame(world, o.scene)) return 2;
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

int runWindowed(const Options& o) {
  dr::FrontEndConfig cfg;
  cfg.width = o.width;
  cfg.height = o.height;
  cfg.fullscreen = o.fullscreen && !o.windowed;
  cfg.screenshot = o.screenshot;
  cfg.frames = o.frames;
  cfg.mouseIsTouch = o.mobile;
  if (!o.screenshot.empty()) {
    // A screenshot run is a reproducible picture: fixed 1/60 s frames, 60 of them by default.
    cfg.fixedStep = true;
    if (cfg.frames <= 0) cfg.frames = 60;
  }
  dr::DesktopFrontEnd frontEnd;
  std::string error;
  if (!frontEnd.open(cfg, error)) {
    std::cerr << "deadrise: " << error << "\n"
              << "Without a window the game still runs headless: deadrise --headless\n";
    return 1;
  }
  dr::World world(chooseSeed(o));
  frontEnd.attach(world);
  // Sound: every clip synthesised up front, then the sound card (none: the game runs silent,
  // with one log line). The world closes the device before the window goes.
  dr::SoundBank::load();
  dr::openAudioDevice(world);
  installStorage(world, o);
  scenes::registerAll(world);
  if (!scenes::openGame(world, o.scene)) return 2;
  frontEnd.setFocusListener([&world](bool focused) { dr::AppFocus::of(world).set(focused); });
  return frontEnd.run(world);
}

int run(const Options& o) {
  if (o.printProfile) return printProfile(o);
  if (o.headless) return runHeadless(o);
  if (!hasDisplay()) {
    std::cerr << "deadrise: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "Run it from a desktop session, or headless for tests and benchmarks:\n"
                 "  deadrise --headless --frames 600 [--seed S] [--scene NAME] [--data-dir DIR]\n";
    return 1;
  }
  return runWindowed(o);
}

} // namespace app
