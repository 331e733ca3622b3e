#pragma once
// The game's content: every scene and object template, built in code.
#include "platform/core/Report.hpp"
#include "platform/core/World.hpp"

#include <string>

namespace scenes {

// Registers every scene and template with the world.
void registerAll(dr::World& world);
// The scene the game opens with.
std::string firstScene();
// Adds what a headless run reports about the current scene.
void report(dr::World& world, dr::Report& out);

} // namespace scenes
