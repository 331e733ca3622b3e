#pragma once
// Broadphase: the pairs of boxes that overlap, found by sorting the boxes along the axis on
// which they are most spread out and sweeping that axis. Cost is the sort plus the pairs that
// overlap on the sweep axis, so a thousand small volumes spread over a level cost little; one
// long volume (a beam) only adds the volumes along its length.
#include "platform/physics/Shape.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace dr {

class SweepAndPrune {
public:
  using Pair = std::pair<uint32_t, uint32_t>; // indices into the boxes given, first < second

  // Replaces `out` with every pair of overlapping boxes (touching counts; the exact test
  // decides), in a fixed order for a given input.
  void findPairs(const std::vector<Aabb>& boxes, std::vector<Pair>& out);

private:
  struct Item {
    float min, max;
    uint32_t index;
  };
  std::vector<Item> items_; // kept between calls to reuse the allocation
};

} // namespace dr
