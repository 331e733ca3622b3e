#pragma once
// The upgrades screen, "Upgrades": a small lit room where the character stands under a
// flickering lamp, the five tabs' panels (skins, guns, challenges, perks, powers) with their
// icons along the bottom, the coin, gem and level read-outs, the back control and the map button.
#include "platform/core/World.hpp"

namespace scenes {

void buildUpgrades(dr::World& world);

} // namespace scenes
