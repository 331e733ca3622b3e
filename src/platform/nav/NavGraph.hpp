#pragma once
// The polygons of a Detour mesh as a plain graph: dense indices, and for each polygon its
// neighbours with the midpoint of the edge they share. Shared paths search this graph.
#include "platform/core/Math.hpp"

#include <cstdint>
#include <vector>

class dtNavMesh; // Detour's mesh; its header stays with the sources of this folder

namespace dr {

// A Detour polygon reference, kept as its plain integer so this header needs no Detour header
// (NavGraph.cpp checks that the two match).
using NavPolyRef = uint32_t;

class NavGraph {
public:
  struct Edge {
    int to;      // neighbour's index
    Vec3 portal; // midpoint of the shared edge
  };

  void build(const dtNavMesh& mesh);
  void clear();

  int size() const { return static_cast<int>(refs_.size()); }
  // Dense index of a polygon, or -1 for a reference this graph does not know.
  int indexOf(NavPolyRef ref) const;
  NavPolyRef refOf(int index) const { return refs_[static_cast<size_t>(index)]; }
  const Edge* edgesBegin(int index) const { return edges_.data() + first_[static_cast<size_t>(index)]; }
  const Edge* edgesEnd(int index) const { return edges_.data() + first_[static_cast<size_t>(index) + 1]; }

private:
  const dtNavMesh* mesh_ = nullptr;
  std::vector<int> tileBase_; // dense index of each tile's first polygon, -1 for empty tiles
  std::vector<NavPolyRef> refs_;
  std::vector<int> first_; // edges of polygon i are [first_[i], first_[i + 1])
  std::vector<Edge> edges_;
};

} // namespace dr
