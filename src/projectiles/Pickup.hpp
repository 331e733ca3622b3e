#pragma once
// Pickup: what a coin and a gem share. It bobs in place and spins until the player comes within
// the run's magnet radius, then flies to the player and is collected on arrival; Coin and Gem
// decide what a collection gives.
//
// Hooks: start (the profile, the run, the bob's two ends, the magnet radius, a random turn),
// update (spin, bob or flight, collection).
// Reads GM (coinRange, player) and the player's position; the collection writes what the
// subclass gives. Nothing calls it: it lives until it is collected, however long that takes.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

#include <string>

namespace dr {
class StateHasher;
class SceneObject;
} // namespace dr

class GM;
class Main;

class Pickup : public dr::Component {
protected:
  dr::Ref<Main> main; // the profile, taken at the first frame

public:
  std::string textPrefab; // template: the floating text shown on collection
  float rotation = 3;     // spin, degrees per frame about the pickup's own vertical axis

private:
  dr::Vec3 topPos{0, 0, 0}; // one end of the bob: the spawn point lowered by kBob
  dr::Vec3 botPos{0, 0, 0}; // the other end: the spawn point raised by kBob
  bool top = true;          // the bob is heading for topPos

protected:
  dr::Ref<GM> gm; // the run, taken at the first frame

private:
  bool alive = true; // idle (bobbing); false once attracted
  float range = 0;   // magnet radius, units: GM::coinRange at the first frame

public:
  static constexpr float kBob = 0.15f;        // half the bob's height, units
  static constexpr float kBobTurn = 0.1f;     // the bob turns back this close to its end, units
  static constexpr float kCollect = 1.15f;    // collected this close to the player's chest, units
  static constexpr float kChestHeight = 1.0f; // the point the pickup flies to, above the player's feet

  bool idle() const { return alive; }
  float magnetRange() const { return range; }
  // Where the pickup flies to: the player's position raised by kChestHeight.
  dr::Vec3 playerTarget() const;

public:
  // What it plays with, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  // `bobRate` and `flightRate` are the fractions of the way covered per second (> 0).
  Pickup(float bobRate, float flightRate) : bobRate_(bobRate), flightRate_(flightRate) {}

  void start() override;
  void update() override;

  // Gives what the pickup is worth and removes it. Called once, by the frame tick.
  virtual void Collect() = 0;
  // The floating text at the pickup's position, or null without a template.
  dr::SceneObject* spawnText();
  // One of the profile's two coin sounds, each with even chance.
  void playCollectSound();

private:
  dr::SceneObject* player() const;

  float bobRate_;
  float flightRate_;
  mutable dr::Ref<dr::SceneObject> player_; // the player's object, found once
};
