/*
 * Spreads costs outward from the goal, leaving in next_ the links that path then follows; before
 * compute, or after one with an out-of-range goal, reaches is false and path writes nothing.
 */
#include "platform/nav/FlowField.hpp"

#include <limits>
#include <queue>

namespace dr {

void FlowField::compute(const NavGraph& graph, int goal, const Vec3& goalPos) {
  const size_t n = static_cast<size_t>(graph.size());
  goal_ = goal;
  cost_.assign(n, std::numeric_limits<float>::infinity());
  next_.assign(n, -1);
  if (goal < 0 || goal >= graph.size()) return;
  std::vector<Vec3> entry(n); // where the path enters each polygon
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  cost_[static_cast<size_t>(goal)] = 0;
  entry[static_cast<size_t>(goal)] = goalPos;
  open.push({0.0f, goal});
  while (!open.empty()) {
    const auto [c, u] = open.top();
    open.pop();
    // A polygon is queued again whenever its cost drops: queued at 9, then at 7, it is expanded at
    // 7 and the 9 is dropped here.
    if (c > cost_[static_cast<size_t>(u)]) continue; // a stale entry
    const Vec3 from = entry[static_cast<size_t>(u)];
    for (const NavGraph::Edge* e = graph.edgesBegin(u); e != graph.edgesEnd(u); ++e) {
      const float nc = c + glm::length(e->portal - from);
      const size_t v = static_cast<size_t>(e->to);
      if (nc < cost_[v]) {
        cost_[v] = nc;
        // The edge runs u to v but is travelled v to u, so the graph must link both ways.
        next_[v] = u;
        entry[v] = e->portal;
        open.push({nc, e->to});
      }
    }
  }
}

bool FlowField::reaches(int from) const {
  return from >= 0 && static_cast<size_t>(from) < cost_.size() &&
         cost_[static_cast<size_t>(from)] < std::numeric_limits<float>::infinity();
}

int FlowField::path(const NavGraph& graph, int from, NavPolyRef* out, int max) const {
  if (!reaches(from) || max <= 0) return 0;
  int n = 0;
  // The goal's -1 ends the walk after the goal is written; a smaller max cuts off the goal's end.
  for (int at = from; at >= 0 && n < max; at = next_[static_cast<size_t>(at)]) out[n++] = graph.refOf(at);
  return n;
}

} // namespace dr
