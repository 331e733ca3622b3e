#pragma once
// The eight perks: what one level adds, the cap, the profile field holding the level, and the
// description the perks tab shows for a level. Types run 1 to 8 in the tab's order; any other
// type has no field and no description.
#include <cstdint>
#include <string>

class Main;

namespace perks {

constexpr int kCount = 8;
constexpr int kHealth = 5;       // the perk without a cap
constexpr int kRegeneration = 8; // the perk described by its interval

// The level at which the perk stops, 0 for none (health).
int cap(int type);
// The perk's level field on the profile, or null for a type outside 1 to 8.
int32_t* levelField(Main& profile, int type);
int32_t level(const Main& profile, int type);
// True when one more level may be bought (below the cap, or no cap).
bool belowCap(int type, int level);
// The description at `level` (rich text, "\n" for a line break).
std::string description(int type, int level);
// Seconds between regeneration ticks at a level: 5.5 - 0.5 x level.
float regenInterval(int level);
// The shortest decimal of a float, with "." as the point (5, 4.5, 3).
std::string shortest(float v);

} // namespace perks
