/*
 * Turns ground shapes into triangles, voxelises them, carves out obstacles and clearance, and
 * traces what is left into polygons packed for Detour. Each stage consumes the result of the one
 * before, so their order is fixed. A stage that fails sets the error text and returns null, and
 * the smart pointers free the Recast objects made so far.
 */
#include "platform/nav/NavMeshBuilder.hpp"

#include "platform/core/Log.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <limits>
#include <vector>

namespace dr {

// Memory from dtAllocNavMesh has to go back through Detour's own free function, not delete.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Recast reports through a context; ours forwards warnings and errors to the log.
class LogContext : public rcContext {
public:
  LogContext() : rcContext(true) { enableTimer(false); }

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR)
      log::error("Navigation build: {}", std::string_view(msg, static_cast<size_t>(len)));
    else if (category == RC_LOG_WARNING)
      log::warn("Navigation build: {}", std::string_view(msg, static_cast<size_t>(len)));
  }
};

// The free function is a template argument, so the deleter holds no state and needs no constructor
// argument.
template <class T, void (*Free)(T*)> struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The four corners of a yawed rectangle, counter-clockwise seen from above.
void rectCorners(const Vec3& c, float sx, float sz, float yawDeg, Vec3 out[4]) {
  const float a = glm::radians(yawDeg);
  const float cs = std::cos(a), sn = std::sin(a);
  const float hx = sx * 0.5f, hz = sz * 0.5f;
  // A 10 by 4 rectangle gives (-5,-2), (-5,2), (5,2), (5,-2). Neighbouring corners share a side,
  // so 0-1-2 and 0-2-3 split it into two triangles.
  const float lx[4] = {-hx, -hx, hx, hx};
  const float lz[4] = {-hz, hz, hz, -hz};
  for (int i = 0; i < 4; ++i) // a positive yaw turns +z toward +x
    out[i] = {c.x + lx[i] * cs + lz[i] * sn, c.y, c.z - lx[i] * sn + lz[i] * cs};
}

// Triangles in Recast's layout: three floats per vertex, three indices per triangle. Corners are
// not shared, so there are three vertices for each triangle.
struct Soup {
  std::vector<float> verts;
  std::vector<int> tris;
  void add(const Vec3& a, const Vec3& b, const Vec3& c) {
    // Ground is ground whichever way it was wound: face every triangle up.
    const Vec3 n = glm::cross(b - a, c - a);
    const Vec3* p[3] = {&a, &b, &c};
    // Swapping two corners reverses the normal. For (0,0,0), (1,0,0), (0,0,1) n.y is -1 and
    // becomes 1; left facing down, the triangle would fail the slope test and not count as
    // walkable.
    if (n.y < 0) std::swap(p[1], p[2]);
    for (auto* v : p) {
      tris.push_back(static_cast<int>(verts.size() / 3));
      verts.insert(verts.end(), {v->x, v->y, v->z});
    }
  }
};

} // namespace

NavMeshPtr NavMeshBuilder::build(const NavBuildInput& input, std::string& error) {
  const NavBuildSettings& s = input.settings;
  // The cell sizes are divisors further down. A zero radius is allowed and skips the erosion.
  if (s.cellSize <= 0 || s.cellHeight <= 0 || s.agentHeight <= 0 || s.agentRadius < 0) {
    error = "cell sizes and agent height must be positive";
    return nullptr;
  }
  Soup soup;
  for (const auto& g : input.grounds) {
    Vec3 q[4];
    rectCorners(g.center, g.size.x, g.size.y, g.yaw, q);
    soup.add(q[0], q[1], q[2]);
    soup.add(q[0], q[2], q[3]);
  }
  // One or two leftover points are ignored: seven points make two triangles.
  for (size_t i = 0; i + 2 < input.triangles.size(); i += 3)
    soup.add(input.triangles[i], input.triangles[i + 1], input.triangles[i + 2]);
  const int nv = static_cast<int>(soup.verts.size() / 3);
  const int nt = static_cast<int>(soup.tris.size() / 3);
  // rcCalcBounds reads the first vertex unconditionally, so an empty soup must stop here.
  if (nt == 0) {
    error = "no walkable ground was given";
    return nullptr;
  }

  float bmin[3], bmax[3];
  rcCalcBounds(soup.verts.data(), nv, bmin, bmax);
  // Room below and headroom above the ground. The floor of the box sits a whole number of cells
  // (less a hair) under the lowest ground, so that ground lands just under a cell boundary and
  // the mesh lies on it rather than up to a cell above it.
  const float below = std::ceil(s.agentClimb / s.cellHeight + 1) * s.cellHeight;
  // With the defaults, below is ceil(0.4 / 0.1 + 1) * 0.1 = 0.5, so the lowest ground sits 0.499
  // above the floor and its voxel top at 0.5, only 0.001 too high.
  bmin[1] -= below - 1e-3f;
  bmax[1] += s.agentHeight + s.cellHeight;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Headroom and radius round up and climb rounds down, so voxels never grant more than the
  // settings allow. A radius of 0.5 with 0.2 cells becomes 3 cells, or 0.6 units.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Region areas count cells: at a cell size of 0.2, 64 cells cover 2.56 square units. Smaller
  // isolated patches are dropped.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = s.cellSize * 6;
  cfg.detailSampleMaxError = s.cellHeight;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Checked before the grid is allocated, and widened first because the product could overflow an
  // int. At 0.2 cells the limit is about 819 by 819 units.
  if (static_cast<long long>(cfg.width) * cfg.height > 4096LL * 4096LL) {
    error = "the ground is too large for the cell size";
    return nullptr;
  }

  LogContext ctx;
  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "could not allocate the heightfield";
    return nullptr;
  }
  // Zero means unwalkable; the marking call only raises triangles that are within the slope limit.
  std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, soup.verts.data(), nv, soup.tris.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, soup.verts.data(), nv, soup.tris.data(), areas.data(), nt, *solid,
                            cfg.walkableClimb)) {
    error = "could not rasterise the ground";
    return nullptr;
  }
  // This filter can make spans walkable while the next two only take walkability away, so running
  // it later could undo their work.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "could not build the compact heightfield";
    return nullptr;
  }
  // The compact heightfield holds its own copy of the open space, so the voxels can be freed
  // early.
  solid.reset();

  // Obstacles cut their footprint out before erosion, so agents keep their radius from them
  // just as they do from the ground's edges.
  for (const auto& o : input.obstacles) {
    Vec3 q[4];
    rectCorners(o.center, o.size.x, o.size.z, o.yaw, q);
    float verts[12];
    for (int i = 0; i < 4; ++i) {
      verts[i * 3 + 0] = q[i].x;
      verts[i * 3 + 1] = q[i].y;
      verts[i * 3 + 2] = q[i].z;
    }
    // Reaching down by the agent's height also blocks ground beneath a raised box that is too low
    // to pass under. A box from 1 to 2 with 2 units of headroom marks -1 to 2, which cuts out
    // ground at 0.
    const float hmin = o.center.y - o.size.y * 0.5f - s.agentHeight;
    const float hmax = o.center.y + o.size.y * 0.5f;
    rcMarkConvexPolyArea(&ctx, verts, 4, hmin, hmax, RC_NULL_AREA, *chf);
  }
  if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = "could not erode the walkable area";
    return nullptr;
  }
  // The regions grow from the distance field, so it comes first. The border is 0 because a single
  // tile has no neighbours to overlap.
  if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "could not partition the walkable area";
    return nullptr;
  }
  ContoursPtr cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "could not trace the contours";
    return nullptr;
  }
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "could not build the polygons";
    return nullptr;
  }
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "could not build the height detail";
    return nullptr;
  }
  // Recast can succeed with no polygons, for instance when a strip of ground is narrower than the
  // clearance taken from both sides.
  if (pmesh->npolys == 0) {
    error = "nothing is walkable once obstacles and clearance are taken away";
    return nullptr;
  }
  // Detour stores vertex indices in 16 bits.
  if (pmesh->nverts >= 0xffff) {
    error = "the mesh has too many vertices for one tile";
    return nullptr;
  }
  // Detour's default query filter skips polygons without any flag set, so walkable ones need a
  // non-zero value to be found.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree speeds up box searches such as findNearestPoly.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "could not pack the mesh data";
    return nullptr;
  }
  NavMeshPtr mesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA the mesh takes over the buffer once init succeeds and frees it with the
  // tile.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    error = "could not initialise the mesh";
    return nullptr;
  }
  return mesh;
}

} // namespace dr
