#pragma once
// Player: the character of a run. Each frame it picks the nearest registered enemy in the gun's
// reach, turns toward it, lets the gun fire only while the body faces it, steers by the mouse
// (desktop) or the touch joystick (phone mode), or by the movement keys and a gamepad's left
// stick (whichever was used last: a key press or a push of the stick takes over from the pointer,
// the pointer moving a few pixels or a new steering touch takes it back), drives the walking
// blend and, with the bomb upgrade, drops bombs while walking.
//
// Hooks: awake (the profile, the gun's controller and its charge factor), start (head, camera,
// run manager, the skin and gun cases, "dual", "moveSpeed", the gun's range, the bomb timer),
// update (targeting, "fire", bombs, steering), onDestroy (clears the blinding flag of a special
// cut short by leaving the level).
// Reads GM (enemies, moveSpeed, range, canMine, enemyLeft, dualPistols, charge) and Main
// (curGun, curSkin, isMobile, weapons, powers). Writes the body's "forward", "turn", "moveSpeed",
// "death" and the gun's "fire", "special", "dual"; the special's charge (through the Special
// widget), Enemy::playerSpecialActive and GM::specialsUsed.
// Reads the input's key bindings (MoveUp/Down/Left/Right, Special) and the gamepad (left stick, A).
// Called by: the reward chest (Pause), GM::StartNextDay (Unpause), GM::HitPlayer (Death),
// Enemy::Hit on a kill (RegenSpecial), the right mouse button, the Special key, the pad's A or
// the phone's special button (ClickSpecial).
#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "player/SteerRule.hpp"

#include <string>
#include <vector>

namespace dr {
class Animator;
class Camera;
class StateHasher;
class ParticleSystem;
class RectTransform;
class SceneObject;
} // namespace dr

class GM;
class Main;
class Special;

class Player : public dr::Component {
public:
  Player();
  ~Player() override;

private:
  dr::Ref<Main> main; // the profile, taken at creation

public:
  dr::Ref<dr::Animator> animator; // preset: the body's controller

private:
  int hForward, hTurn, hDeath; // ids of the body's "forward", "turn" and "death"
  float forwardAmount = 0;     // forward part of the last move direction, in the body's axes
  float turnAmount = 0;        // sideways part of the same
  uint32_t layerMask = 4096;   // layers the mouse ray hits: the ground (12) only
  dr::Ref<dr::Camera> cam;     // the main camera, taken at the first frame
  dr::Vec3 lookPos{0, 0, 0};   // the last aimed point

public:
  dr::Ref<dr::SceneObject> rotTransform; // preset: the aiming pivot the body turns toward
  float speed = 3;                       // base walking speed, units per second, > 0
  dr::Ref<dr::Animator> pistolsAnimator; // preset: the pistols' controller; the active gun's after creation
  dr::Ref<dr::Animator> shotgunAnimator, smgAnimator, sniperAnimator, flameAnimator, launcherAnimator;
  float range = 0; // the gun's reach from its record, units

private:
  dr::Ref<dr::SceneObject> curEnemy; // the current target's object; null with none in reach
  dr::Vec3 nextPos{0, 0, 0};         // the next position of mouse steering
  dr::Ref<GM> gm;                    // the run manager, taken at the first frame

public:
  bool alive = true;

private:
  bool paused = false;

public:
  bool special = false; // the special ability is running

private:
  bool canSpecial = false; // the special's charge is full
  float curSpecial = 0;    // the special's charge, >= 0, not capped

public:
  dr::Ref<Special> specialSkill; // preset: the special's HUD widget

private:
  float travel = 0; // seconds of walking left until the next bomb

public:
  std::string mineGO;                  // preset: template of the bomb
  dr::Ref<dr::RectTransform> joystick; // preset: the joystick's knob

private:
  dr::Vec3 zero{0, 0, 0};        // the rest direction
  dr::Vec3 curHit{0, 0, 0};      // pointer position, pixels, where the steering touch began
  bool needMove = false;         // a steering touch is held
  dr::Vec2 joystickTarget{0, 0}; // the knob's goal, UI units
  dr::Vec3 dir{0, 0, 0};         // this frame's move direction, world axes, length <= 1
  bool direct = false;           // the keys or the stick steer, not the pointer
  bool stickOut = false;         // the stick was outside its dead zone last frame
  dr::Vec2 pointerAnchor{0, 0};  // pointer position, pixels, when the keys or stick took over

public:
  std::vector<dr::Ref<dr::SceneObject>> heads; // preset: one head per skin, index curSkin - 1

private:
  bool canRotAttack = false; // the body faces the target within 8 degrees
  float chargeMlt = 1;       // the gun's factor on the special's charge

public:
  dr::Ref<dr::ParticleSystem> healVFX; // preset: the Flamethrower special's healing effect

  // Touch steering (phone mode), mouse steering (desktop) and key or stick steering (either);
  // called by the frame tick only.
  void MoveMobile();
  void MovePC();
  void MoveDirect();
  // The reward chest opened: stand still until the next day.
  void Pause();
  void Unpause();
  // The last hit point is gone: the body falls and the gun goes.
  void Death();
  // One charging step of the special, on every kill.
  void RegenSpecial();
  // The player asks for the special (right button, or the phone's special button, which reaches
  // it as the operation "ClickSpecial"). Counted in GM::specialsUsed when it fires.
  void ClickSpecial();

  // Read-outs for the HUD, tools and tests.
  bool isPaused() const { return paused; }
  bool specialCharged() const { return canSpecial; }
  float specialCharge() const { return curSpecial; }
  float chargeFactor() const { return chargeMlt; }
  dr::SceneObject* target() const { return curEnemy.get(); }
  bool facesTarget() const { return canRotAttack; }
  float bombCountdown() const { return travel; }
  bool steering() const { return needMove; }
  // The keys or the gamepad's stick steer (until the pointer takes over again).
  bool steersDirect() const { return direct; }
  // Where the steering touch began, pixels from the bottom-left (phone mode).
  dr::Vec2 steerStart() const { return {curHit.x, curHit.y}; }

  // Its place, facing, life, pause, special and bomb timer, for the state hash.
  void hashState(dr::StateHasher& hasher) const override;

protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

private:
  void chooseTarget();
  void turnBodyToward(const dr::Vec3& aim);
  void updateFacing();
  void walkBlend();
  bool directTakesOver();
  float steerHalfWidth() const; // pixels: a touch left of this steers
  dr::Vec2 directControl() const;
  void walkBy(const Steer& s);
  dr::Vec3 walkable(const dr::Vec3& p) const;
};
