#pragma once
// The three maps, "Level1" to "Level3": each carries the profile object and one run manager.
// The player, the spawner, the HUD and the end window join these scenes as they are built; the
// run manager's references to them stay null until then.
#include "platform/core/World.hpp"

namespace scenes {

// Builds map `stage` (1..3).
void buildLevel(dr::World& world, int stage);

} // namespace scenes
