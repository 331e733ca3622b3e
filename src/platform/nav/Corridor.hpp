#pragma once
// An agent's corridor: where it stands and the run of polygons from its polygon to its goal's,
// kept up as it moves, with the next corners to steer by and shortcuts taken when they show.
// Detour's own corridor with one addition: a move that the caller knows stays inside the first
// polygon is only written down (moveWithin), which spares the search along the surface.
// Folder-private: only the crowd and the navigation service include it.
#include <DetourNavMeshQuery.h>

#include <vector>

namespace dr {

class Corridor {
public:
  bool init(int maxPath); // maxPath >= 1
  // Standing at `pos` on polygon `ref`, going nowhere.
  void reset(dtPolyRef ref, const float* pos);
  // A new run of polygons (first the one it stands on) ending at `target`; n <= maxPath.
  void setCorridor(const float* target, const dtPolyRef* polys, int n);

  // Slides toward `npos` along the mesh, never through a wall, and drops the polygons it leaves
  // behind. False when the search fails (the corridor is as it was).
  bool movePosition(const float* npos, dtNavMeshQuery* query, const dtQueryFilter* filter);
  // Stands at `npos`, which is inside the first polygon at height npos[1].
  void moveWithin(const float* npos);

  // Up to `maxCorners` next corners (the first far enough from where it stands to steer toward).
  int findCorners(float* verts, unsigned char* flags, dtPolyRef* polys, int maxCorners, dtNavMeshQuery* query,
                  const dtQueryFilter* filter) const;
  // `next` (a corner) in plain sight within `range`: the corridor's start becomes the straight way.
  void optimizePathVisibility(const float* next, float range, dtNavMeshQuery* query, const dtQueryFilter* filter);
  // A short search from the start toward the goal; true when it shortened the corridor's start.
  bool optimizePathTopology(dtNavMeshQuery* query, const dtQueryFilter* filter);

  const float* getPos() const { return pos_; }
  const float* getTarget() const { return target_; }
  dtPolyRef getFirstPoly() const { return first_; }
  dtPolyRef getLastPoly() const { return last_; }
  const dtPolyRef* getPath() const { return path_.data(); }
  int getPathCount() const { return n_; }

private:
  void ended(); // notes the first and last polygons after the run has changed

  // The ends of the run are kept beside it, first: the walks made every update over a big crowd
  // read them, and where the agent stands, without touching the run.
  int n_ = 0;
  dtPolyRef first_ = 0;
  dtPolyRef last_ = 0;
  float pos_[3] = {0, 0, 0};
  float target_[3] = {0, 0, 0};
  std::vector<dtPolyRef> path_;
};

} // namespace dr
