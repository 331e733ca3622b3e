#include "platform/nav/NeighbourGrid.hpp"

#include <algorithm>
#include <cmath>

namespace dr {

void NeighbourGrid::build(const float* xs, const float* zs, int count, float cellSize) {
  cell_ = std::max(cellSize, 1e-3f);
  inv_ = 1.0f / cell_;
  // About two buckets per item keeps unrelated cells from sharing one.
  uint32_t buckets = 64;
  while (buckets < 2u * static_cast<uint32_t>(std::max(count, 0))) buckets <<= 1;
  mask_ = buckets - 1;
  start_.assign(buckets + 1, 0);
  bucketOfItem_.resize(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const uint32_t b = bucketOf(cellOf(xs[i]), cellOf(zs[i]));
    bucketOfItem_[static_cast<size_t>(i)] = b;
    ++start_[b + 1];
  }
  for (uint32_t b = 0; b < buckets; ++b) start_[b + 1] += start_[b];
  items_.resize(static_cast<size_t>(std::max(count, 0)));
  scratch_.resize(items_.size() + 1);
  // Filled in index order, so each bucket lists its items by index: the same walk every time.
  cursor_.assign(start_.begin(), start_.end() - 1);
  for (int i = 0; i < count; ++i) {
    const auto cx = static_cast<int32_t>(cellOf(xs[i])), cz = static_cast<int32_t>(cellOf(zs[i]));
    items_[cursor_[bucketOfItem_[static_cast<size_t>(i)]]++] = {xs[i], zs[i], cx, cz, i};
  }
}

} // namespace dr
