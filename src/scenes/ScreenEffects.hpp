#pragma once
// The screen effects of a scene: the scene wipe over everything (handed to the run manager
// and hiding the HUD when it covers), the frame-rate readout and the screenshot key.
#include "platform/core/World.hpp"

class GM;
class Transition;

namespace dr {
class SceneObject;
}

namespace scenes {

// The wipe alone, over everything: the menus' scenes use it. `canvas` is the UI it hides when it
// covers (may be none).
Transition& buildWipe(dr::World& world, dr::SceneObject* canvas);

// Call after the HUD is built, so the wipe can hide it.
void buildScreenEffects(dr::World& world, GM& gm);

} // namespace scenes
