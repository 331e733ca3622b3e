#pragma once
// Nearby items on the ground plane (x, z): a dense grid of square cells over the items' bounds,
// filled once per navigation step by a counting sort. Cells are stored row by row, so the cells
// of one row of a query's square are one run of items. A query for the few nearest items looks
// first at the cells round the point and reaches out to the full range only when those hold too
// few, so a packed horde costs the same per agent as a sparse one.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dr {

class NeighbourGrid {
public:
  struct Found {
    int index;
    float distance2; // squared flat distance
  };

  // Replaces the contents: item i stands at (xs[i], zs[i]). cellSize, units, > 0; items spread
  // so wide that the cells would far outnumber them get larger cells (the answers are the same).
  void build(const float* xs, const float* zs, int count, float cellSize);

  // The at most `max` items within `range` of (x, z) that `accept(index)` admits, nearest first
  // (equal distances: lower index first), written to `out`; returns how many. The search starts
  // `hint` units out (for a point that has barely moved, the reach of its last answer; 0 for
  // none) and widens until it holds `max` items or reaches `range`.
  template <class Accept>
  int nearest(float x, float z, float range, float hint, int max, Found* out, Accept&& accept) const;

private:
  int column(float x) const; // clamped to the grid, so a point outside it searches the border cells
  int row(float z) const;
  template <class Accept> int gather(float x, float z, float range, int max, Found* out, Accept& accept) const;

  float cell_ = 1.0f, inv_ = 1.0f;
  float x0_ = 0, z0_ = 0; // the grid's corner
  int width_ = 1, height_ = 1;
  std::vector<uint32_t> start_; // cell c (row * width_ + column) holds items [start_[c], start_[c + 1])
  std::vector<float> itemX_, itemZ_;
  std::vector<int> itemIndex_;
  std::vector<uint32_t> cellOfItem_;
  mutable std::vector<Found> scratch_; // a query's candidates; one per item at most, and one spare
};

inline int NeighbourGrid::column(float x) const {
  const float f = (x - x0_) * inv_;
  if (!(f >= 0.0f)) return 0; // also NaN
  return f >= static_cast<float>(width_ - 1) ? width_ - 1 : static_cast<int>(f);
}

inline int NeighbourGrid::row(float z) const {
  const float f = (z - z0_) * inv_;
  if (!(f >= 0.0f)) return 0;
  return f >= static_cast<float>(height_ - 1) ? height_ - 1 : static_cast<int>(f);
}

template <class Accept>
int NeighbourGrid::gather(float x, float z, float range, int max, Found* out, Accept& accept) const {
  const float r2 = range * range;
  // First every item of the square's rows within range into the scratch list, without a branch
  // per item; then the short sorted list from those few.
  Found* candidates = scratch_.data();
  size_t m = 0;
  const int cx0 = column(x - range), cx1 = column(x + range);
  const int cz0 = row(z - range), cz1 = row(z + range);
  const float* ix = itemX_.data();
  const float* iz = itemZ_.data();
  const int* idx = itemIndex_.data();
  for (int cz = cz0; cz <= cz1; ++cz) {
    const size_t first = static_cast<size_t>(cz) * static_cast<size_t>(width_);
    for (uint32_t k = start_[first + static_cast<size_t>(cx0)], e = start_[first + static_cast<size_t>(cx1) + 1]; k < e;
         ++k) {
      const float dx = ix[k] - x, dz = iz[k] - z;
      const float d2 = dx * dx + dz * dz;
      candidates[m] = {idx[k], d2};
      m += static_cast<size_t>(d2 <= r2);
    }
  }
  int n = 0;
  for (size_t c = 0; c < m; ++c) {
    const Found f = candidates[c];
    if (n == max &&
        (f.distance2 > out[n - 1].distance2 || (f.distance2 == out[n - 1].distance2 && f.index > out[n - 1].index)))
      continue;
    if (!accept(f.index)) continue;
    int j = n < max ? n++ : max - 1; // insertion into the short sorted list
    while (j > 0 && (out[j - 1].distance2 > f.distance2 ||
                     (out[j - 1].distance2 == f.distance2 && out[j - 1].index > f.index))) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = f;
  }
  return n;
}

template <class Accept>
int NeighbourGrid::nearest(float x, float z, float range, float hint, int max, Found* out, Accept&& accept) const {
  if (max <= 0 || itemIndex_.empty() || !(range > 0)) return 0;
  // The cells round the point first, then ever wider: once a square holds `max` items, nothing
  // outside it can be nearer.
  for (float r = hint > 0 ? hint : 0.5f * cell_; r < range; r *= 2.0f) {
    const int n = gather(x, z, r, max, out, accept);
    if (n == max) return n;
  }
  return gather(x, z, range, max, out, accept);
}

} // namespace dr
