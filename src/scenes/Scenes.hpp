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
// Opens the game: the named scene when one is given, otherwise the first scene (which brings the
// profile) followed at the end of its first frame by the title screen, or by the first map while
// the game has no title screen. False, with the error logged, for an unknown name.
bool openGame(dr::World& world, const std::string& scene);
// Adds what a headless run reports about the current scene.
void report(dr::World& world, dr::Report& out);

} // namespace scenes
