#pragma once
// The screen effects of a level scene: the scene wipe over everything (handed to the run manager
// and hiding the HUD when it covers), the frame-rate readout and the screenshot key.
#include "platform/core/World.hpp"

class GM;

namespace scenes {

// Call after the HUD is built, so the wipe can hide it.
void buildScreenEffects(dr::World& world, GM& gm);

} // namespace scenes
