#pragma once
// A small scene the game can always open: the profile object and a spinning marker, used until the
// title exists and by tests of the app itself.
#include "platform/core/World.hpp"

namespace scenes {

void buildBoot(dr::World& world);

} // namespace scenes
