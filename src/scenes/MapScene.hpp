#pragma once
// The map choice, "Map": the three maps as cards, each with its name, its picture, the best day
// completed there (or its padlock) and its play button, over a dark field; the back control.
#include "platform/core/World.hpp"

namespace scenes {

void buildMapChoice(dr::World& world);

} // namespace scenes
