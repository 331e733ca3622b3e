#pragma once
// A headless world with the app's storage (a fresh temporary data folder, or memory only), the
// local outside services and the real profile object.
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "profile/Main.hpp"
#include "profile/SaveData.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>

namespace test {

// One app start: storage for the build (`mobile`) in `folder`, services, and the scenes.
struct App {
  App(bool mobile, const std::filesystem::path& folder, dr::ServiceSettings settings = {}) : world(7) {
    world.addSystem<dr::AppStorage>(mobile, folder);
    world.addSystem<dr::Services>(folder, std::move(settings));
    scenes::registerAll(world);
  }
  // The same, with the data folder's file-system calls made through `ops` (to make some fail).
  App(bool mobile, const std::filesystem::path& folder, std::shared_ptr<dr::FileOps> ops) : world(7) {
    world.addSystem<dr::AppStorage>(mobile, folder, std::move(ops));
    world.addSystem<dr::Services>(folder, dr::ServiceSettings{});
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

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void put(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

inline SaveData snapshot(Main& m) {
  SaveData d;
  m.PopulateSaveData(d);
  return d;
}

// The profile of a first start. Call it while no other profile is alive: a second one would
// remove itself and hand back the first.
inline SaveData firstRunRecord() {
  EXPECT_FALSE(Main::instance) << "firstRunRecord() needs to run before the test's own app starts";
  App app;
  return snapshot(app.boot());
}

} // namespace test
