#pragma once
// Special: the special ability's HUD gauge. Its widget plays the gun's progress animation on track
// 0, frozen: a charge c shows at track time c / 30, so 100 / 30 is full. When the charge reaches
// 100 it plays the gun's ready animation on track 1 once ("Ready2" and the like on phone builds).
// A triggered special drains the bar by 15 a second, so it lasts 100 / 15 = 6.67 s of game time,
// and its end switches the player's special off (with the Flamethrower's healing effect and the
// Sniper's blinding).
//
// Hooks: start (the run manager, the profile, the gun's animation names, the frozen bar), update
// (the bar eases toward its goal by 10 x frame delta; the drain and the special's end).
// Reads Main (curGun, isMobile), GM (player, enemies). Writes GM.fullSpecial, Player.special.
// Called by: Player::RegenSpecial (Charge), Player::ClickSpecial (Clear).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/widgets/TrackEntry.hpp"

#include <string>

namespace dr {
class StateHasher;
class Widget;
} // namespace dr
class GM;
class Main;

class Special : public dr::Component {
public:
  static constexpr float kFullCharge = 100; // charge at which the special is ready
  static constexpr float kFrameScale = 30;  // charge per second of the bar's track time
  static constexpr float kDrainRate = 15;   // charge the running special uses per second
  static constexpr float kBarRate = 10;     // the bar's easing, fraction per second
  static constexpr int kReadyTrack = 1;     // the ready animation's track, over the bar's 0

  dr::Ref<dr::Widget> sk; // preset: the special's widget

private:
  dr::TrackEntryPtr bar; // track 0: the gun's progress animation, frozen
  bool full = false;     // the ready animation has been started for the current charge
  dr::Ref<GM> gm;
  float tFrame = 0;                       // track time the bar moves toward: charge / 30
  std::string curProgress, ready, ready2; // the gun's progress, ready and phone-build ready animations
  dr::Ref<Main> main;
  bool isSpecial = false;  // the special is running and the bar drains
  float specialAmount = 0; // what is left of the running special, 100 down to 0

public:
  // Shows the charge `a` (>= 0, not capped); from 100 on, the ready animation (once).
  void Charge(float a);
  // The special was triggered: the ready look goes and the bar starts to drain from full.
  void Clear();

  // Read-outs for the HUD's tests and tools.
  bool readyShown() const { return full; }
  bool running() const { return isSpecial; }
  float amountLeft() const { return specialAmount; }
  float barGoal() const { return tFrame; }
  float barTime() const { return bar ? bar->trackTime : 0; }
  const std::string& progressName() const { return curProgress; }
  const std::string& readyName() const { return ready; }
  const std::string& readyName2() const { return ready2; }

  // The running special's timing and the ready flag, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;

private:
  void endSpecial();
};
