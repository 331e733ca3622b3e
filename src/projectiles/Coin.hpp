#pragma once
// Coin: a pickup worth 1 to 3 coins (twice that on map 2, three times on map 3) plus the run's
// moreCoins, drawn when it is collected. The coins go to the profile, to the run's total and to
// the coin challenge (5); the floating text shows "+" and the amount in the template's colours.
//
// Hooks and reads: see Pickup. Writes Main::coins, GM::curCoins, challenge 5.
#include "projectiles/Pickup.hpp"

#include <cstdint>

namespace dr {
class Random;
} // namespace dr

class Coin : public Pickup {
public:
  static constexpr float kBobRate = 3;    // fraction of the bob per second
  static constexpr float kFlightRate = 4; // fraction of the way to the player per second
  static constexpr int kMinValue = 1, kMaxValue = 3;

  Coin() : Pickup(kBobRate, kFlightRate) {}

  // One coin's worth on map `stage` with `moreCoins` extra: a draw from kMinValue..kMaxValue,
  // times the map's factor (3 on map 3, 2 on map 2, else 1), plus moreCoins.
  static int32_t Value(dr::Random& random, int32_t stage, int32_t moreCoins);

protected:
  void Collect() override;
};
