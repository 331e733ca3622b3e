#pragma once
// Rocket: a rocket called by a strike. It falls along its own up axis (the template turns that
// axis toward the struck point), spinning; the frame it first goes below height 0 it strikes every
// enemy whose own position is within 7 for 3 x GM::damage, never critically, shakes the screen,
// leaves its blast and is removed 1 s later.
//
// Hooks: start (the profile and the run; the whoosh; the rockets challenge, whether or not it
// strikes), update (the fall, the spin, the strike; removed should it leave the map).
// Reads GM (enemies, damage). Calls Enemy::Hit, GM::ShakeScreen, Main::ChallengeStep. Spawned by
// a strike's rocket call (PistolBullet, SniperBullet, FlameTrigger).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"

#include <string>

namespace dr {
class StateHasher;
}

class GM;
class Main;

class Rocket : public dr::Component {
public:
  std::string explosion; // template: the blast effect (removes itself)

private:
  dr::Ref<GM> gm;
  dr::Ref<Main> main;
  bool alive = true; // has not struck yet

public:
  static constexpr float kSpeed = 40;       // units per second along its up axis
  static constexpr float kSpin = 10;        // degrees per frame about its up axis
  static constexpr float kRadius = 7;       // units around the rocket
  static constexpr float kDamageFactor = 3; // times GM::damage
  static constexpr float kAfterlife = 1;    // seconds from the strike to the removal
  static constexpr int kChallenge = 3;      // the rockets challenge

  bool struck() const { return !alive; }

public:
  // What it plays with, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;
};
