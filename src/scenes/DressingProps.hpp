#pragma once
// The prop kinds the dressing builds from primitive shapes (a tree, a grave, a machine...), and
// the looks it gives the obstacles without leaving their footprints.
#include "scenes/DressingBatches.hpp"
#include "scenes/MapTable.hpp"

#include <string_view>

namespace scenes::dressing {

// A prop kind: its name, whether it is tall (kept off the playable ground, like the ground cover
// meant for beyond it), its footprint's half
// extents along its own x and z (for keeping scattered props apart) and its builder.
struct PropKind {
  std::string_view name;
  bool tall;
  float rx, rz;
  void (*build)(Placer&);
};

// The kind of that name, or null.
const PropKind* findKind(std::string_view name);

// Adds the look of obstacle `o` of map `stage`: parts on and around its box, within its footprint.
void dressObstacle(Batches& out, int stage, const Obstacle& o);

} // namespace scenes::dressing
