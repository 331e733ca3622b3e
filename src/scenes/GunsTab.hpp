#pragma once
// The guns tab's contents: the six gun icons in the gun list and, in the gun info panel, the
// selected gun's name, its damage, fire rate and range beside their next values, its special,
// the next upgrade's price and the upgrade button.
namespace dr {
class World;
}
class Upgrades;

namespace scenes {

// Fills the screen's gun list and gun info panels (gunsTransform, gunInfo) below their headings
// and hands the screen its gun shop fields.
void buildGunShop(dr::World& w, Upgrades& screen);

} // namespace scenes
