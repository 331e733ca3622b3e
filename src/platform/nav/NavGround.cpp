#include "platform/nav/NavGround.hpp"

#include "platform/core/World.hpp"
#include "platform/nav/NavWorld.hpp"

namespace dr {

// Making sure the system exists is enough: it gathers the shapes when the scene has loaded.
void NavGround::awake() { world().systemOrAdd<NavWorld>(); }

} // namespace dr
