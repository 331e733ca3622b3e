#include "platform/physics/BroadphaseGrid.hpp"

#include <algorithm>
#include <cmath>

namespace dr {
namespace {
constexpr int kMaxCellsPerAxis = 128;
constexpr int kMaxCellsPerBox = 256;
} // namespace

void BroadphaseGrid::findPairs(const std::vector<Aabb>& boxes, std::vector<Pair>& out) {
  zeros_.assign(boxes.size(), 0);
  Meets all{};
  all[0] = 1;
  findPairs(boxes, zeros_, all, out);
}

void BroadphaseGrid::findPairs(const std::vector<Aabb>& boxes, const std::vector<uint8_t>& groups, const Meets& meets,
                               std::vector<Pair>& out) {
  out.clear();
  const uint32_t n = static_cast<uint32_t>(boxes.size());
  if (n < 2) return;

  // Grid extent and cell size from the boxes themselves; boxes with non-finite bounds stay out.
  float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY, sizeSum = 0;
  uint32_t finite = 0;
  inGrid_.assign(n, 0);
  for (uint32_t i = 0; i < n; ++i) {
    const Aabb& b = boxes[i];
    if (!std::isfinite(b.min.x) || !std::isfinite(b.min.z) || !std::isfinite(b.max.x) || !std::isfinite(b.max.z))
      continue;
    inGrid_[i] = 1;
    ++finite;
    minX = std::min(minX, b.min.x);
    minZ = std::min(minZ, b.min.z);
    maxX = std::max(maxX, b.max.x);
    maxZ = std::max(maxZ, b.max.z);
    sizeSum += std::max(b.max.x - b.min.x, b.max.z - b.min.z);
  }
  float cell = finite ? 2.0f * sizeSum / float(finite) : 1.0f;
  cell = std::max({cell, (maxX - minX) / kMaxCellsPerAxis, (maxZ - minZ) / kMaxCellsPerAxis, 1e-3f});
  const int dimX = finite ? std::min(kMaxCellsPerAxis, int((maxX - minX) / cell) + 1) : 1;
  const int dimZ = finite ? std::min(kMaxCellsPerAxis, int((maxZ - minZ) / cell) + 1) : 1;
  auto cellX = [&](float x) { return std::clamp(int((x - minX) / cell), 0, dimX - 1); };
  auto cellZ = [&](float z) { return std::clamp(int((z - minZ) / cell), 0, dimZ - 1); };

  // Count each box into its cells, then lay the entries out cell after cell.
  ranges_.resize(n);
  large_.clear();
  auto group = [&](uint32_t i) { return groups[i] & (kGroups - 1); };
  auto meet = [&](uint32_t a, uint32_t b) { return (meets[group(a)] >> group(b)) & 1u; };
  // The boxes group after group (a counting sort, stable), so that each cell lists them so too.
  std::array<uint32_t, kGroups + 1> groupStart{};
  for (uint32_t i = 0; i < n; ++i) ++groupStart[group(i) + 1];
  for (int g = 1; g <= kGroups; ++g) groupStart[g] += groupStart[g - 1];
  order_.resize(n);
  for (uint32_t i = 0; i < n; ++i) order_[groupStart[group(i)]++] = i;

  cellStart_.assign(size_t(dimX) * dimZ + 1, 0);
  for (uint32_t i = 0; i < n; ++i) {
    if (!inGrid_[i]) {
      large_.push_back(i);
      continue;
    }
    const Aabb& b = boxes[i];
    CellRange r{cellX(b.min.x), cellZ(b.min.z), cellX(b.max.x), cellZ(b.max.z)};
    if ((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1) > kMaxCellsPerBox) {
      inGrid_[i] = 0;
      large_.push_back(i);
      continue;
    }
    ranges_[i] = r;
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) ++cellStart_[size_t(z) * dimX + x + 1];
  }
  for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  entries_.resize(cellStart_.back());
  cursor_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (uint32_t i : order_) {
    if (!inGrid_[i]) continue;
    const CellRange& r = ranges_[i];
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) entries_[cursor_[size_t(z) * dimX + x]++] = i;
  }

  // Pairs within each cell, between the groups that meet. Two boxes can share several cells; the
  // pair is reported only from the first of them (the cell at the larger of their two lower corners).
  auto test = [&](uint32_t a, uint32_t b, int x, int z) {
    const CellRange& ra = ranges_[a];
    const CellRange& rb = ranges_[b];
    if (std::max(ra.x0, rb.x0) != x || std::max(ra.z0, rb.z0) != z) return;
    if (boxes[a].overlaps(boxes[b])) out.emplace_back(std::min(a, b), std::max(a, b));
  };
  for (int z = 0; z < dimZ; ++z)
    for (int x = 0; x < dimX; ++x) {
      const size_t c = size_t(z) * dimX + x;
      const uint32_t begin = cellStart_[c], end = cellStart_[c + 1];
      if (end - begin < 2) continue;
      runs_.clear();
      for (uint32_t i = begin; i < end; ++i)
        if (i == begin || group(entries_[i]) != group(entries_[i - 1])) runs_.push_back(i);
      runs_.push_back(end);
      const size_t groupsHere = runs_.size() - 1;
      for (size_t r = 0; r < groupsHere; ++r)
        for (size_t q = r; q < groupsHere; ++q) {
          if (!meet(entries_[runs_[r]], entries_[runs_[q]])) continue;
          for (uint32_t i = runs_[r]; i < runs_[r + 1]; ++i)
            for (uint32_t j = q == r ? i + 1 : runs_[q]; j < runs_[q + 1]; ++j) test(entries_[i], entries_[j], x, z);
        }
    }

  // Boxes kept out of the grid meet everything by direct test.
  for (size_t k = 0; k < large_.size(); ++k) {
    const uint32_t a = large_[k];
    for (uint32_t b = 0; b < n; ++b) {
      if (b == a || (!inGrid_[b] && b < a)) continue; // a pair of two large boxes once
      if (!meet(a, b)) continue;
      if (boxes[a].overlaps(boxes[b])) out.emplace_back(std::min(a, b), std::max(a, b));
    }
  }
}

} // namespace dr
