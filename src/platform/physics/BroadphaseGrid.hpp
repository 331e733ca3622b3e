#pragma once
// Broadphase: the pairs of boxes that overlap, found with a uniform grid over the ground plane
// (x and z; the game is seen from above and its volumes spread out flat). Each box goes into the
// cells it covers and only boxes sharing a cell are compared, so a thousand small volumes over a
// level cost a few thousand box tests. The cell size follows the boxes' average size; a box that
// would cover very many cells (a huge volume) is compared with every other box instead.
//
// Boxes may carry a group (the physics layer): a cell's boxes are laid out group after group and
// only groups that meet are compared, so a crowd of volumes that never meet one another (the
// enemies) costs no pair tests among themselves however densely it packs.
#include "platform/physics/Shape.hpp"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace dr {

class BroadphaseGrid {
public:
  using Pair = std::pair<uint32_t, uint32_t>; // indices into the boxes given, first < second
  static constexpr int kGroups = 64;
  // Bit g of row f: groups f and g meet. Callers keep it symmetric.
  using Meets = std::array<uint64_t, kGroups>;

  // Replaces `out` with every pair of overlapping boxes (touching counts; the exact test
  // decides), each once, in a fixed order for a given input.
  void findPairs(const std::vector<Aabb>& boxes, std::vector<Pair>& out);
  // The same, keeping only pairs whose groups meet. `groups` holds one group (0..63) per box.
  void findPairs(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& groups, const Meets& meets,
                 std::vector<Pair>& out);

private:
  struct CellRange {
    int x0, z0, x1, z1;
  };
  // Kept between calls to reuse their storage.
  std::vector<CellRange> ranges_;
  std::vector<uint32_t> cellStart_; // per cell, where its entries begin (prefix sums)
  std::vector<uint32_t> cursor_;    // per cell, the next free entry while filling
  std::vector<uint32_t> entries_;   // box indices, cell after cell
  std::vector<uint32_t> large_;     // boxes kept out of the grid
  std::vector<uint8_t> inGrid_;
  std::vector<uint32_t> order_; // box indices, group after group
  std::vector<uint8_t> zeros_;  // the single group of the ungrouped call
  std::vector<uint32_t> runs_;  // within one cell, where each group's entries begin
};

} // namespace dr
