#include "platform/nav/Crowd.hpp"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace dr {

namespace {

constexpr int kMaxPath = 256;             // polygons in a corridor
constexpr int kSearchNodes = 4096;        // nodes for the crowd's own path searches
constexpr int kMaxWallSegments = 8;       // walls an agent that avoids finely looks at
constexpr float kGridCell = 1.0f;         // neighbour grid cell, units
constexpr float kReplanDelay = 1.0f;      // seconds before a path that stops short is searched again
constexpr int kReplanLookahead = 10;      // ...once this few polygons are left of it
constexpr float kTopologyInterval = 0.5f; // seconds between searches of a corridor's start
constexpr int kTopologyPerUpdate = 1;     // such searches per update
constexpr int kOverlapPasses = 4;
constexpr float kOverlapResolve = 0.7f;     // share of an overlap pushed out per pass
constexpr unsigned kNeighbourTurns = 2;     // an agent searches for neighbours one update in this many
constexpr unsigned kIdleNeighbourTurns = 4; // ...and one with nowhere to go (only pushed) in this many
constexpr unsigned kCornerTurns = 3;        // a coarse steerer finds its corners one update in this many
constexpr unsigned kAvoidTurns = 2;         // an agent that avoids samples velocities one update in this many
constexpr float kFlatTolerance = 1e-4f;     // height spread of a polygon's vertices that still counts as flat
constexpr float kEdgeMargin = 1e-3f;        // a point this close to a polygon's edge is left to the surface search

// Eight lanes added in one fixed order.
float sum8(const float* v) { return ((v[0] + v[1]) + (v[2] + v[3])) + ((v[4] + v[5]) + (v[6] + v[7])); }

bool steers(CrowdTarget s) { return s == CrowdTarget::Valid || s == CrowdTarget::Requesting; }

// Toward the next corner, bending early toward the one after it.
void smoothSteerDirection(const CrowdAgent& ag, float* dir) {
  if (!ag.ncorners) {
    dtVset(dir, 0, 0, 0);
    return;
  }
  const float* p0 = &ag.cornerVerts[0];
  const float* p1 = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
  float dir0[3], dir1[3];
  dtVsub(dir0, p0, ag.npos);
  dtVsub(dir1, p1, ag.npos);
  dir0[1] = 0;
  dir1[1] = 0;
  const float len0 = dtVlen(dir0);
  const float len1 = dtVlen(dir1);
  if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
  dir[0] = dir0[0] - dir1[0] * len0 * 0.5f;
  dir[1] = 0;
  dir[2] = dir0[2] - dir1[2] * len0 * 0.5f;
  dtVnormalize(dir);
}

void straightSteerDirection(const CrowdAgent& ag, float* dir) {
  if (!ag.ncorners) {
    dtVset(dir, 0, 0, 0);
    return;
  }
  dtVsub(dir, &ag.cornerVerts[0], ag.npos);
  dir[1] = 0;
  dtVnormalize(dir);
}

// Distance to the path's end when the corners reach it, capped at `range`.
float distanceToGoal(const CrowdAgent& ag, float range) {
  if (!ag.ncorners || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
  return std::min(dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]), range);
}

void integrate(CrowdAgent& ag, float dt) {
  const float maxDelta = ag.params.maxAcceleration * dt;
  float dv[3];
  dtVsub(dv, ag.nvel, ag.vel);
  const float ds = dtVlen(dv);
  if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
  dtVadd(ag.vel, ag.vel, dv);
  if (dtVlen(ag.vel) > 0.0001f)
    dtVmad(ag.npos, ag.npos, ag.vel, dt);
  else
    dtVset(ag.vel, 0, 0, 0);
}

} // namespace

void Crowd::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
void Crowd::AvoidanceDeleter::operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }

Crowd::~Crowd() = default;

bool Crowd::init(int maxAgents, const dtNavMesh& mesh, const dtObstacleAvoidanceParams& avoidance) {
  query_.reset(dtAllocNavMeshQuery());
  avoid_.reset(dtAllocObstacleAvoidanceQuery());
  if (!query_ || dtStatusFailed(query_->init(&mesh, kSearchNodes)) || !avoid_ ||
      !avoid_->init(kCrowdMaxNeighbours, kMaxWallSegments))
    return false;
  avoidance_ = avoidance;
  mesh_ = &mesh;
  buildFlatPolygons(mesh);
  live_.clear(); // no agent can join a crowd whose set-up failed
  agents_ = std::vector<CrowdAgent>(static_cast<size_t>(std::max(1, maxAgents)));
  for (CrowdAgent& ag : agents_)
    if (!ag.corridor.init(kMaxPath)) return false;
  live_.assign(agents_.size(), 0);
  path_.assign(kMaxPath, 0);
  requests_.clear();
  return true;
}

int Crowd::addAgent(const float* pos, dtPolyRef ref, const CrowdAgentParams& params) {
  for (size_t i = 0; i < live_.size(); ++i) { // the lowest free index, as a replay expects
    if (live_[i]) continue;
    CrowdAgent& ag = agents_[i];
    live_[i] = 1;
    ag.active = true;
    ag.params = params;
    ag.corridor.reset(ref, pos);
    ag.boundary.reset();
    dtVcopy(ag.npos, pos);
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    ag.desiredSpeed = 0;
    ag.ncorners = 0;
    ag.corridorChanged = true;
    ag.sampledLast = false;
    ag.nneis = 0;
    ag.neighbourReach = -1; // searches for its neighbours at the next update
    ag.targetState = CrowdTarget::None;
    ag.targetRef = 0;
    dtVset(ag.targetPos, 0, 0, 0);
    ag.targetReplan = false;
    ag.targetReplanTime = 0;
    ag.topologyOptTime = 0;
    ag.partial = false;
    ag.queued = false;
    return static_cast<int>(i);
  }
  return -1;
}

void Crowd::removeAgent(int index) {
  CrowdAgent& ag = agent(index);
  live_[static_cast<size_t>(index)] = 0;
  ag.active = false;
  ag.queued = false; // its place in the request queue is skipped
}

void Crowd::setParams(int index, const CrowdAgentParams& params) { agent(index).params = params; }

void Crowd::requestMoveTarget(int index, dtPolyRef ref, const float* pos) {
  CrowdAgent& ag = agent(index);
  ag.targetRef = ref;
  dtVcopy(ag.targetPos, pos);
  ag.targetReplan = false;
  ag.targetState = CrowdTarget::Requesting;
  if (!ag.queued) {
    ag.queued = true;
    requests_.push_back(index);
  }
}

void Crowd::resetMoveTarget(int index) {
  CrowdAgent& ag = agent(index);
  ag.targetRef = 0;
  dtVset(ag.targetPos, 0, 0, 0);
  dtVset(ag.dvel, 0, 0, 0);
  ag.targetReplan = false;
  ag.targetState = CrowdTarget::None;
}

// ---- Paths -----------------------------------------------------------------------------------

void Crowd::servePaths() {
  // Searches run whole, oldest request first, until this update's share of search steps is
  // spent: many short searches or a few long ones.
  int budget = std::max(1, searchStepsPerUpdate);
  while (!requests_.empty() && budget > 0) {
    const int index = requests_.front();
    requests_.pop_front();
    CrowdAgent& ag = agent(index);
    if (!ag.active || !ag.queued) continue;
    ag.queued = false;
    if (ag.targetState != CrowdTarget::Requesting) continue;
    const dtPolyRef start = ag.corridor.getFirstPoly();
    int n = 0, steps = 0;
    if (!start || dtStatusFailed(query_->initSlicedFindPath(start, ag.targetRef, ag.npos, ag.targetPos, &filter_)) ||
        dtStatusFailed(query_->updateSlicedFindPath(kSearchNodes, &steps)) ||
        dtStatusFailed(query_->finalizeSlicedFindPath(path_.data(), &n, kMaxPath)))
      n = 0;
    budget -= std::max(1, steps);
    float end[3];
    if (n > 0) {
      if (path_[static_cast<size_t>(n - 1)] == ag.targetRef)
        dtVcopy(end, ag.targetPos);
      else if (dtStatusFailed(
                   query_->closestPointOnPoly(path_[static_cast<size_t>(n - 1)], ag.targetPos, end, nullptr)))
        n = 0; // cut off short of the goal: end on the last polygon, nearest the goal
    }
    if (n == 0) {
      if (!start) {
        ag.targetState = CrowdTarget::Failed;
        continue;
      }
      path_[0] = start; // nothing found: stay where it is
      n = 1;
      dtVcopy(end, ag.npos);
    }
    ag.corridor.setCorridor(end, path_.data(), n);
    ag.corridorChanged = true;
    ag.boundary.reset();
    ag.partial = path_[static_cast<size_t>(n - 1)] != ag.targetRef;
    ag.targetState = CrowdTarget::Valid;
    ag.targetReplan = false;
    ag.targetReplanTime = 0;
  }
}

// A path that stops short of its target is searched again once its end draws near, in case the
// way has opened, while the agent keeps walking it.
void Crowd::checkReplan(int index, float dt) {
  CrowdAgent& ag = agent(index);
  ag.targetReplanTime += dt;
  if (ag.targetState != CrowdTarget::Valid || ag.targetReplanTime <= kReplanDelay ||
      ag.corridor.getPathCount() >= kReplanLookahead || ag.corridor.getLastPoly() == ag.targetRef)
    return;
  float pos[3];
  dtVcopy(pos, ag.targetPos);
  requestMoveTarget(index, ag.targetRef, pos);
  ag.targetReplan = true;
}

// The agents that have waited longest search their corridor's start again for a shorter way.
void Crowd::optimizeTopology(float dt) {
  int due[kTopologyPerUpdate] = {};
  int n = 0;
  for (int i : active_) {
    CrowdAgent& ag = agent(i);
    if (ag.targetState != CrowdTarget::Valid || !(ag.params.flags & kCrowdOptimizeTopology)) continue;
    ag.topologyOptTime += dt;
    if (ag.topologyOptTime < kTopologyInterval) continue;
    // Keep the longest waiting; on a tie the lower index, which comes first.
    if (n == kTopologyPerUpdate && !(ag.topologyOptTime > agent(due[n - 1]).topologyOptTime)) continue;
    int j = n < kTopologyPerUpdate ? n++ : kTopologyPerUpdate - 1;
    while (j > 0 && agent(due[j - 1]).topologyOptTime < ag.topologyOptTime) {
      due[j] = due[j - 1];
      --j;
    }
    due[j] = i;
  }
  for (int k = 0; k < n; ++k) {
    CrowdAgent& ag = agent(due[k]);
    ag.corridorChanged = ag.corridor.optimizePathTopology(query_.get(), &filter_) || ag.corridorChanged;
    ag.topologyOptTime = 0;
  }
}

// ---- Looking round ---------------------------------------------------------------------------

// Read in the update's first walk: nothing before the neighbour search moves an agent or changes
// its size.
void Crowd::noteStanding(const CrowdAgent& ag) {
  xs_.push_back(ag.npos[0]);
  ys_.push_back(ag.npos[1]);
  zs_.push_back(ag.npos[2]);
  halfHeights_.push_back(ag.params.height * 0.5f);
  radii_.push_back(ag.params.radius);
}

void Crowd::prepareNeighbours() {
  const size_t n = active_.size();
  for (auto* v : {&dispX_, &dispZ_}) v->resize(n);
  near_.resize(n * kCrowdMaxNeighbours);
  nearCount_.resize(n);
  for (auto* v : {&laneOn_, &laneReach_, &laneReach2_, &laneSide_}) v->resize(n * kLanes);
  for (auto* v : {&sideX_, &sideZ_, &velX_, &velY_, &velZ_, &nextX_, &nextZ_}) v->resize(n);
  lanes_.resize(n * kLanes);
  grid_.build(xs_.data(), zs_.data(), static_cast<int>(n), kGridCell);
  // Each agent searches afresh one update in kNeighbourTurns (by its index); in between it keeps
  // the neighbours it found, which have moved a few hundredths of a unit since.
  poolToPlace_.assign(agents_.size(), -1);
  for (size_t k = 0; k < n; ++k) poolToPlace_[static_cast<size_t>(active_[k])] = static_cast<int>(k);
  noteLayout();
  ++step_;
}

// Whether every agent has the place and size it had in the last update: then the neighbour rows
// of an agent that keeps its neighbours are still as they were written.
void Crowd::noteLayout() {
  sameLayout_ = active_ == lastActive_ && radii_ == lastRadii_;
  if (sameLayout_) return;
  lastActive_ = active_;
  lastRadii_ = radii_;
}

void Crowd::findNeighbours(size_t k) {
  const int index = active_[k];
  CrowdAgent& ag = agent(index);
  int* near = &near_[k * kCrowdMaxNeighbours];
  // An agent with nowhere to go steers by nobody: its neighbours only push it out of their way,
  // and it looks for them less often. In a big fight the agents piled on one spot, where a search
  // costs most, are idle ones.
  const unsigned turns = ag.targetState == CrowdTarget::None ? kIdleNeighbourTurns : kNeighbourTurns;
  if (ag.neighbourReach >= 0 && (static_cast<unsigned>(index) + step_) % turns != 0) {
    if (sameLayout_) return; // its row is as the last update left it
    int kept = 0;
    for (int j = 0; j < ag.nneis; ++j) {
      const int place = poolToPlace_[static_cast<size_t>(ag.neis[j])];
      if (place < 0) continue; // it has left
      ag.neis[kept++] = ag.neis[j];
      near[kept - 1] = place;
    }
    ag.nneis = kept;
    nearCount_[k] = kept;
    fillLanes(k);
    return;
  }
  const int self = static_cast<int>(k);
  // Others overlapping it in height only: an agent on a floor above is no neighbour.
  auto accept = [&](int other) {
    const auto o = static_cast<size_t>(other);
    return other != self && std::abs(ys_[o] - ys_[k]) < halfHeights_[o] + halfHeights_[k];
  };
  // Last search's reach, a little wider for the moves since, is where this one starts.
  const float hint = ag.nneis == kCrowdMaxNeighbours ? ag.neighbourReach + kGridCell * 0.125f : 0.0f;
  NeighbourGrid::Found found[kCrowdMaxNeighbours];
  const int count =
      grid_.nearest(xs_[k], zs_[k], ag.params.collisionQueryRange, hint, kCrowdMaxNeighbours, found, accept);
  ag.nneis = count;
  ag.neighbourReach = count > 0 ? std::sqrt(found[count - 1].distance2) : 0.0f;
  nearCount_[k] = count;
  for (int j = 0; j < count; ++j) {
    near[j] = found[j].index;
    ag.neis[j] = active_[static_cast<size_t>(found[j].index)];
  }
  fillLanes(k);
}

// The agent's row of neighbour slots for the passes over pairs: each of its neighbours, then
// the agent itself in the spare slots, weighted nought.
void Crowd::fillLanes(size_t k) {
  const int* near = &near_[k * kCrowdMaxNeighbours];
  const int count = nearCount_[k];
  for (int j = 0; j < kLanes; ++j) {
    const size_t at = k * kLanes + static_cast<size_t>(j);
    const auto o = j < count ? static_cast<size_t>(near[j]) : k;
    lanes_[at] = static_cast<int>(o);
    laneOn_[at] = j < count ? 1.0f : 0.0f;
    laneReach_[at] = radii_[k] + radii_[o];
    laneReach2_[at] = laneReach_[at] * laneReach_[at];
    laneSide_[at] = k > o ? 1.0f : -1.0f;
  }
}

void Crowd::look(int index) {
  CrowdAgent& ag = agent(index);
  if (!steers(ag.targetState)) {
    ag.ncorners = 0;
    return;
  }
  // An agent that steers coarsely finds its corners one update in kCornerTurns, or at once when
  // its corridor has changed; in between it steers by the corners it has, a few hundredths of a
  // unit behind.
  const bool fine = ag.params.flags & (kCrowdOptimizeVisibility | kCrowdAvoidance);
  if (!fine && !ag.corridorChanged && ag.ncorners > 0 && (static_cast<unsigned>(index) + step_) % kCornerTurns != 1)
    return;
  ag.corridorChanged = false;
  ag.ncorners =
      ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, kCrowdMaxCorners, query_.get(), &filter_);
  // A corner beyond the next one in plain sight: the corridor takes the shortcut.
  if ((ag.params.flags & kCrowdOptimizeVisibility) && ag.ncorners > 0) {
    const float* target = &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3];
    ag.corridor.optimizePathVisibility(target, ag.params.pathOptimizationRange, query_.get(), &filter_);
  }
  // The walls round an agent that avoids them, looked for again once it has moved a little.
  if (ag.params.flags & kCrowdAvoidance) {
    const float threshold = ag.params.collisionQueryRange * 0.25f;
    if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > threshold * threshold ||
        !ag.boundary.isValid(query_.get(), &filter_))
      ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, ag.params.collisionQueryRange, query_.get(), &filter_);
  }
}

// ---- Steering --------------------------------------------------------------------------------

void Crowd::steer(size_t k) {
  CrowdAgent& ag = agent(active_[k]);
  float dvel[3] = {0, 0, 0};
  if (steers(ag.targetState)) {
    if (ag.params.flags & kCrowdAnticipateTurns)
      smoothSteerDirection(ag, dvel);
    else
      straightSteerDirection(ag, dvel);
    // Slows down over the last two radii of the path.
    const float slowDown = ag.params.radius * 2;
    const float speedScale = distanceToGoal(ag, slowDown) / slowDown;
    ag.desiredSpeed = ag.params.maxSpeed;
    dtVscale(dvel, dvel, ag.desiredSpeed * speedScale);
  } else {
    ag.desiredSpeed = 0;
  }
  if (ag.params.flags & kCrowdSeparation) {
    const float range = ag.params.collisionQueryRange;
    const float invRange = 1.0f / range;
    // Side by side over the agent's row of neighbour slots, as the overlap passes are.
    const size_t row = k * kLanes;
    const int* lane = &lanes_[row];
    const float* on = &laneOn_[row];
    const float x = xs_[k], z = zs_[k], range2 = range * range, weight = ag.params.separationWeight;
    float px[kLanes], pz[kLanes], pw[kLanes];
    for (int j = 0; j < kLanes; ++j) {
      const float ex = x - xs_[static_cast<size_t>(lane[j])], ez = z - zs_[static_cast<size_t>(lane[j])];
      const float d2 = ex * ex + ez * ez;
      const float counts = (d2 >= 0.00001f ? 1.0f : 0.0f) * (d2 <= range2 ? 1.0f : 0.0f) * on[j];
      const float dist = std::sqrt(d2) + (1.0f - counts); // never nought where it counts
      const float push = counts * weight * (1.0f - d2 * invRange * invRange) / dist;
      px[j] = ex * push;
      pz[j] = ez * push;
      pw[j] = counts;
    }
    const float disp[3] = {sum8(px), 0, sum8(pz)};
    const float w = sum8(pw);
    if (w > 0.0001f) {
      dtVmad(dvel, dvel, disp, 1.0f / w);
      // Never faster than it wants to go: the excess shrinks the push.
      const float speed2 = dtVlenSqr(dvel);
      const float desired2 = dtSqr(ag.desiredSpeed);
      if (speed2 > desired2) dtVscale(dvel, dvel, desired2 / speed2);
    }
  }
  dtVcopy(ag.dvel, dvel);
  // Should it stand on another after the move, the two part sideways, across the way it wants to go.
  sideX_[k] = -dvel[2];
  sideZ_[k] = dvel[0];
}

// The neighbours as they were before anyone moved, from the update's arrays: the walk that
// steered them has already moved those that do not avoid.
void Crowd::avoid(size_t k) {
  CrowdAgent& ag = agent(active_[k]);
  avoid_->reset();
  const int* near = &near_[k * kCrowdMaxNeighbours];
  for (int j = 0; j < nearCount_[k]; ++j) {
    const auto o = static_cast<size_t>(near[j]);
    const float pos[3] = {xs_[o], ys_[o], zs_[o]};
    const float vel[3] = {velX_[o], velY_[o], velZ_[o]};
    const float dvel[3] = {sideZ_[o], 0, -sideX_[o]};
    avoid_->addCircle(pos, radii_[o], vel, dvel);
  }
  for (int j = 0; j < ag.boundary.getSegmentCount(); ++j) {
    const float* s = ag.boundary.getSegment(j);
    if (dtTriArea2D(ag.npos, s, s + 3) < 0.0f) continue; // a wall seen from behind
    avoid_->addSegment(s, s + 3);
  }
  avoid_->sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.desiredSpeed, ag.vel, ag.dvel, ag.nvel, &avoidance_,
                                 nullptr);
}

// ---- Moving ----------------------------------------------------------------------------------

// Agents that overlap are pushed apart, a share of the overlap per pass, each by the mean of its
// pushes; the neighbours are the ones found at the start of the update. After the first pass
// only agents that moved, or whose neighbours did, are looked at again: for the others nothing
// has changed, so their push is the same as last pass's, none.
//
// Each agent's neighbours take a fixed row of kLanes slots, the spare ones pointing back at the
// agent and weighted nought, so the pairs of a row are reckoned side by side in vector lanes with
// no branch; a row's sums are added in one fixed order.
void Crowd::resolveOverlaps() {
  const size_t n = active_.size();
  moved_.assign(n, 1);
  movedNext_.resize(n);
  for (int pass = 0; pass < kOverlapPasses; ++pass) {
    for (size_t k = 0; k < n; ++k) {
      const int* near = &near_[k * kCrowdMaxNeighbours];
      const int count = nearCount_[k];
      unsigned char due = moved_[k];
      for (int j = 0; j < count; ++j) due |= moved_[static_cast<size_t>(near[j])];
      if (!due) {
        dispX_[k] = dispZ_[k] = 0;
        continue;
      }
      const size_t row = k * kLanes;
      const int* lane = &lanes_[row];
      float ox[kLanes], oz[kLanes];
      for (int j = 0; j < kLanes; ++j) {
        ox[j] = xs_[static_cast<size_t>(lane[j])];
        oz[j] = zs_[static_cast<size_t>(lane[j])];
      }
      const float x = xs_[k], z = zs_[k], sx = sideX_[k], sz = sideZ_[k];
      const float* on = &laneOn_[row];
      const float* reach = &laneReach_[row];
      const float* reach2 = &laneReach2_[row];
      const float* side = &laneSide_[row];
      float px[kLanes], pz[kLanes], pw[kLanes];
      for (int j = 0; j < kLanes; ++j) {
        const float ex = x - ox[j], ez = z - oz[j];
        const float d2 = ex * ex + ez * ez;
        // Whether they overlap is about even odds in a packed horde: a factor, not a branch.
        const float overlaps = (d2 <= reach2[j] ? 1.0f : 0.0f) * on[j];
        const float dist = std::sqrt(d2);
        // Blends rather than branches, so the lanes run together; `safe` is never nought.
        const float apart = dist >= 0.0001f ? 1.0f : 0.0f;
        const float safe = dist + (1.0f - apart);
        const float push =
            apart * overlaps * ((reach[j] - dist) * 0.5f * kOverlapResolve / safe) + (1.0f - apart) * 0.01f * on[j];
        px[j] = (apart * ex + (1.0f - apart) * side[j] * sx) * push;
        pz[j] = (apart * ez + (1.0f - apart) * side[j] * sz) * push;
        pw[j] = overlaps;
      }
      const float dx = sum8(px), dz = sum8(pz), w = sum8(pw);
      const float iw = w > 0.0001f ? 1.0f / w : 0.0f;
      dispX_[k] = dx * iw;
      dispZ_[k] = dz * iw;
    }
    for (size_t k = 0; k < n; ++k) {
      xs_[k] += dispX_[k];
      zs_[k] += dispZ_[k];
      movedNext_[k] = static_cast<unsigned char>((dispX_[k] != 0.0f) || (dispZ_[k] != 0.0f));
    }
    moved_.swap(movedNext_);
  }
}

void Crowd::buildFlatPolygons(const dtNavMesh& mesh) {
  flat_.clear();
  tileFirst_.clear();
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    tileFirst_.push_back(static_cast<unsigned>(flat_.size()));
    const dtMeshTile* tile = mesh.getTile(t);
    if (!tile || !tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      FlatPolygon& f = flat_.emplace_back();
      if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3) continue;
      const float* v0 = &tile->verts[poly.verts[0] * 3];
      bool flat = true;
      float cx = 0, cz = 0;
      for (int j = 0; j < poly.vertCount; ++j) {
        const float* v = &tile->verts[poly.verts[j] * 3];
        flat = flat && std::abs(v[1] - v0[1]) <= kFlatTolerance;
        cx += v[0];
        cz += v[2];
      }
      if (tile->detailMeshes) {
        const dtPolyDetail& pd = tile->detailMeshes[i];
        for (unsigned j = 0; j < pd.vertCount; ++j)
          flat = flat && std::abs(tile->detailVerts[(pd.vertBase + j) * 3 + 1] - v0[1]) <= kFlatTolerance;
      }
      if (!flat) continue;
      cx /= static_cast<float>(poly.vertCount);
      cz /= static_cast<float>(poly.vertCount);
      f.height = v0[1];
      for (int j = 0; j < poly.vertCount; ++j) {
        const float* a = &tile->verts[poly.verts[j] * 3];
        const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
        float nx = a[2] - b[2], nz = b[0] - a[0];
        const float len = std::sqrt(nx * nx + nz * nz);
        if (len < 1e-6f) continue; // a vertex repeated
        nx /= len;
        nz /= len;
        float d = nx * a[0] + nz * a[2];
        if (nx * cx + nz * cz < d) { // the centre is on the inside of every edge of a convex polygon
          nx = -nx;
          nz = -nz;
          d = -d;
        }
        f.nx[f.edges] = nx;
        f.nz[f.edges] = nz;
        f.d[f.edges] = d;
        ++f.edges;
      }
      if (f.edges < 3) f.edges = 0;
    }
  }
}

bool Crowd::insideFlat(dtPolyRef ref, float x, float z, float& height) const {
  unsigned salt = 0, it = 0, ip = 0;
  if (!ref) return false;
  mesh_->decodePolyId(ref, salt, it, ip);
  if (it >= tileFirst_.size()) return false;
  const size_t at = static_cast<size_t>(tileFirst_[it]) + ip;
  const size_t end = it + 1 < tileFirst_.size() ? tileFirst_[it + 1] : flat_.size();
  if (at >= end) return false;
  const FlatPolygon& f = flat_[at];
  if (f.edges == 0) return false;
  bool inside = true;
  for (int j = 0; j < f.edges; ++j) inside = inside && f.nx[j] * x + f.nz[j] * z - f.d[j] > kEdgeMargin;
  height = f.height;
  return inside;
}

// A step that stays well inside the flat polygon it started on only needs writing down: the
// search along the surface would end where it aims, at the polygon's height, with the same
// polygons. Any other step searches.
void Crowd::moveAlong(CrowdAgent& ag) {
  float h = 0;
  if (insideFlat(ag.corridor.getFirstPoly(), ag.npos[0], ag.npos[2], h)) {
    ag.npos[1] = h;
    ag.corridor.moveWithin(ag.npos);
    return;
  }
  ag.corridor.movePosition(ag.npos, query_.get(), &filter_);
  dtVcopy(ag.npos, ag.corridor.getPos());
}

void Crowd::update(float dt) {
  // The walks over agents are as few as the order of the work allows: each agent object is large
  // and a horde's do not stay in cache from one walk to the next.
  // 1. paths: renewals that are due, then the oldest waiting requests
  active_.clear();
  avoiders_.clear();
  for (auto* v : {&xs_, &ys_, &zs_, &halfHeights_, &radii_}) v->clear();
  for (size_t i = 0; i < live_.size(); ++i)
    if (live_[i]) {
      active_.push_back(static_cast<int>(i));
      checkReplan(static_cast<int>(i), dt);
      noteStanding(agents_[i]);
    }
  servePaths();
  optimizeTopology(dt);
  // 2. look and steer: neighbours, corners and walls from where everyone stands now, then the
  // velocity each wants; both read only the agent itself and where the others stood
  prepareNeighbours();
  for (size_t k = 0; k < active_.size(); ++k) {
    findNeighbours(k);
    look(active_[k]);
    steer(k);
    CrowdAgent& ag = agent(active_[k]);
    velX_[k] = ag.vel[0]; // for those that avoid, as it was before it moved
    velY_[k] = ag.vel[1];
    velZ_[k] = ag.vel[2];
    if (ag.params.flags & kCrowdAvoidance) {
      avoiders_.push_back(k);
    } else { // goes as it wants, and moves at once: nothing after this reads where it stood
      dtVcopy(ag.nvel, ag.dvel);
      ag.sampledLast = false;
      integrate(ag, dt);
    }
    nextX_[k] = ag.npos[0];
    nextZ_[k] = ag.npos[2];
  }
  // 3. avoidance, which reads the others' desires and velocities before any moved. Each agent
  // samples one update in kAvoidTurns (by its index) and keeps its last choice in between; one
  // that did not sample in the last update samples now. Then it moves.
  for (size_t k : avoiders_) {
    CrowdAgent& ag = agent(active_[k]);
    const bool due = !ag.sampledLast || (static_cast<unsigned>(active_[k]) + step_) % kAvoidTurns == 0;
    if (due) avoid(k);
    ag.sampledLast = due;
    integrate(ag, dt);
    nextX_[k] = ag.npos[0];
    nextZ_[k] = ag.npos[2];
  }
  // 4. move: push overlaps apart, slide along the mesh in the corridor
  xs_.swap(nextX_);
  zs_.swap(nextZ_);
  resolveOverlaps();
  for (size_t k = 0; k < active_.size(); ++k) {
    CrowdAgent& ag = agent(active_[k]);
    ag.npos[0] = xs_[k];
    ag.npos[2] = zs_[k];
    moveAlong(ag);
    if (!steers(ag.targetState)) { // without a path the corridor is only where it stands
      ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
      ag.partial = false;
    }
  }
}

} // namespace dr
