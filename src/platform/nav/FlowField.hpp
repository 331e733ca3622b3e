#pragma once
// Cheapest ways to one goal polygon from every polygon of the mesh (Dijkstra over the polygon
// graph, measured between shared-edge midpoints as Detour's own search does). Every agent that
// heads for the same goal reads its path from here instead of searching on its own.
#include "platform/nav/NavGraph.hpp"

#include <vector>

namespace dr {

class FlowField {
public:
  void compute(const NavGraph& graph, int goal, const Vec3& goalPos);

  int goal() const { return goal_; }
  bool reaches(int from) const;
  // Writes the polygons from `from` toward the goal into `out` (at most `max`); returns how many
  // were written, 0 when the goal cannot be reached from there.
  int path(const NavGraph& graph, int from, NavPolyRef* out, int max) const;

private:
  int goal_ = -1;
  std::vector<float> cost_;
  std::vector<int> next_; // the neighbour one step closer to the goal; -1 at the goal or unreached
};

} // namespace dr
