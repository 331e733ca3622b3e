#pragma once
// The profile a study's runs start from. "fresh" is a new profile; "mid" and "maxed" are fixed
// levels, perks, powers and gun upgrades bought part way and all the way to their caps (the caps
// in PerkCaps.hpp and PowerCaps.hpp). A profile read from a path keeps its own levels. Whatever
// the start, every gun and skin is unlocked (a study ignores locks) and the run's are worn.
#include <string>

class Main;

namespace app::sim {

// Puts profile level `preset` (fresh, mid, maxed; anything else leaves the loaded profile as it
// is) on `main`, then unlocks every gun and skin and selects `gun` and `skin`.
void applyProfileLevel(Main& main, const std::string& preset, int gun, int skin);

} // namespace app::sim
