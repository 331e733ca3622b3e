#pragma once
// A headless world with the app's storage (a fresh temporary data folder, or memory only), the
// local outside services and the real profile object, plus a log catcher for storage messages.
#include "platform/core/World.hpp"
#include "platform/services/Services.hpp"
#include "platform/storage/AppStorage.hpp"
#include "profile/Main.hpp"
#include "scenes/ProfileObject.hpp"
#include "scenes/Scenes.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <string>

namespace test {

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
