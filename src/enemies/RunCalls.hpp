#pragma once
// RunCalls: the run manager's operations that enemies and the spawner call (the player's damage
// intake and the won-day stop). Each goes straight to GM's operation of that name when GM has
// one; until then it goes to the matching fallback below, which a level or a test may set (an
// unset fallback does nothing). Tests also read the last values passed.
#include "run/GM.hpp"

#include <functional>

struct RunCalls {
  static inline std::function<void(GM&, float)> hitPlayerFallback;            // damage
  static inline std::function<void(GM&, float, bool, bool)> stopTimeFallback; // speed, victory, death

  // The player takes `damage` (before the run's damage divisor).
  template <class G = GM> static void HitPlayer(G& gm, float damage) {
    if constexpr (requires { gm.HitPlayer(damage); })
      gm.HitPlayer(damage);
    else if (hitPlayerFallback)
      hitPlayerFallback(gm, damage);
  }
  // Starts the slow-motion stop that ends a day (won) or the run (death).
  template <class G = GM> static void StopTime(G& gm, float speed, bool victory, bool death) {
    if constexpr (requires { gm.StopTime(speed, victory, death); })
      gm.StopTime(speed, victory, death);
    else if (stopTimeFallback)
      stopTimeFallback(gm, speed, victory, death);
  }
};
