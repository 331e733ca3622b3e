#pragma once
// The end window of the level scenes: a dark backdrop and a panel with its title, the run's coin
// and gem counters, the profile level with its bar, and the double-reward, restart and menu
// buttons. Its widget opens the panel ("start", with the events "reward", "restart" and "menu"
// that bring in the buttons), closes it ("end", with the event "end") and pulses a button under
// the pointer ("rewardOver", "restartOver", "menuOver").
#include "platform/core/World.hpp"

#include <memory>

namespace dr {
class WidgetData;
}
class GM;

namespace scenes {

// Builds the window (hidden until the run opens it) and hands it to the run manager.
void buildLevelEndWindow(dr::World& world, GM& gm);

std::shared_ptr<const dr::WidgetData> endWindowWidget();

} // namespace scenes
