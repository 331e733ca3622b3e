/*
 * Records what game code asks of an agent and leaves the pathfinding to NavWorld, whose navigation
 * step picks up requestDirty_ and writes the path state back into these fields.
 */
#include "platform/nav/NavAgent.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/nav/NavWorld.hpp"

namespace dr {

void NavAgent::awake() { nav_ = &world().systemOrAdd<NavWorld>(); }

void NavAgent::onEnable() {
  if (nav_) nav_->attach(*this);
}

void NavAgent::onDisable() {
  if (nav_) nav_->detach(*this);
}

bool NavAgent::setDestination(const Vec3& target) {
  destination_ = target;
  hasDestination_ = true;
  requestDirty_ = true;
  // The destination is already stored by now, so an agent that joins the crowd later still asks
  // for its path.
  if (!nav_ || slot_ < 0) return false;
  const auto onMesh = nav_->nearestPoint(target);
  if (!onMesh) return false;
  destination_ = *onMesh; // a destination off the mesh becomes the nearest point on it
  pathPending_ = crowdIndex_ >= 0 || nav_->hasMesh();
  return true;
}

void NavAgent::resetPath() {
  hasDestination_ = false;
  requestDirty_ = false;
  if (nav_) nav_->resetPath(*this);
}

float NavAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  // Until the next navigation step remaining_ still measures the previous path.
  if (requestDirty_ || (pathPending_ && !hasPath_)) return glm::length(destination_ - transform().position());
  return remaining_;
}

} // namespace dr
