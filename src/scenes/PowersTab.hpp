#pragma once
// The powers tab's contents: a scrolled list of the 25 power rows (picture, run-upgrade text,
// price in gems and buy button), filled into the screen's "PowersPanel".
namespace dr {
class World;
}
class Upgrades;

namespace scenes {

void buildPowersTab(dr::World& w, Upgrades& screen);

} // namespace scenes
