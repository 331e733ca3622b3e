#pragma once
// A few recent shared fields, keyed by goal polygon. A field is made only for a goal that several
// requests name (every enemy chasing the player lands on the player's polygon), and at most one
// is made per frame, so a burst of unrelated destinations never turns into a burst of searches.
#include "platform/nav/FlowField.hpp"

#include <unordered_map>
#include <vector>

namespace dr {

class FlowFieldCache {
public:
  explicit FlowFieldCache(int capacity = 4, int minRequests = 3) : capacity_(capacity), minRequests_(minRequests) {}

  void clear();
  // The field toward `goal` if there is one or one may be made now; null otherwise.
  const FlowField* fieldFor(const NavGraph& graph, int goal, const Vec3& goalPos, long long frame);
  int fieldsMade() const { return made_; }

private:
  struct Entry {
    FlowField field;
    long long lastUse = 0;
  };
  int capacity_;
  int minRequests_;
  std::vector<Entry> entries_;
  std::unordered_map<int, int> requests_; // goal -> requests since requestsFrame_
  long long requestsFrame_ = 0;
  long long madeFrame_ = -1;
  int made_ = 0;
};

} // namespace dr
