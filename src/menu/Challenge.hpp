#pragma once
// Challenge: one row of the challenges tab. It shows its challenge's level, its text with the
// current target and a bar filled to the counter's share of the target (a frozen "bar" gauge of
// 100 frames at 30 frames per second on track 0).
//
// Hooks: start (refreshes the row once). Called by: Upgrades::UpdateChallenges, for the row of
// challenge 13, each time the tab opens (gun upgrades can advance it while the screen is open).
// Reads the profile's challenge counters, targets and levels.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/widgets/TrackEntry.hpp"

#include <cstdint>

namespace dr {
class Text;
class Widget;
} // namespace dr
class Main;

class Challenge : public dr::Component {
public:
  int32_t type = 0;           // preset: the challenge, 1..15; others show an empty bar
  dr::Ref<dr::Widget> mainSK; // preset: the row's bar, animation "bar"
  dr::Ref<dr::Text> lv;       // preset: the level
  dr::Ref<dr::Text> info;     // preset: the challenge text
  dr::Ref<Main> main;         // the profile, taken by UpdateState
  dr::TrackEntryPtr bar;      // the frozen "bar" entry

  void UpdateState();

  // The bar's track time for a counter and a target: counter / target x 100 / 30, kept within
  // the gauge (0 for a target that is not positive).
  static float BarTime(float counter, float target);

protected:
  void start() override;
};
