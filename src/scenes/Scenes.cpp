#include "scenes/Scenes.hpp"

#include "scenes/BootScene.hpp"

namespace scenes {

void registerAll(dr::World& world) { world.scenes().add("Boot", buildBoot); }

std::string firstScene() { return "Boot"; }

void report(dr::World& /*world*/, dr::Report& /*out*/) {}

} // namespace scenes
