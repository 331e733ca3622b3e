#pragma once
// A navigation agent: moves its object over the navigation mesh toward a destination, steering
// around obstacles and other agents.
// Hooks: awake finds the NavWorld; onEnable joins its crowd (at the object's position, snapped
// to the nearest point of the mesh, at the next navigation step); onDisable and removal leave it.
// Writes: the object's position and its rotation about the vertical axis, in the frame's
// navigation step. Game code that moves the object itself (a knock-back) is followed along the
// mesh; a jump of more than two units places the agent afresh.
// Callers: game components set the destination, tunables and the stopped flag at any time.
#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"

namespace dr {

class NavWorld;

class NavAgent : public Component {
public:
  float speed = 3.5f;          // top speed, units per second, >= 0
  float acceleration = 8.0f;   // units per second squared, >= 0
  float angularSpeed = 360.0f; // turn toward the velocity, degrees per second, >= 0
  float radius = 0.5f;         // units, > 0, at most the crowd's maxAgentRadius
  float height = 2.0f;         // units, > 0
  bool isStopped = false;      // halts the agent where it stands; destination and path are kept

  // Heads for the nearest point of the mesh to `target`. False when the agent is disabled or
  // there is no mesh near it yet; the destination is still kept for when there is.
  bool setDestination(const Vec3& target);
  // Drops the destination and the path; the agent comes to rest.
  void resetPath();

  bool hasDestination() const { return hasDestination_; }
  Vec3 destination() const { return destination_; }
  // A path is being followed (it may end short of the destination when no full path exists).
  bool hasPath() const { return hasPath_; }
  // A destination was set and its path has not arrived yet.
  bool pathPending() const { return pathPending_; }
  // The path ends short of the destination: no full path to it exists.
  bool pathPartial() const { return pathPartial_; }
  Vec3 velocity() const { return velocity_; }
  // Distance left along the path, units; the straight distance while the path is pending;
  // 0 without a destination.
  float remainingDistance() const;
  // The agent stands in the crowd (enabled, a mesh exists, and there was room for it).
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

private:
  friend class NavWorld;

  NavWorld* nav_ = nullptr; // the world's navigation system; it outlives every component
  int slot_ = -1;           // index in the system's agent list
  int crowdIndex_ = -1;     // index in the crowd, -1 while outside it

  Vec3 destination_{0, 0, 0};
  bool hasDestination_ = false;
  bool requestDirty_ = false; // the destination changed since the crowd last heard of it
  bool sharedPath_ = false;   // the path came from a shared field

  // What the crowd was last told, to notice changes.
  float sentSpeed_ = -1, sentAcceleration_ = -1, sentRadius_ = -1, sentHeight_ = -1;
  bool sentStopped_ = false;
  int sentQuality_ = -1;

  Vec3 writtenPosition_{0, 0, 0}; // where the navigation step last put the object
  Vec3 velocity_{0, 0, 0};
  float remaining_ = 0;
  bool hasPath_ = false;
  bool pathPending_ = false;
  bool pathPartial_ = false;
};

} // namespace dr
