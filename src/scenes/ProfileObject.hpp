#pragma once
// The profile object every scene carries: Main with its preset, the shared sound sources, the
// menu keys (FocusKeys) and the challenge pop-up as a child. The first one made becomes the app's
// profile and survives every scene load; the copies that later scenes bring remove themselves.
#include "platform/core/World.hpp"
#include "scenes/ProfilePreset.hpp"

class Main;

namespace scenes {

// Builds the object (inside the caller's construction scope, if any) and returns its Main.
Main& buildProfileObject(dr::World& world, const ProfilePreset& preset = {});
// Puts the preset on a profile (what the scene sets before the creation hook runs).
void applyPreset(Main& main, const ProfilePreset& preset);

} // namespace scenes
