/*
 * Finds overlapping box pairs by sorting the boxes on one axis, then testing each box against
 * those that start before it ends.
 */
#include "platform/physics/SweepAndPrune.hpp"

#include <algorithm>

namespace dr {

void SweepAndPrune::findPairs(const std::vector<Aabb>& boxes, std::vector<Pair>& out) {
  out.clear();
  const size_t n = boxes.size();
  if (n < 2) return;

  // Sweep the axis with the widest spread of box centres (x or z in a top-down level).
  Vec3 sum(0), sumSq(0);
  for (const Aabb& b : boxes) {
    const Vec3 c = (b.min + b.max) * 0.5f;
    sum += c;
    sumSq += c * c;
  }
  // Mean of squares minus squared mean, per axis: centres 0 and 4 give 8 - 4 = 4.
  const Vec3 var = sumSq / float(n) - (sum / float(n)) * (sum / float(n));
  int axis = 0;
  if (var.y > var[axis]) axis = 1;
  if (var.z > var[axis]) axis = 2;

  items_.resize(n);
  for (uint32_t i = 0; i < n; ++i) items_[i] = {boxes[i].min[axis], boxes[i].max[axis], i};
  // The index breaks ties, so equal minima still give a fixed pair order.
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.min < b.min || (a.min == b.min && a.index < b.index); });

  for (size_t i = 0; i < n; ++i) {
    const Item& a = items_[i];
    const Aabb& ba = boxes[a.index];
    // Minima ascend, so the first one past a.max ends the scan; <= keeps touching boxes.
    for (size_t j = i + 1; j < n && items_[j].min <= a.max; ++j) {
      const uint32_t k = items_[j].index;
      if (!ba.overlaps(boxes[k])) continue;
      out.emplace_back(std::min(a.index, k), std::max(a.index, k));
    }
  }
}

} // namespace dr
