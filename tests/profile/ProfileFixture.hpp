#pragma once
// A headless world with the app's storage (a fresh temporary data folder, or memory only), the
// local outside services and the real profile object, plus a log catcher for storage messages.
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "profile/Main.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/Scenes.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

namespace test {

// A temporary folder removed at the end of the test.
class TempDir {
public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "deadrise-test-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// Collects what is logged while it lives.
class LogCatcher {
public:
  LogCatcher() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCatcher() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase(sinks, sink_);
  }
  std::vector<std::string> lines() const { return sink_->last_formatted(); }
  int count(const std::string& part) const {
    int n = 0;
    for (auto& l : lines()) n += l.find(part) != std::string::npos;
    return n;
  }

private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

// One app start: storage for the build (`mobile`) in `folder`, services, and the scenes.
struct App {
  App(bool mobile, const std::filesystem::path& folder, dr::ServiceSettings settings = {}) : world(7) {
    world.addSystem<dr::AppStorage>(mobile, folder);
    world.addSystem<dr::Services>(folder, std::move(settings));
    scenes::registerAll(world);
  }
  // Memory only (no folder): the desktop build's store starts empty and is never written.
  App() : world(7) {
    world.addSystem<dr::AppStorage>();
    world.addSystem<dr::Services>();
    scenes::registerAll(world);
  }
  // Loads the first scene, which brings the profile; its creation hook has run on return.
  Main& boot() {
    world.loadSceneNow("Boot");
    return *Main::instance;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(1.0f / 60.0f);
  }
  dr::Services& services() { return *world.system<dr::Services>(); }
  dr::World world;
};

} // namespace test
