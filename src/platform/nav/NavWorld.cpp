#include "platform/nav/NavWorld.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/nav/Crowd.hpp"
#include "platform/nav/FlowFieldCache.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavGraph.hpp"
#include "platform/nav/NavGround.hpp"
#include "platform/nav/NavMeshBuilder.hpp"
#include "platform/nav/NavObstacle.hpp"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace dr {

namespace {

constexpr int kMaxPath = 256;         // polygons in an agent's corridor
constexpr int kQueryNodes = 2048;     // search nodes for our own queries
constexpr float kWarpDistance = 2.0f; // a move this long is a teleport, not a push
constexpr int kReseedLookahead = 16;  // a shared path this close to its cut-off end is extended
constexpr float kQualityHysteresis = 1.0f;
constexpr int kNearQuality = 0;
constexpr int kFarQuality = 1;
constexpr float kFacingExactly = 1.0f - 1e-7f; // |cos| of a half turn too small to tell

struct QueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

const float* raw(const Vec3& v) { return &v.x; }
Vec3 vec(const float* f) { return {f[0], f[1], f[2]}; }

// The heading that faces the level unit direction (x, 0, z): a turn about the up axis only,
// straight from the half-angle formulas rather than through a rotation matrix.
Quat facing(float x, float z) {
  const float c = std::clamp(z, -1.0f, 1.0f);
  const float s = std::sqrt(0.5f * (1.0f - c));
  return Quat(std::sqrt(0.5f * (1.0f + c)), 0, x < 0 ? -s : s, 0);
}

float flatDistance2(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Velocity sampling for the agents that avoid finely: a medium quality.
dtObstacleAvoidanceParams avoidance() {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 5;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 2;
  return p;
}

} // namespace

struct NavWorld::Impl {
  NavMeshPtr mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<Crowd> crowd;
  dtQueryFilter filter;
  NavGraph graph;
  FlowFieldCache fields;
  NavBuildSettings settings;
  Vec3 bmin{0, 0, 0}, bmax{0, 0, 0};
  // Enabled agents, in or waiting to join the crowd, in attach order. A detached agent leaves a
  // null hole that the next navigation step closes, so a death costs no renumbering.
  std::vector<NavAgent*> agents;
  int holes = 0;
  std::vector<dtPolyRef> path = std::vector<dtPolyRef>(kMaxPath);
  bool haveFocus = false;
  Vec3 focus{0, 0, 0}; // the latest shared goal: where the player is, in practice
  float nearAvoidanceRadius_ = 12.0f;
  int nearAvoidanceMax_ = 64;
  float rankLimit2 = std::numeric_limits<float>::infinity(); // squared distance of the last agent that may steer finely
  std::vector<float> distances2;                             // per frame, for rankLimit2
  bool sharedPaths_ = true;
  int inCrowd = 0;
  int waiting = 0;
  bool warnedFull = false; // said once per mesh
  long long steps = 0;     // navigation steps with game time
  float turnDegrees = -1;  // the last frame's turn of an agent, degrees...
  float turnCos = 1;       // ...and the cosine of half of it

  bool nearest(const Vec3& p, dtPolyRef& ref, Vec3& out) const;
  CrowdAgentParams paramsFor(const NavAgent& a, int quality) const;
  int qualityFor(const NavAgent& a, const Vec3& pos) const;
  void join(NavAgent& a);
  void leave(NavAgent& a);
  void sync(NavAgent& a, const Vec3& at);
  void request(NavAgent& a, long long frame);
  void assignPath(CrowdAgent& ag, int n, const Vec3& dest, dtPolyRef destRef);
  void readBack(NavAgent& a, float dt);
  void closeHoles();
  void rankNear();
};

// ---- Queries ---------------------------------------------------------------------------------

bool NavWorld::Impl::nearest(const Vec3& p, dtPolyRef& ref, Vec3& out) const {
  if (!query) return false;
  // Close first (cheap), then ever wider, finally a box that holds the whole mesh.
  const Vec3 farthest = glm::max(glm::abs(p - bmin), glm::abs(p - bmax)) + Vec3(1.0f);
  const Vec3 extents[] = {{1, 2, 1}, {4, 4, 4}, {16, 8, 16}, farthest};
  for (const Vec3& e : extents) {
    float pt[3];
    ref = 0;
    if (dtStatusSucceed(query->findNearestPoly(raw(p), raw(e), &filter, &ref, pt)) && ref) {
      out = vec(pt);
      return true;
    }
  }
  return false;
}

// ---- Crowd membership ------------------------------------------------------------------------

CrowdAgentParams NavWorld::Impl::paramsFor(const NavAgent& a, int quality) const {
  CrowdAgentParams p;
  p.radius = std::clamp(a.radius, 0.05f, settings.maxAgentRadius);
  p.height = std::max(a.height, 0.1f);
  p.maxAcceleration = std::max(a.acceleration, 0.0f);
  p.maxSpeed = a.isStopped ? 0.0f : std::max(a.speed, 0.0f);
  p.collisionQueryRange = p.radius * 6.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  // A stopped agent only gets out of the way when pushed; it plans nothing.
  p.flags = a.isStopped ? 0
                        : kCrowdAnticipateTurns | kCrowdOptimizeVisibility | kCrowdOptimizeTopology | kCrowdAvoidance |
                              kCrowdSeparation;
  // Far from the shared goal an agent only keeps its distance from others and follows its
  // corridor's corners: velocity sampling and visibility tests are most of the crowd's cost, and
  // their finesse only shows near the player.
  if (quality == kFarQuality) p.flags &= ~(kCrowdAvoidance | kCrowdOptimizeVisibility);
  return p;
}

int NavWorld::Impl::qualityFor(const NavAgent& a, const Vec3& pos) const {
  if (!haveFocus) return kNearQuality;
  const float r = a.sentQuality_ == kFarQuality ? 0.0f : kQualityHysteresis;
  const float limit = std::max(0.0f, nearAvoidanceRadius_ + r);
  const float d2 = flatDistance2(pos, focus);
  return d2 > limit * limit || d2 > rankLimit2 ? kFarQuality : kNearQuality;
}

void NavWorld::Impl::join(NavAgent& a) {
  if (inCrowd >= crowd->capacity()) { // full: wait until someone leaves
    if (!warnedFull)
      log::warn("Navigation agent \"{}\" waits to join: the crowd is full ({} agents)", a.object().name,
                crowd->capacity());
    warnedFull = true;
    return;
  }
  dtPolyRef ref = 0;
  Vec3 pos;
  if (!nearest(a.transform().position(), ref, pos)) return;
  const int quality = qualityFor(a, pos);
  const CrowdAgentParams p = paramsFor(a, quality);
  const int idx = crowd->addAgent(raw(pos), ref, p);
  if (idx < 0) return;
  a.crowdIndex_ = idx;
  a.sentSpeed_ = a.speed;
  a.sentAcceleration_ = a.acceleration;
  a.sentRadius_ = a.radius;
  a.sentHeight_ = a.height;
  a.sentStopped_ = a.isStopped;
  a.sentQuality_ = quality;
  a.transform().setPosition(pos); // an agent placed off the mesh snaps onto it
  a.writtenPosition_ = pos;
  a.requestDirty_ = a.hasDestination_;
  ++inCrowd;
}

void NavWorld::Impl::leave(NavAgent& a) {
  if (a.crowdIndex_ >= 0 && crowd) {
    crowd->removeAgent(a.crowdIndex_);
    --inCrowd;
  }
  a.crowdIndex_ = -1;
  a.hasPath_ = false;
  a.pathPending_ = false;
  a.pathPartial_ = false;
  a.sharedPath_ = false;
  a.velocity_ = Vec3(0);
}

// Passes changed tunables to the crowd and follows moves that game code made to the object.
void NavWorld::Impl::sync(NavAgent& a, const Vec3& at) {
  const Vec3 moved = at - a.writtenPosition_;
  if (glm::dot(moved, moved) > 1e-8f) {
    if (glm::dot(moved, moved) > kWarpDistance * kWarpDistance) {
      leave(a);
      join(a);
      return;
    }
    CrowdAgent& ag = crowd->agent(a.crowdIndex_);
    ag.corridor.movePosition(raw(at), query.get(), &filter); // slides along the mesh, never through walls
    dtVcopy(ag.npos, ag.corridor.getPos());
    ag.corridorChanged = true;
    a.writtenPosition_ = vec(ag.npos);
    a.transform().setPosition(a.writtenPosition_);
  }
  const int quality = qualityFor(a, at);
  if (a.sentSpeed_ != a.speed || a.sentAcceleration_ != a.acceleration || a.sentRadius_ != a.radius ||
      a.sentHeight_ != a.height || a.sentStopped_ != a.isStopped || a.sentQuality_ != quality) {
    crowd->setParams(a.crowdIndex_, paramsFor(a, quality));
    if (a.isStopped && !a.sentStopped_) { // halt at once rather than coast
      CrowdAgent& ag = crowd->agent(a.crowdIndex_);
      dtVset(ag.vel, 0, 0, 0);
      dtVset(ag.nvel, 0, 0, 0);
      dtVset(ag.dvel, 0, 0, 0);
    }
    a.sentSpeed_ = a.speed;
    a.sentAcceleration_ = a.acceleration;
    a.sentRadius_ = a.radius;
    a.sentHeight_ = a.height;
    a.sentStopped_ = a.isStopped;
    a.sentQuality_ = quality;
  }
}

// ---- Paths -----------------------------------------------------------------------------------

// Gives the agent a corridor we found ourselves, just as the crowd does when its own search ends.
void NavWorld::Impl::assignPath(CrowdAgent& ag, int n, const Vec3& dest, dtPolyRef destRef) {
  float end[3];
  if (path[static_cast<size_t>(n - 1)] == destRef)
    dtVcopy(end, raw(dest));
  else // cut off short of the goal: end on the last polygon, nearest the goal
    query->closestPointOnPoly(path[static_cast<size_t>(n - 1)], raw(dest), end, nullptr);
  ag.corridor.setCorridor(end, path.data(), n);
  ag.corridorChanged = true;
  ag.boundary.reset();
  ag.partial = false;
  ag.targetRef = destRef;
  dtVcopy(ag.targetPos, raw(dest));
  ag.targetReplan = false;
  ag.targetReplanTime = 0;
  ag.targetState = CrowdTarget::Valid;
}

void NavWorld::Impl::request(NavAgent& a, long long frame) {
  a.requestDirty_ = false;
  dtPolyRef destRef = 0;
  Vec3 dest;
  if (!nearest(a.destination_, destRef, dest)) return;
  a.destination_ = dest;
  CrowdAgent& ag = crowd->agent(a.crowdIndex_);
  const dtPolyRef from = ag.corridor.getFirstPoly();
  a.sharedPath_ = false;
  if (from && from == destRef) { // same polygon: the path is that polygon
    path[0] = from;
    assignPath(ag, 1, dest, destRef);
    return;
  }
  const int start = graph.indexOf(from);
  const int goal = graph.indexOf(destRef);
  if (sharedPaths_ && start >= 0 && goal >= 0) {
    if (const FlowField* field = fields.fieldFor(graph, goal, dest, frame); field && field->reaches(start)) {
      const int n = field->path(graph, start, path.data(), kMaxPath);
      assignPath(ag, n, dest, destRef);
      a.sharedPath_ = true;
      haveFocus = true;
      focus = dest;
      return;
    }
  }
  crowd->requestMoveTarget(a.crowdIndex_, destRef, raw(dest));
}

void NavWorld::Impl::readBack(NavAgent& a, float dt) {
  const CrowdAgent& ag = crowd->agent(a.crowdIndex_);
  const Vec3 pos = vec(ag.npos);
  if (haveFocus) distances2.push_back(flatDistance2(pos, focus));
  if (dt > 0) {
    Transform& t = a.transform();
    t.setPosition(pos);
    a.writtenPosition_ = pos;
    const float speed2 = ag.vel[0] * ag.vel[0] + ag.vel[2] * ag.vel[2];
    if (a.angularSpeed > 0 && speed2 > 1e-4f) {
      const float inv = 1.0f / std::sqrt(speed2);
      const Quat to = facing(ag.vel[0] * inv, ag.vel[2] * inv);
      const Quat from = t.rotation();
      // Most of a horde already faces the way it goes, or turns less than a frame's turn: then
      // the turn ends facing it, told by the cosine of the half angle without an arc cosine, and
      // one that faces it to the last bits is left alone.
      const float maxDegrees = a.angularSpeed * dt;
      const float d = std::abs(glm::dot(from, to));
      if (maxDegrees != turnDegrees) { // the same for every agent of a kind at one frame rate
        turnDegrees = maxDegrees;
        turnCos = maxDegrees >= 180.0f ? -1.0f : std::cos(glm::radians(0.5f * maxDegrees));
      }
      if (d >= turnCos) {
        if (d < kFacingExactly) t.setRotation(to);
      } else {
        t.setRotation(rotateTowards(from, to, maxDegrees));
      }
    }
  }
  a.velocity_ = vec(ag.vel);
  const CrowdTarget s = ag.targetState;
  const bool waits = s == CrowdTarget::Requesting;
  if (waits) ++waiting;
  a.pathPending_ = a.requestDirty_ || waits;
  a.hasPath_ = a.hasDestination_ && (s == CrowdTarget::Valid || (waits && ag.targetReplan));
  a.pathPartial_ = a.hasPath_ && ag.partial;
  // Remaining distance: along the corners the crowd steers by, then on to the destination when
  // the corners stop short of it.
  float d = 0;
  if (a.hasPath_) {
    Vec3 prev = pos;
    for (int i = 0; i < ag.ncorners; ++i) {
      const Vec3 c = vec(&ag.cornerVerts[i * 3]);
      d += glm::length(c - prev);
      prev = c;
    }
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
      d += glm::length(vec(ag.targetPos) - prev);
  } else if (a.hasDestination_) {
    d = glm::length(a.destination_ - pos);
  }
  a.remaining_ = d;
}

// ---- The service -----------------------------------------------------------------------------

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() {
  for (NavAgent* a : impl_->agents) {
    if (!a) continue;
    a->nav_ = nullptr;
    a->slot_ = -1;
    a->crowdIndex_ = -1;
  }
}

bool NavWorld::hasMesh() const { return impl_->crowd != nullptr; }
int NavWorld::agentsInCrowd() const { return impl_->inCrowd; }
int NavWorld::agentsWaiting() const { return impl_->waiting; }
int NavWorld::sharedFieldsMade() const { return impl_->fields.fieldsMade(); }
int NavWorld::polygonCount() const { return impl_->graph.size(); }

std::optional<Vec3> NavWorld::nearestPoint(const Vec3& p) const {
  dtPolyRef ref = 0;
  Vec3 out;
  if (!impl_->nearest(p, ref, out)) return std::nullopt;
  return out;
}

void NavWorld::clear() {
  Impl& m = *impl_;
  for (NavAgent* a : m.agents)
    if (a) m.leave(*a);
  m.crowd.reset();
  m.query.reset();
  m.mesh.reset();
  m.graph.clear();
  m.fields.clear();
  m.haveFocus = false;
  m.warnedFull = false;
  m.inCrowd = 0;
  m.waiting = 0;
}

bool NavWorld::build(const NavBuildInput& input) {
  clear();
  Impl& m = *impl_;
  std::string error;
  NavMeshPtr mesh = NavMeshBuilder::build(input, error);
  if (!mesh) {
    log::error("Navigation mesh not built: {}", error);
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  auto crowd = std::make_unique<Crowd>();
  const NavBuildSettings& s = input.settings;
  if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes)) ||
      !crowd->init(std::max(1, s.maxAgents), *mesh, avoidance())) {
    log::error("Navigation mesh not built: could not set up queries and the crowd");
    return false;
  }
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
  m.bmin = vec(tile->header->bmin);
  m.bmax = vec(tile->header->bmax);
  m.graph.build(*mesh);
  m.settings = s;
  m.mesh = std::move(mesh);
  m.query = std::move(query);
  m.crowd = std::move(crowd);
  return true;
}

namespace {

// The scene's declared ground and obstacles.
NavBuildInput gather(World& world, const NavBuildSettings& settings) {
  NavBuildInput in;
  in.settings = settings;
  for (const auto& o : world.objects()) {
    if (!o->activeInHierarchy() || o->pendingRemoval()) continue;
    const Transform& t = o->transform();
    if (auto* g = o->getComponent<NavGround>(); g && g->enabled()) {
      const Vec3 s = t.lossyScale();
      in.grounds.push_back({t.position(), Vec2(g->size.x * s.x, g->size.y * s.z), t.eulerAngles().y});
    }
    if (auto* b = o->getComponent<NavObstacle>(); b && b->enabled())
      in.obstacles.push_back({t.transformPoint(b->center), b->size * t.lossyScale(), t.eulerAngles().y});
  }
  return in;
}

} // namespace

bool NavWorld::buildFromScene(World& world) {
  NavBuildInput in = gather(world, sceneSettings);
  if (in.grounds.empty()) return false;
  return build(in);
}

void NavWorld::beforeSceneUnload(World&) { clear(); }

void NavWorld::afterSceneLoad(World& world) {
  NavBuildInput in = gather(world, sceneSettings);
  if (!in.grounds.empty()) build(in);
}

void NavWorld::attach(NavAgent& agent) {
  if (agent.slot_ >= 0) return;
  agent.slot_ = static_cast<int>(impl_->agents.size());
  impl_->agents.push_back(&agent);
}

void NavWorld::detach(NavAgent& agent) {
  Impl& m = *impl_;
  if (agent.slot_ < 0) return;
  m.leave(agent);
  m.agents[static_cast<size_t>(agent.slot_)] = nullptr;
  ++m.holes;
  agent.slot_ = -1;
}

void NavWorld::resetPath(NavAgent& agent) {
  if (agent.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(agent.crowdIndex_);
  agent.hasPath_ = false;
  agent.pathPending_ = false;
  agent.pathPartial_ = false;
  agent.sharedPath_ = false;
}

void NavWorld::Impl::closeHoles() {
  if (holes == 0) return;
  // Keeps the survivors in attach order so that a replay walks agents the same way.
  size_t n = 0;
  for (NavAgent* a : agents)
    if (a) {
      a->slot_ = static_cast<int>(n);
      agents[n++] = a;
    }
  agents.resize(n);
  holes = 0;
}

// How far from the shared goal the closest nearAvoidanceMax agents reach: beyond it, none steers
// finely. Ties at that distance all stay fine, the same whatever order the agents come in. Made
// from where the write-back just put the agents (distances2), for the next navigation step: the
// agents have barely moved by then, and the near ring has a margin either way.
void NavWorld::Impl::rankNear() {
  rankLimit2 = std::numeric_limits<float>::infinity();
  if (!haveFocus) return;
  const size_t keep = static_cast<size_t>(std::max(0, nearAvoidanceMax_));
  if (distances2.size() <= keep) return;
  if (keep == 0) {
    rankLimit2 = -1;
    return;
  }
  std::nth_element(distances2.begin(), distances2.begin() + static_cast<std::ptrdiff_t>(keep - 1), distances2.end());
  rankLimit2 = distances2[keep - 1];
}

void NavWorld::navigate(World& world) {
  Impl& m = *impl_;
  m.closeHoles();
  if (!m.crowd) return; // no mesh: agents stand still
  const float dt = world.time().deltaTime;
  // The shared fields count requests over a window of steps that move the game on: frames with no
  // game time (a pause) leave the window where it was, so a paused run goes on as if never paused.
  if (dt > 0) ++m.steps;
  const long long frame = m.steps;
  m.nearAvoidanceRadius_ = nearAvoidanceRadius;
  m.nearAvoidanceMax_ = nearAvoidanceMax;
  m.sharedPaths_ = sharedPaths;

  // 1. join: agents not yet in the crowd enter it where their object stands
  // 2. sync: tunables and outside moves reach the crowd
  // 3. paths: new destinations, and shared paths that were cut off and near their end
  for (size_t i = 0; i < m.agents.size(); ++i) {
    NavAgent* a = m.agents[i];
    if (a->crowdIndex_ < 0) {
      m.join(*a);
      if (a->crowdIndex_ < 0) continue;
    } else {
      m.sync(*a, a->transform().position());
      if (a->crowdIndex_ < 0) continue;
    }
    if (a->sharedPath_ && !a->requestDirty_) {
      const CrowdAgent& ag = m.crowd->agent(a->crowdIndex_);
      if (ag.targetState == CrowdTarget::Valid && ag.corridor.getLastPoly() != ag.targetRef &&
          ag.corridor.getPathCount() < kReseedLookahead)
        a->requestDirty_ = true;
    }
    if (a->requestDirty_ && a->hasDestination_) m.request(*a, frame);
  }
  // 4. steer and move every agent by the scaled frame delta
  if (dt > 0) m.crowd->update(dt);
  // 5. positions, headings and path state back to the agents
  m.waiting = 0;
  m.distances2.clear();
  for (NavAgent* a : m.agents)
    if (a->crowdIndex_ >= 0) m.readBack(*a, dt);
  m.rankNear();
}

} // namespace dr
