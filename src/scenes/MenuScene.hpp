#pragma once
// The title, "MainMenu": the game's name over a graveyard at dusk where the character stands
// guard, and the play button (the first play goes straight into the first map).
#include "platform/core/World.hpp"

namespace scenes {

void buildMainMenu(dr::World& world);

} // namespace scenes
