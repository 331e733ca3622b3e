#pragma once
// The special ability's HUD: the gauge (the Special widget, bottom right) and, in phone mode, the
// round touch button above it that triggers the special.
#include "platform/core/World.hpp"

#include <memory>

namespace dr {
class SceneObject;
class WidgetData;
} // namespace dr
class GM;

namespace scenes {

// Builds the gauge and the button on the HUD canvas and hands the gauge to the player.
void buildSpecialHud(dr::World& world, dr::SceneObject& canvas, GM& gm);

// Widget data: per gun its progress animation (the fill, frozen: a charge c at c / 30) and its two
// ready animations (track 1; the second for phone builds): "Progress", "Ready", "Ready2",
// "ShotgunProgress" ... "launcherReady2".
std::shared_ptr<const dr::WidgetData> specialWidget();

} // namespace scenes
