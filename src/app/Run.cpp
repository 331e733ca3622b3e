#include "app/Run.hpp"

#include "app/InputSession.hpp"

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/QuitSignal.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/JsonText.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/Main.hpp"
#include "profile/SaveData.hpp"
#include "run/GM.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/Scenes.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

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

// The save made when the app quits (the window closed, a quit signal, the last of --frames): the
// profile reaches storage if it changed since it was loaded or last saved. A failure is logged by
// the store and does not change how the app exits.
void saveOnQuit() {
  if (Main* main = Main::instance.get()) main->SaveOnLeave();
}

// An unknown --scene is refused before anything opens, with the names there are.
bool knownScene(const Options& o) {
  if (o.scene.empty()) return true;
  dr::World probe(1);
  scenes::registerAll(probe);
  if (probe.scenes().has(o.scene)) return true;
  std::cerr << "deadrise: there is no scene \"" << o.scene << "\". The scenes are: ";
  const std::vector<std::string> names = probe.scenes().names();
  for (size_t i = 0; i < names.size(); ++i) std::cerr << (i ? ", " : "") << names[i];
  std::cerr << ".\n";
  return false;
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
  const std::optional<std::string> text = dr::JsonText::indented(record.ToJson(), 2);
  if (!text) {
    std::cerr << "deadrise: the profile record is not valid JSON\n";
    return 1;
  }
  std::cout << *text << std::endl;
  return 0;
}

int runHeadless(const Options& o) {
  InputSession session(o);
  if (!knownScene(o) || !session.prepare()) return 2;
  dr::World world(chooseSeed(o));
  GM::testingInvulnerable.in(world) = o.testingInvulnerable;
  // The virtual screen: UI layout and hit tests work as in a window of this size.
  world.input().setScreenSize(o.width, o.height);
  dr::InputFeed feed;
  feed.screen = dr::ScreenSpace::square({o.width, o.height});
  feed.mouseIsTouch = o.mobile;
  installStorage(world, o);
  scenes::registerAll(world);
  if (!scenes::openGame(world, o.scene)) return 2;
  session.attach(world, feed);
  const int frames = o.frames < 0 ? 60 : o.frames;
  dr::quitSignal::install();
  for (int i = 0; i < frames && !dr::quitSignal::requested(); ++i) {
    session.beforeStep(world, feed);
    world.step(kFixedFrame);
    session.afterStep(world);
  }
  saveOnQuit();
  const bool saved = session.finish(world, feed);

  dr::Report report;
  report.set("frames", static_cast<long long>(world.time().frameCount));
  report.set("scene", world.scenes().activeScene());
  report.set("seconds", world.time().time);
  report.set("seed", world.random().seed());
  // A soak run's figures are never to be taken for a real player's.
  if (o.testingInvulnerable) report.set("invulnerable", true);
  scenes::report(world, report);
  report.set("stateHash", dr::stateHashText(dr::stateHash(world)));
  std::cout << report.jsonLine() << std::endl;
  return saved ? 0 : 1;
}

int runWindowed(const Options& o) {
  InputSession session(o);
  if (!knownScene(o) || !session.prepare()) return 2;
  dr::FrontEndConfig cfg;
  cfg.width = o.width;
  cfg.height = o.height;
  cfg.fullscreen = o.fullscreen && !o.windowed;
  cfg.screenshot = o.screenshot;
  cfg.screenshotEvery = o.screenshotEvery;
  cfg.screenshotDir = o.screenshotDir;
  if (!o.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.screenshotDir, ec);
    if (ec) {
      std::cerr << "deadrise: cannot make the screenshot folder " << o.screenshotDir << ": " << ec.message() << "\n";
      return 2;
    }
  }
  cfg.frames = o.frames;
  cfg.mouseIsTouch = o.mobile;
  if (o.fixedSteps()) {
    // A reproducible run: fixed 1/60 s frames. A screenshot is taken as fast as the machine
    // draws (60 frames unless told); a session being recorded or replayed is held to real time.
    cfg.fixedStep = true;
    cfg.paced = o.screenshot.empty() && o.screenshotEvery == 0;
    if (!o.screenshot.empty() && cfg.frames < 0) cfg.frames = 60;
  }
  cfg.liveInput = o.input.empty();
  dr::DesktopFrontEnd frontEnd;
  cfg.beforeStep = [&](dr::World& w) { session.beforeStep(w, frontEnd.feed()); };
  cfg.afterStep = [&](dr::World& w) { session.afterStep(w); };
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
  // A replayed session plays the focus changes it recorded, not the window's own.
  if (cfg.liveInput) frontEnd.setFocusListener([&](bool focused) { session.focus(world, frontEnd.feed(), focused); });
  session.attach(world, frontEnd.feed());
  // Installed after the window opened, so that it replaces the video layer's own handler.
  dr::quitSignal::install();
  const int code = frontEnd.run(world);
  saveOnQuit();
  const bool saved = session.finish(world, frontEnd.feed());
  return code != 0 ? code : saved ? 0 : 1;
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
