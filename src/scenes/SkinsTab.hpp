#pragma once
// The skins tab's contents: eleven cards, one SkinItem each, in the panel "SkinsPanel".

namespace dr {
class World;
}
class Upgrades;

namespace scenes {

// Fills the skins panel (found by name under the screen's canvas) below its heading and lists
// the rows in `screen.skins`.
void buildSkinsTab(dr::World& world, Upgrades& screen);

} // namespace scenes
