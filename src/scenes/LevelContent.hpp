#pragma once
// What fills a map beyond its run manager: light and camera, the ground (layer 12) and the
// obstacles that the navigation mesh is built from, the spawn points, the physics-tick counter,
// the spawner with the map's enemy templates, the character with the camera following it, and the
// HUD.
#include "platform/core/Report.hpp"
#include "platform/core/World.hpp"

class GM;

namespace scenes {

// Builds map `stage`'s content around its run manager (inside the scene's construction scope).
void buildLevelContent(dr::World& world, GM& gm, int stage);
// In a level: where the character stands (ground x and z), the day, the enemies alive (emerging
// or fighting) and the enemies spawned so far.
void reportLevel(dr::World& world, dr::Report& out);

} // namespace scenes
