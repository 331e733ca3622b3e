#include "app/Run.hpp"

#include "app/IconPainter.hpp"
#include "app/InputSession.hpp"

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/CrashHandler.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/QuitSignal.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/DesktopFrontEnd.hpp"
#include "platform/input/InputFeed.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "platform/storage/CrashReports.hpp"
#include "platform/storage/DataFolder.hpp"
#include "platform/storage/JsonText.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/Main.hpp"
#include "profile/SaveData.hpp"
#include "run/GM.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/Scenes.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace app {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr int kWindowIconSize = 64;                           // pixels; the desktop scales it for the task bar
constexpr const char* kAppId = "io.github.deadrise.Deadrise"; // as the installed desktop entry

uint64_t chooseSeed(const Options& o) {
  const uint64_t seed =
      o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  dr::crash::setSeed(seed);
  dr::log::info("seed {}", seed);
  return seed;
}

// A game run's data folder before anything else uses it: the log gains its file there and the
// crash handler its folder, and the player hears once of a crash report an earlier run left.
// (Tools that only look, like --print-profile, keep to stderr.)
void prepareDataFolder(const Options& o) {
  const dr::DataFolder folder(o.dataDir.empty() ? std::nullopt : std::optional<std::filesystem::path>(o.dataDir));
  dr::crash::install(folder.path(), DEADRISE_VERSION);
  if (!folder.writable()) return;
  std::string error;
  if (!dr::log::addFile(folder.file("deadrise.log"), &error))
    dr::log::warn("no log file in the data folder: {}", error);
  dr::log::info("deadrise {} starting; data folder {}", DEADRISE_VERSION, folder.path().string());
  for (const std::string& name : dr::CrashReports::takeUntold(folder))
    dr::log::warn("the game crashed in an earlier run; the report is {}", folder.file(name).string());
}

// The scene the crash handler names, kept up to date after each frame.
void noteScene(dr::World& world, std::string& last) {
  if (world.scenes().activeScene() == last) return;
  last = world.scenes().activeScene();
  dr::crash::setScene(last);
}

// The hidden --crash-test: fails as asked, once the run is under way.
void crashOnPurpose(const std::string& how) {
  if (how.empty()) return;
  if (how == "nested") dr::crash::faultInsideHandler(true);
  std::raise(how == "abort" ? SIGABRT : how == "fpe" ? SIGFPE : SIGSEGV);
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
  dr::Services& services =
      recordServices
          ? world.addSystem<dr::Services>(storage.folder()->path(), dr::ServiceSettings::load(storage.folder()->path()))
          : world.addSystem<dr::Services>();
  // The player's settings that belong to the whole app: analytics on or off from the first event,
  // and the key bindings, stored again at every change in the controls panel.
  dr::SettingsStore& settings = storage.settings();
  services.setAnalyticsEnabled(settings.values().analytics);
  dr::Bindings& bindings = world.input().bindings();
  bindings.fromMap(settings.values().bindings);
  bindings.onChange = [&settings](const dr::Bindings& b) {
    settings.values().bindings = b.toMap();
    settings.save();
  };
}

// What of the player's settings the window obeys, to tell when one changed.
struct DisplaySettings {
  bool fullscreen = false;
  bool vsync = true;
  int frameCap = 0;
  static DisplaySettings of(const dr::Settings& s) { return {s.fullscreen, s.vsync, s.frameCap}; }
};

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
  std::string scene;
  for (int i = 0; i < frames && !dr::quitSignal::requested(); ++i) {
    session.beforeStep(world, feed);
    world.step(kFixedFrame);
    session.afterStep(world);
    noteScene(world, scene);
    if (i == 0) crashOnPurpose(o.crashTest);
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
  // Pictures asked for must come out the same on every machine; other runs may draw the scene at
  // fewer pixels while frames run late.
  cfg.adaptiveResolution = o.screenshot.empty() && o.screenshotEvery == 0;
  cfg.icon = icon::paint(kWindowIconSize);
  cfg.appId = kAppId;
  // The storage comes first: the window opens as the player's settings say. The front end is
  // made before the world so that the world (and the sound device it closes) goes first.
  dr::DesktopFrontEnd frontEnd;
  dr::World world(chooseSeed(o));
  installStorage(world, o);
  dr::SettingsStore& settings = world.system<dr::AppStorage>()->settings();
  DisplaySettings shown = DisplaySettings::of(settings.values());
  // --fullscreen and --windowed choose for this run only; the file keeps the player's choice.
  cfg.fullscreen = o.fullscreen ? true : o.windowed ? false : shown.fullscreen;
  cfg.vsync = shown.vsync;
  cfg.frameCap = shown.frameCap;
  cfg.beforeStep = [&](dr::World& w) {
    // A setting changed since the last frame (the options panel) reaches the window.
    const DisplaySettings now = DisplaySettings::of(settings.values());
    if (now.fullscreen != shown.fullscreen) frontEnd.setFullscreen(now.fullscreen);
    if (now.vsync != shown.vsync) frontEnd.setVsync(now.vsync);
    if (now.frameCap != shown.frameCap) frontEnd.setFrameCap(now.frameCap);
    shown = now;
    session.beforeStep(w, frontEnd.feed());
  };
  std::string scene;
  cfg.afterStep = [&](dr::World& w) {
    session.afterStep(w);
    noteScene(w, scene);
  };
  // F11 is the player's choice too: it is kept at once.
  cfg.onFullscreenToggled = [&](bool on) {
    settings.values().fullscreen = on;
    shown.fullscreen = on;
    settings.save();
  };
  std::string error;
  if (!frontEnd.open(cfg, error)) {
    std::cerr << "deadrise: " << error << "\n"
              << "Without a window the game still runs headless: deadrise --headless\n";
    return 1;
  }
  frontEnd.attach(world);
  // Sound: every clip synthesised up front, then the sound card (none: the game runs silent,
  // with one log line). The world closes the device before the window goes.
  dr::SoundBank::load();
  dr::openAudioDevice(world);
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
  prepareDataFolder(o);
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
