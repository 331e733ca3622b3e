#include "platform/nav/Corridor.hpp"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cstring>

namespace dr {

namespace {
constexpr float kMinCornerDistance = 0.01f; // a corner this close is where the agent already is
constexpr int kMaxVisited = 16;             // polygons a move along the surface may cross
constexpr int kMaxShortcut = 32;            // polygons of a shortcut
constexpr int kTopologyIterations = 32;     // search steps of a topology search
} // namespace

bool Corridor::init(int maxPath) {
  if (maxPath < 1) return false;
  path_.assign(static_cast<size_t>(maxPath), 0);
  n_ = 0;
  first_ = last_ = 0;
  return true;
}

void Corridor::reset(dtPolyRef ref, const float* pos) {
  dtVcopy(pos_, pos);
  dtVcopy(target_, pos);
  path_[0] = ref;
  n_ = 1;
  ended();
}

void Corridor::ended() {
  first_ = n_ ? path_[0] : 0;
  last_ = n_ ? path_[static_cast<size_t>(n_ - 1)] : 0;
}

void Corridor::setCorridor(const float* target, const dtPolyRef* polys, int n) {
  dtVcopy(target_, target);
  n_ = std::clamp(n, 0, static_cast<int>(path_.size()));
  std::copy(polys, polys + n_, path_.begin());
  ended();
}

bool Corridor::movePosition(const float* npos, dtNavMeshQuery* query, const dtQueryFilter* filter) {
  if (!n_) return false;
  float result[3];
  dtPolyRef visited[kMaxVisited];
  int nvisited = 0;
  if (dtStatusFailed(query->moveAlongSurface(path_[0], pos_, npos, filter, result, visited, &nvisited, kMaxVisited)))
    return false;
  n_ = dtMergeCorridorStartMoved(path_.data(), n_, static_cast<int>(path_.size()), visited, nvisited);
  ended();
  // On top of the polygon it ended on; the old height where it cannot be told (on an edge).
  float h = pos_[1];
  query->getPolyHeight(path_[0], result, &h);
  result[1] = h;
  dtVcopy(pos_, result);
  return true;
}

void Corridor::moveWithin(const float* npos) { dtVcopy(pos_, npos); }

int Corridor::findCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners, dtNavMeshQuery* query,
                          const dtQueryFilter* filter) const {
  (void)filter; // the straight path keeps to the corridor's polygons
  if (!n_) return 0;
  int n = 0;
  query->findStraightPath(pos_, target_, path_.data(), n_, verts, flags, polys, &n, maxCorners);
  // Corners it already stands on are dropped.
  int skip = 0;
  while (skip < n && !(flags[skip] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
         dtVdist2DSqr(&verts[skip * 3], pos_) <= dtSqr(kMinCornerDistance))
    ++skip;
  if (skip > 0) {
    n -= skip;
    std::memmove(flags, flags + skip, sizeof(unsigned char) * static_cast<size_t>(n));
    std::memmove(polys, polys + skip, sizeof(dtPolyRef) * static_cast<size_t>(n));
    std::memmove(verts, verts + skip * 3, sizeof(float) * 3 * static_cast<size_t>(n));
  }
  // Nothing is steered past a link off the mesh.
  for (int i = 0; i < n; ++i)
    if (flags[i] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return i + 1;
  return n;
}

void Corridor::optimizePathVisibility(const float* next, float range, dtNavMeshQuery* query,
                                      const dtQueryFilter* filter) {
  if (!n_) return;
  float dist = dtVdist2D(pos_, next);
  if (dist < 0.01f) return; // too close to tell
  // A ray a little past the corner, up to the range: in the open that finds the straight way.
  dist = std::min(dist + 0.01f, range);
  float delta[3], goal[3];
  dtVsub(delta, next, pos_);
  dtVmad(goal, pos_, delta, range / dist);
  dtPolyRef res[kMaxShortcut];
  float t = 0, norm[3];
  int nres = 0;
  query->raycast(path_[0], pos_, goal, filter, &t, norm, res, &nres, kMaxShortcut);
  if (nres > 1 && t > 0.99f) {
    n_ = dtMergeCorridorStartShortcut(path_.data(), n_, static_cast<int>(path_.size()), res, nres);
    ended();
  }
}

bool Corridor::optimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter* filter) {
  if (n_ < 3) return false;
  dtPolyRef res[kMaxShortcut];
  int nres = 0;
  query->initSlicedFindPath(path_[0], path_[static_cast<size_t>(n_ - 1)], pos_, target_, filter);
  query->updateSlicedFindPath(kTopologyIterations, nullptr);
  if (dtStatusFailed(query->finalizeSlicedFindPathPartial(path_.data(), n_, res, &nres, kMaxShortcut)) || nres <= 0)
    return false;
  n_ = dtMergeCorridorStartShortcut(path_.data(), n_, static_cast<int>(path_.size()), res, nres);
  ended();
  return true;
}

} // namespace dr
