/*
 * Ties scene names to the functions that build them, opens the game by those names and gathers the
 * headless report.
 */
#include "scenes/Scenes.hpp"

#include "scenes/ArenaScene.hpp"
#include "scenes/BootScene.hpp"
#include "scenes/LevelContent.hpp"
#include "scenes/LevelScene.hpp"
#include "scenes/MapScene.hpp"
#include "scenes/MenuScene.hpp"
#include "scenes/OptionsPanel.hpp"
#include "scenes/UpgradesScene.hpp"

namespace scenes {

void registerAll(dr::World& world) {
  world.scenes().add("Boot", buildBoot);
  world.scenes().add("Arena", buildArena);
  world.scenes().add("MainMenu", buildMainMenu);
  world.scenes().add("Upgrades", buildUpgrades);
  world.scenes().add("Map", buildMapChoice);
  // The level scenes share one builder, and each lambda fixes its level number.
  world.scenes().add("Level1", [](dr::World& w) { buildLevel(w, 1); });
  world.scenes().add("Level2", [](dr::World& w) { buildLevel(w, 2); });
  world.scenes().add("Level3", [](dr::World& w) { buildLevel(w, 3); });
}

std::string firstScene() { return "Boot"; }

// Looks scenes up by name, so registerAll must have run first.
bool openGame(dr::World& world, const std::string& scene) {
  if (!scene.empty()) return world.loadSceneNow(scene);
  // A failed first scene stops here, before the title screen or level is requested.
  if (!world.loadSceneNow(firstScene())) return false;
  return world.scenes().load(world.scenes().has("MainMenu") ? "MainMenu" : "Level1");
}

void report(dr::World& world, dr::Report& out) {
  reportLevel(world, out);
  reportOptions(world, out);
}

} // namespace scenes
