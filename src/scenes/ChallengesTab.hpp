#pragma once
// The challenges tab's contents: the fifteen challenge rows in "ChallengesPanel" and the eleven
// bonus totals in "BonusStatsPanel".

namespace dr {
class World;
}
class Upgrades;

namespace scenes {

// Fills both panels (the screen's `challenges` and `bonusStats`) below their headings and sets
// the screen's total texts and its `s13Challenge`.
void buildChallengesTab(dr::World& world, Upgrades& screen);

} // namespace scenes
