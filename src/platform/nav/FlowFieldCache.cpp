/*
 * Looks among the kept fields first; a miss counts the request and may compute a field, over the
 * least recently used one when full. The returned pointer is good until a later call makes a field
 * or clear runs.
 */
#include "platform/nav/FlowFieldCache.hpp"

#include <algorithm>

namespace dr {

namespace {
constexpr long long kRequestWindow = 120; // frames a request count is kept
} // namespace

void FlowFieldCache::clear() {
  entries_.clear();
  requests_.clear();
  madeFrame_ = -1;
}

const FlowField* FlowFieldCache::fieldFor(const NavGraph& graph, int goal, const Vec3& goalPos, long long frame) {
  for (auto& e : entries_) {
    if (e.field.goal() == goal) {
      e.lastUse = frame;
      return &e.field;
    }
  }
  if (frame - requestsFrame_ > kRequestWindow) {
    requests_.clear();
    requestsFrame_ = frame;
  }
  // Counting comes before the frame check, so a goal turned away this frame still gains: with
  // minRequests_ 3, the third request can build.
  if (++requests_[goal] < minRequests_ || madeFrame_ == frame) return nullptr;
  requests_.erase(goal);
  madeFrame_ = frame;
  ++made_;
  Entry* slot = nullptr;
  if (static_cast<int>(entries_.size()) < capacity_) {
    slot = &entries_.emplace_back();
  } else {
    slot = &*std::min_element(entries_.begin(), entries_.end(),
                              [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
  }
  slot->field.compute(graph, goal, goalPos);
  slot->lastUse = frame;
  return &slot->field;
}

} // namespace dr
