#pragma once
// A map's dressing: the tiled ground, the ground beyond the playable rectangle and its rim, the
// paths and patches, the props that make the map a place, and a look for each obstacle that keeps
// to its footprint. Everything is merged into a few static meshes per colour and area of the map,
// adds nothing that blocks walking or stops a ray, and draws no numbers from the world's random
// source (scatter uses its own seeded generator), so a run plays the same with or without it.
// Rows of detail 2 and 3 (DressingTable.hpp) show only at that quality level or above.
#include "scenes/DressingTable.hpp"

#include <span>
#include <string>
#include <vector>

namespace dr {
class MeshRenderer;
class World;
} // namespace dr

namespace scenes {

// Dresses map `stage` in `w` (the current scene). The tiles cover the plain ground, whose
// renderer is switched off (its object stays the ray target and the navigation ground).
void buildMapDressing(dr::World& w, int stage, dr::MeshRenderer& plainGround);

// Every dressing table, for the check.
struct DressingTables {
  std::span<const GroundDressing> grounds = kGroundDressingTable;
  std::span<const GroundStrip> strips = kGroundStripTable;
  std::span<const GroundPatch> patches = kGroundPatchTable;
  std::span<const PropRow> props = kPropTable;
  std::span<const ScatterRow> scatters = kScatterTable;
};
// What is wrong with `tables`, naming the table and the bad row; empty when they are sound.
std::string checkDressingTables(const DressingTables& tables = {});

// The prop kinds the dressing knows, and whether a kind is tall (kept off the playable ground).
bool knownPropKind(std::string_view kind);
bool tallPropKind(std::string_view kind);

} // namespace scenes
