#pragma once
// Mine: a bomb dropped behind the running player. It lies turned at random; the frame after an
// enemy's own position came within 2 of it, it shakes the screen, leaves its blast, strikes every
// enemy whose own position is within 6 for 3 x GM::damage, never critically, and is removed. Where
// no enemy ever comes it waits for the rest of the run.
//
// Hooks: start (the profile and the run; the random turn; the bombs challenge), update (the
// trigger, then the blast). Reads GM (enemies, damage). Calls Enemy::Hit, GM::ShakeScreen,
// Main::ChallengeStep. Spawned by the player's frame tick (Player::mineGO).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <string>

namespace dr {
class StateHasher;
}

class GM;
class Main;

class Mine : public dr::Component {
private:
  dr::Ref<Main> main;

public:
  std::string explosion; // template: the blast effect (removes itself)

private:
  dr::Ref<GM> gm;
  bool alive = true; // not yet triggered

public:
  static constexpr float kTrigger = 2;      // an enemy's position this close sets it off, units
  static constexpr float kRadius = 6;       // units around the bomb
  static constexpr float kDamageFactor = 3; // times GM::damage
  static constexpr float kTurn = 360;       // the random turn is drawn from [-kTurn, kTurn], degrees
  static constexpr int kChallenge = 4;      // the bombs challenge

  bool triggered() const { return !alive; }

public:
  // What it plays with, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;
};
