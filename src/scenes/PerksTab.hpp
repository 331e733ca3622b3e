#pragma once
// The perks tab's contents: the eight perk icons, the skill-point read-out, the selected perk's
// description, the buy button and the respec button, filled into the screen's "PerksPanel".
namespace dr {
class World;
}
class Upgrades;

namespace scenes {

void buildPerksTab(dr::World& w, Upgrades& screen);

} // namespace scenes
