#pragma once
// Nearby items on the ground plane (x, z): a uniform grid of square cells, hashed into a table
// that is filled once per navigation step by a counting sort. A query for the few nearest items
// looks first at the cells round the point and reaches out to the full range only when those
// hold too few, so a packed horde costs the same per agent as a sparse one.
#include <cmath>
#include <cstdint>
#include <vector>

namespace dr {

class NeighbourGrid {
public:
  struct Found {
    int index;
    float distance2; // squared flat distance
  };

  // Replaces the contents: item i stands at (xs[i], zs[i]). cellSize, units, > 0.
  void build(const float* xs, const float* zs, int count, float cellSize);

  // The at most `max` items within `range` of (x, z) that `accept(index)` admits, nearest first
  // (equal distances: lower index first), written to `out`; returns how many. The search starts
  // `hint` units out (for a point that has barely moved, the reach of its last answer; 0 for
  // none) and widens until it holds `max` items or reaches `range`.
  template <class Accept>
  int nearest(float x, float z, float range, float hint, int max, Found* out, Accept&& accept) const;

private:
  struct Item {
    float x, z;
    int32_t cx, cz; // its cell
    int index;
  };
  int64_t cellOf(float v) const;
  uint32_t bucketOf(int64_t cx, int64_t cz) const;
  template <class Accept> int gather(float x, float z, float range, int max, Found* out, Accept& accept) const;

  float cell_ = 1.0f, inv_ = 1.0f;
  uint32_t mask_ = 0;
  std::vector<uint32_t> start_; // bucket b holds items_[start_[b], start_[b + 1])
  std::vector<Item> items_;
  std::vector<uint32_t> bucketOfItem_;
  mutable std::vector<Found> scratch_; // a query's candidates; one per item at most, and one spare
  std::vector<uint32_t> cursor_;       // filling position per bucket, kept to spare an allocation per build
};

inline int64_t NeighbourGrid::cellOf(float v) const { return static_cast<int64_t>(std::floor(v * inv_)); }

inline uint32_t NeighbourGrid::bucketOf(int64_t cx, int64_t cz) const {
  const auto ux = static_cast<uint32_t>(cx), uz = static_cast<uint32_t>(cz);
  return ((ux * 73856093u) ^ (uz * 19349663u)) & mask_;
}

template <class Accept>
int NeighbourGrid::gather(float x, float z, float range, int max, Found* out, Accept& accept) const {
  const float r2 = range * range;
  // First every item of the cells in range into the scratch list, without a branch per item;
  // then the short sorted list from those few.
  Found* candidates = scratch_.data();
  size_t m = 0;
  const int64_t x0 = cellOf(x - range), x1 = cellOf(x + range);
  const int64_t z0 = cellOf(z - range), z1 = cellOf(z + range);
  for (int64_t cz = z0; cz <= z1; ++cz)
    for (int64_t cx = x0; cx <= x1; ++cx) {
      const uint32_t b = bucketOf(cx, cz);
      const auto icx = static_cast<int32_t>(cx), icz = static_cast<int32_t>(cz);
      for (uint32_t k = start_[b], e = start_[b + 1]; k < e; ++k) {
        const Item& it = items_[k];
        const float dx = it.x - x, dz = it.z - z;
        const float d2 = dx * dx + dz * dz;
        candidates[m] = {it.index, d2};
        // Cells that share a bucket are visited more than once: an item counts in its own cell only.
        m += static_cast<size_t>((d2 <= r2) & (it.cx == icx) & (it.cz == icz));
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
  if (max <= 0 || items_.empty() || !(range > 0)) return 0;
  // The cells round the point first, then ever wider: once a square holds `max` items, nothing
  // outside it can be nearer.
  for (float r = hint > 0 ? hint : 0.5f * cell_; r < range; r *= 2.0f) {
    const int n = gather(x, z, r, max, out, accept);
    if (n == max) return n;
  }
  return gather(x, z, range, max, out, accept);
}

} // namespace dr
