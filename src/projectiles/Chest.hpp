#pragma once
// Chest: the reward chest of a won day. It places itself at the player at its first frame; its
// own animation drops it from the sky, calls "Smoke" as it hits the ground and "Land" once it has
// settled. Landed, it opens as soon as the player stands within kOpenDistance: the open sound,
// the trigger "open" (the lid swings up), the glow, the player paused; 0.7 s later "Upgrades"
// opens the run-upgrade choice and the chest goes 0.5 s after that.
//
// Hooks: start (the profile, its animator, the run; placement), update (the opening test).
// Operations by name: "Smoke" and "Land" (its animation's events), "Upgrades" (a delayed call).
// Reads GM (player), Main (soundManager); calls Player::Pause and GM::ShowUpgrade.
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace dr {
class StateHasher;
class Animator;
class ParticleSystem;
class SceneObject;
} // namespace dr

class GM;
class Main;

class Chest : public dr::Component {
public:
  Chest();

private:
  dr::Ref<GM> gm;                 // the run, taken at the first frame
  dr::Ref<Main> main;             // the profile, taken at the first frame
  bool canOpen = false;           // landed and not yet opened
  dr::Ref<dr::Animator> animator; // its own controller, taken at the first frame

public:
  dr::Ref<dr::ParticleSystem> glow;  // preset: plays as the lid opens
  dr::Ref<dr::ParticleSystem> smoke; // preset: the dust of the landing

  static constexpr float kOpenDistance = 2.5f; // the player opens it from closer than this, units
  static constexpr float kChoiceDelay = 0.7f;  // seconds from opening to the upgrade choice
  static constexpr float kRemoveDelay = 0.5f;  // seconds from the choice to the chest's removal

  // Animation events.
  void Smoke();
  void Land();
  // The delayed call after opening: the choice, then the chest's removal.
  void Upgrades();

  bool readyToOpen() const { return canOpen; } // landed and not yet opened

public:
  // What it plays with, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void start() override;
  void update() override;

private:
  dr::SceneObject* playerObject() const;
};
