#pragma once
// The crowd of agents on one Detour mesh, stepped once per navigation step:
//   paths   waiting path requests are searched, oldest first, within a budget of search steps;
//   look    each agent finds its nearest few neighbours in a grid rebuilt for the step (every
//           other step, keeping the last ones in between), the next corners of its corridor
//           (one step in three for a coarse steerer) and, if it avoids finely, the walls round it;
//   steer   toward the corners, slowing at the end, pushed apart from close neighbours;
//           agents that avoid finely sample velocities clear of neighbours and walls;
//   move    velocities change at most by the agent's acceleration; overlaps are pushed apart;
//           every agent slides along the mesh in its corridor, never through a wall.
// Agents live in a fixed pool: an index stays the agent's until it is removed, and removing
// one renumbers nobody. The walk over agents is in index order, so a replay moves them alike.
// Folder-private: only the navigation service includes it.
#include "platform/nav/Corridor.hpp"
#include "platform/nav/NeighbourGrid.hpp"

#include <DetourLocalBoundary.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <deque>
#include <memory>
#include <vector>

namespace dr {

enum class CrowdTarget : unsigned char {
  None,       // no destination: the agent only gets out of others' way
  Requesting, // waiting for its path search
  Valid,      // following its corridor
  Failed,     // no path could be searched from where it stands
};

// What the agent wants done for it, bits of CrowdAgentParams::flags.
enum CrowdFlag : unsigned {
  kCrowdAnticipateTurns = 1u << 0,    // round the next corner early
  kCrowdOptimizeVisibility = 1u << 1, // shortcut to a corner in plain sight
  kCrowdOptimizeTopology = 1u << 2,   // now and then search the corridor's start again
  kCrowdAvoidance = 1u << 3,          // sample velocities clear of neighbours and walls
  kCrowdSeparation = 1u << 4,         // keep a distance from neighbours
};

struct CrowdAgentParams {
  float radius = 0.5f;                 // units, > 0
  float height = 2.0f;                 // units, > 0
  float maxAcceleration = 8.0f;        // units per second squared, >= 0
  float maxSpeed = 3.5f;               // units per second, >= 0
  float collisionQueryRange = 3.0f;    // neighbours and walls are looked for this far, units, > 0
  float pathOptimizationRange = 15.0f; // visibility shortcuts reach this far, units, > 0
  float separationWeight = 2.0f;       // strength of the push apart, >= 0
  unsigned flags = 0;                  // CrowdFlag bits
};

constexpr int kCrowdMaxNeighbours = 6;
constexpr int kCrowdMaxCorners = 4;

struct CrowdAgent {
  // First the fields that every walk over the crowd reads, in the agent's first two cache lines:
  // a horde's agents do not stay in cache from one walk to the next.
  bool active = false;
  CrowdTarget targetState = CrowdTarget::None;
  bool targetReplan = false;   // the request only renews a path the agent keeps following meanwhile
  bool partial = false;        // the corridor ends short of the target: no full path exists
  bool queued = false;         // in the request queue
  bool corridorChanged = true; // set whoever changes the corridor or moves the agent: corners are due
  bool sampledLast = false;    // it sampled velocities in the last update
  dtPolyRef targetRef = 0;
  float targetReplanTime = 0; // seconds since the path was last searched
  float topologyOptTime = 0;  // seconds since the corridor's start was last searched again
  float npos[3] = {0, 0, 0};  // position
  CrowdAgentParams params;
  Corridor corridor;
  float vel[3] = {0, 0, 0};  // velocity
  float dvel[3] = {0, 0, 0}; // desired velocity
  float nvel[3] = {0, 0, 0}; // velocity after avoidance, before acceleration limits
  float desiredSpeed = 0;
  float targetPos[3] = {0, 0, 0};
  int ncorners = 0;
  float cornerVerts[kCrowdMaxCorners * 3] = {};
  unsigned char cornerFlags[kCrowdMaxCorners] = {};
  dtPolyRef cornerPolys[kCrowdMaxCorners] = {};
  int nneis = 0;
  int neis[kCrowdMaxNeighbours] = {};
  float neighbourReach = -1; // distance of the farthest of them when found, units; -1: not searched yet
  // Last, after what every update reads: only the agents that avoid finely look at their walls.
  dtLocalBoundary boundary;
};

class Crowd {
public:
  Crowd() = default;
  Crowd(const Crowd&) = delete;
  Crowd& operator=(const Crowd&) = delete;
  ~Crowd();

  // maxAgents >= 1; the mesh outlives the crowd. False when Detour's pieces cannot be set up.
  bool init(int maxAgents, const dtNavMesh& mesh, const dtObstacleAvoidanceParams& avoidance);
  int capacity() const { return static_cast<int>(agents_.size()); }

  // A new agent at `pos` on polygon `ref` (both on the mesh); its index, -1 when full.
  int addAgent(const float* pos, dtPolyRef ref, const CrowdAgentParams& params);
  void removeAgent(int index);
  void setParams(int index, const CrowdAgentParams& params);
  const CrowdAgent& agent(int index) const { return agents_[static_cast<size_t>(index)]; }
  CrowdAgent& agent(int index) { return agents_[static_cast<size_t>(index)]; }

  // Asks for a path to `pos` on polygon `ref`; searched in a later update, in request order.
  void requestMoveTarget(int index, dtPolyRef ref, const float* pos);
  void resetMoveTarget(int index);

  // Search steps (polygons expanded) for path requests per update, >= 1; a search that is begun
  // runs to its end, so an update may go over by one search.
  int searchStepsPerUpdate = 1024;

  void update(float dt);

  dtNavMeshQuery& query() { return *query_; }
  const dtQueryFilter& filter() const { return filter_; }

private:
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const;
  };
  struct AvoidanceDeleter {
    void operator()(dtObstacleAvoidanceQuery* q) const;
  };

  void checkReplan(int index, float dt);
  void servePaths();
  void optimizeTopology(float dt);
  void noteStanding(const CrowdAgent& ag); // its place, size and height for this update's arrays
  void prepareNeighbours();                // the update's grid and working arrays
  void noteLayout();
  void findNeighbours(size_t place); // by place in active_
  void fillLanes(size_t place);
  void look(int index);
  void steer(size_t place); // by place in active_
  void avoid(size_t place);
  void resolveOverlaps(); // on xs_, zs_
  void buildFlatPolygons(const dtNavMesh& mesh);
  // The height of flat polygon `ref` when (x, z) lies inside it clear of its edges; else false.
  bool insideFlat(dtPolyRef ref, float x, float z, float& height) const;
  void moveAlong(CrowdAgent& ag);

  // A flat polygon's height and its edges as lines n.p = d with the inside at n.p > d; a polygon
  // that is not flat has no edges listed, and every move on it searches the surface.
  struct FlatPolygon {
    float height = 0;
    int edges = 0;
    float nx[DT_VERTS_PER_POLYGON] = {}, nz[DT_VERTS_PER_POLYGON] = {}, d[DT_VERTS_PER_POLYGON] = {};
  };

  std::vector<CrowdAgent> agents_;  // one block, walked in index order
  std::vector<unsigned char> live_; // by index: the agent is active (kept apart to spare a walk over the pool)
  std::vector<int> active_;         // indices of active agents, ascending, for this update
  std::vector<size_t> avoiders_;    // places of those of them that sample velocities, ascending
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtObstacleAvoidanceQuery, AvoidanceDeleter> avoid_;
  dtObstacleAvoidanceParams avoidance_{};
  dtQueryFilter filter_;
  const dtNavMesh* mesh_ = nullptr;
  std::vector<FlatPolygon> flat_;   // by tile, then polygon
  std::vector<unsigned> tileFirst_; // first entry of each tile's polygons in flat_
  std::deque<int> requests_;
  std::vector<dtPolyRef> path_;
  NeighbourGrid grid_;
  // The active agents for this update, by their place in active_: where they stand, their size,
  // and their neighbours (places too), so the passes over neighbours stay in a few small arrays.
  std::vector<float> xs_, ys_, zs_, halfHeights_, radii_, dispX_, dispZ_;
  std::vector<int> near_; // kCrowdMaxNeighbours places per agent
  std::vector<int> nearCount_;
  std::vector<unsigned char> moved_, movedNext_; // by place: pushed in the last overlap pass
  // Each agent's row of kLanes neighbour slots for the passes over pairs (see fillLanes).
  static constexpr int kLanes = 8;
  static_assert(kLanes >= kCrowdMaxNeighbours && kLanes == 8, "the sums of a row are written out for eight");
  std::vector<int> lanes_;
  std::vector<float> laneOn_, laneReach_, laneReach2_, laneSide_, sideX_, sideZ_;
  std::vector<float> velX_, velY_, velZ_; // velocities before the move, for avoidance
  std::vector<float> nextX_, nextZ_;      // where each stands after the move, before overlaps
  std::vector<int> poolToPlace_;          // place in active_ by agent index, -1 for free slots
  std::vector<int> lastActive_;           // active_ and radii_ as the last update had them
  std::vector<float> lastRadii_;
  bool sameLayout_ = false; // nobody came, left or changed size since the last update
  unsigned step_ = 0;       // updates so far, for taking turns
};

} // namespace dr
