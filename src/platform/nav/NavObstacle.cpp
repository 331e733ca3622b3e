/*
 * Makes sure a NavWorld exists to gather the scene's obstacle boxes.
 */
#include "platform/nav/NavObstacle.hpp"

#include "platform/core/World.hpp"
#include "platform/nav/NavWorld.hpp"

namespace dr {

void NavObstacle::awake() { world().systemOrAdd<NavWorld>(); }

} // namespace dr
