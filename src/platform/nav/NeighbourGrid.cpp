#include "platform/nav/NeighbourGrid.hpp"

#include <algorithm>
#include <cmath>

namespace dr {

namespace {
constexpr int64_t kMinCells = 4096; // a small map's grid at the cell size asked for
constexpr int64_t kCellsPerItem = 4;
} // namespace

void NeighbourGrid::build(const float* xs, const float* zs, int count, float cellSize) {
  const auto n = static_cast<size_t>(std::max(count, 0));
  float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
  for (size_t i = 0; i < n; ++i) { // an item off the finite plane sits in a border cell
    if (std::isfinite(xs[i])) minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]);
    if (std::isfinite(zs[i])) minZ = std::min(minZ, zs[i]), maxZ = std::max(maxZ, zs[i]);
  }
  if (!(minX <= maxX)) minX = maxX = 0;
  if (!(minZ <= maxZ)) minZ = maxZ = 0;
  x0_ = minX;
  z0_ = minZ;
  // Cells sized as asked unless the items spread so far that the grid would hold many more cells
  // than items: then coarser, until it fits.
  cell_ = std::max(cellSize, 1e-3f);
  const int64_t limit = std::max(kMinCells, kCellsPerItem * static_cast<int64_t>(n));
  for (;;) {
    const double w = std::floor((static_cast<double>(maxX) - minX) / cell_) + 1;
    const double h = std::floor((static_cast<double>(maxZ) - minZ) / cell_) + 1;
    if (w * h <= static_cast<double>(limit)) {
      width_ = static_cast<int>(w);
      height_ = static_cast<int>(h);
      break;
    }
    cell_ *= std::max(1.5f, static_cast<float>(std::sqrt(w * h / static_cast<double>(limit))));
  }
  inv_ = 1.0f / cell_;
  const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  start_.assign(cells + 1, 0);
  cellOfItem_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const auto c = static_cast<uint32_t>(row(zs[i]) * width_ + column(xs[i]));
    cellOfItem_[i] = c;
    ++start_[c + 1];
  }
  for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  itemX_.resize(n);
  itemZ_.resize(n);
  itemIndex_.resize(n);
  scratch_.resize(n + 1);
  // Filled in index order, so each cell lists its items by index: the same walk every time. The
  // starts serve as filling cursors and are shifted back after.
  for (size_t i = 0; i < n; ++i) {
    const uint32_t k = start_[cellOfItem_[i]]++;
    itemX_[k] = xs[i];
    itemZ_[k] = zs[i];
    itemIndex_[k] = static_cast<int>(i);
  }
  for (size_t c = cells; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
}

} // namespace dr
