#pragma once
// The navigation service: one navigation mesh and the crowd of agents that walk it.
// The mesh is built from a NavBuildInput with build(), or, when a scene has loaded, from the
// scene's NavGround and NavObstacle components. Agents (NavAgent) move in the frame's navigation
// step by the scaled frame delta, so a time scale of 0 freezes them. With no mesh, agents keep
// their destinations and stand still.
//
// Agents that head for the same place share one search: a field of cheapest ways toward that
// goal polygon is made once and every such agent reads its path from it, so a horde chasing the
// player never queues for searches of its own. Agents far from that shared goal (and all
// but the closest few when many crowd it) steer with a cheaper avoidance.
#include "platform/core/Math.hpp"
#include "platform/core/WorldSystem.hpp"
#include "platform/nav/NavBuildInput.hpp"

#include <memory>
#include <optional>

namespace dr {

class NavAgent;

class NavWorld : public WorldSystem {
public:
  static constexpr SystemSlot kSlot = SystemSlot::Navigation;
  NavWorld();
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Tuning for meshes built from scene components.
  NavBuildSettings sceneSettings;
  // Agents closer than this to the shared goal steer with the finer avoidance, units, >= 0.
  float nearAvoidanceRadius = 12.0f;
  // At most this many agents, the closest to the shared goal, steer with the finer avoidance, so
  // a horde packed around the player costs no more per agent than a sparse one, >= 0.
  int nearAvoidanceMax = 64;
  // Agents heading for a common goal read their paths from one shared field; off, every agent
  // has its own search, oldest request first, a budget of them per step.
  bool sharedPaths = true;

  // Replaces the mesh. On failure (logged) there is no mesh afterwards. Agents rejoin the new
  // crowd where they stand and keep their destinations.
  bool build(const NavBuildInput& input);
  // Builds from the active NavGround and NavObstacle components; false when there are none.
  bool buildFromScene(World& world);
  void clear();

  bool hasMesh() const;
  int polygonCount() const;
  // The point of the mesh closest to `p`, searched ever wider; none without a mesh.
  std::optional<Vec3> nearestPoint(const Vec3& p) const;

  // Figures from the last navigation step.
  int agentsInCrowd() const;
  int agentsWaiting() const; // waiting for their path search
  int sharedFieldsMade() const;

  void navigate(World& world) override;
  void beforeSceneUnload(World& world) override;
  void afterSceneLoad(World& world) override;

  // Agent registration (NavAgent's enable and disable hooks).
  void attach(NavAgent& agent);
  void detach(NavAgent& agent);
  void resetPath(NavAgent& agent);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace dr
