#pragma once
// The run's HUD in a level: the day's progress bar with its info box, the day banner, the pause
// button with the pause panel it opens, and the floating-text template the pickups spawn
// ("FloatingText").
#include "platform/core/World.hpp"

#include <memory>

namespace dr {
class WidgetData;
}
class GM;

namespace scenes {

// Builds the HUD canvas and hands the bar and the banner to the run manager.
void buildLevelHud(dr::World& world, GM& gm);

// Widget data: the bar ("Start" with its "Start" event, "Progress", "End") and the banner
// ("Day", "Victory", "Death").
std::shared_ptr<const dr::WidgetData> progressBarWidget();
std::shared_ptr<const dr::WidgetData> bannerWidget();

} // namespace scenes
