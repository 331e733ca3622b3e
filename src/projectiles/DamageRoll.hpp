#pragma once
// The damage of one strike by a bullet, the beam or a flame on one enemy, computed from the run's
// stats (GM) and the profile's power levels. The rocket call comes first and is its own step: a
// bullet makes it before it notes a piercing strike, then rolls the rest.
//
// Pure functions over their inputs and one random source; the world-facing parts (spawning the
// rocket, finding the player, the crit sound) are in Strikes.hpp.
#include <cstdint>
#include <vector>

namespace dr {
class Random;
}

class GM;

struct DamageRoll {
  float damage = 0;  // what Enemy::Hit subtracts, >= 0 for sound run stats
  bool crit = false; // a critical hit

  // Whether the strike calls a rocket. `launcherSpecial`: a bullet while the Launcher's special
  // runs, which always calls one without a draw. Otherwise one draw in [0, 1], made only when the
  // run can call rockets, calls one when it is at most GM::rocketChance.
  static bool CallsRocket(const GM& gm, bool launcherSpecial, dr::Random& rng);

  // The rest of the roll for an enemy `distance` units from the player: the run's damage and its
  // factors (low health, the two extra-bullet upgrades, distance), the critical chance (with the
  // full-charge upgrade) and one draw against it. `smgSpecial`: a bullet while the SMG's special
  // runs, which is critical whatever the draw. `powers` may be shorter than 25 (missing levels
  // read as 0).
  static DamageRoll Roll(const GM& gm, const std::vector<int32_t>& powers, float distance, bool smgSpecial,
                         dr::Random& rng);

  // The distance at which the distance upgrade reaches its full bonus, units.
  static constexpr float kFullDistance = 15;
};
