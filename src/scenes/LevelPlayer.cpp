#include "scenes/LevelPlayer.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "player/GunTrigger.hpp"
#include "player/IKHandler.hpp"
#include "player/Player.hpp"
#include "projectiles/FlameTrigger.hpp"
#include "scenes/LevelProjectiles.hpp"
#include "scenes/PlayerTable.hpp"

#include <algorithm>
#include <string>

namespace scenes {
namespace {

using namespace dr;
using T = AnimatorParameterType;
using Mode = AnimatorConditionMode;
using MatPtr = std::shared_ptr<Material>;

MatPtr mat(Color c) { return std::make_shared<Material>(c); }
MatPtr glow(Color c, Color emission) {
  MatPtr m = mat(c);
  m->setColor("_Emission", emission);
  return m;
}

PartCurve keys(const char* part, std::vector<PartKey> k) { return PartCurve{part, std::move(k)}; }

// ----- Body clips -----------------------------------------------------------------------------
// Parts: "rig" (everything above the ground), "legL", "legR", "armL", "armR", "head". The arms
// follow the gun by hand IK while it is held; the clips only move them once it is gone.

// Standing: a slow breath. Its length is the walk's, since the blend plays its clips in step.
AnimationClip idleClip(float length) {
  AnimationClip c;
  c.name = "idle";
  c.length = length;
  c.parts = {keys(
      "rig", {PartKey::at(0, {0, 0, 0}), PartKey::at(length * 0.5f, {0, 0.012f, 0}), PartKey::at(length, {0, 0, 0})})};
  return c;
}

// Walking along the body's own axes: forward (+z) and back swing the legs about x, the two sides
// about z. `sign` runs the swing the other way round (back, left).
AnimationClip walkClip(const char* name, float length, bool sideways, float sign) {
  const float swing = kWalk.legSwing * sign, h = length * 0.5f, q = length * 0.25f;
  auto legAngles = [&](float a) { return sideways ? Vec3(0, 0, a * 0.6f) : Vec3(a, 0, 0); };
  auto leg = [&](const char* part, float phase) {
    return keys(part, {PartKey::at(0, {0, 0, 0}, legAngles(-swing * phase)),
                       PartKey::at(h, {0, 0, 0}, legAngles(swing * phase)),
                       PartKey::at(length, {0, 0, 0}, legAngles(-swing * phase))});
  };
  // The body bobs twice a cycle (once per step) and leans into the walk.
  const Vec3 lean = sideways ? Vec3(0, 0, -4 * sign) : Vec3(7 * sign, 0, 0);
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.parts = {leg("legL", 1), leg("legR", -1),
             keys("rig", {PartKey::at(0, {0, 0, 0}, lean), PartKey::at(q, {0, 0.06f, 0}, lean),
                          PartKey::at(h, {0, 0, 0}, lean), PartKey::at(h + q, {0, 0.06f, 0}, lean),
                          PartKey::at(length, {0, 0, 0}, lean)})};
  return c;
}

// Falling on the back: the whole body tips over and settles, the arms fly out.
AnimationClip deathClip() {
  AnimationClip c;
  c.name = "death";
  c.length = 0.9f;
  c.loop = false;
  c.parts = {keys("rig", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.2f, {0, 0.1f, 0.1f}, {12, 0, 0}),
                          PartKey::at(0.6f, {0, 0.16f, 0}, {-93, 0, 0}), PartKey::at(0.75f, {0, 0.2f, 0}, {-84, 0, 4}),
                          PartKey::at(0.9f, {0, 0.16f, 0}, {-89, 0, 3})}),
             keys("armL", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.6f, {0, 0, 0}, {-30, 0, -75})}),
             keys("armR", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.6f, {0, 0, 0}, {-30, 0, 75})}),
             keys("legL", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.6f, {0, 0, 0}, {-15, 0, -12})}),
             keys("legR", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.6f, {0, 0, 0}, {10, 0, 12})}),
             keys("head", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.8f, {0, 0, 0}, {0, 25, 20})})};
  return c;
}

std::shared_ptr<const AnimatorController> makeBodyController() {
  const float cycle = kWalk.cycle();
  AnimatorController c;
  c.parameters = {{"forward", T::Float}, {"turn", T::Float}, {"moveSpeed", T::Float, 1}, {"death", T::Trigger}};
  c.clips = {idleClip(cycle),
             walkClip("walkForward", cycle, false, 1),
             walkClip("walkBack", cycle, false, -1),
             walkClip("walkRight", cycle, true, 1),
             walkClip("walkLeft", cycle, true, -1),
             deathClip()};
  AnimatorState move("Move", {}, 1, "moveSpeed");
  move.blend = {
      {"idle", {0, 0}}, {"walkForward", {0, 1}}, {"walkBack", {0, -1}}, {"walkRight", {1, 0}}, {"walkLeft", {-1, 0}}};
  move.blendX = "turn";
  move.blendY = "forward";
  AnimatorTransition fall("Death", {{Mode::If, "death"}}, 0.1f);
  c.layers = {AnimatorLayer("Base", 1, "Move", {move, AnimatorState("Death", "death")}, {fall})};
  return AnimatorController::make(std::move(c));
}

// ----- Gun clips ------------------------------------------------------------------------------
// Each gun's model has one part the shot kicks ("<model>Body"; the Pistols' "pistolR" and
// "pistolL"). A firing state loops its clip once per shot at "fireRate" 1.

std::string kickPart(int gun) {
  if (gun == 1) return "pistolR";
  return std::string(gunTuning(gun).model) + "Body";
}

// The part jumps back and up at `at` seconds and settles within a fifth of a second.
PartCurve kick(const std::string& part, const GunTuning& g, float at, float length) {
  const float settle = std::min(at + std::min(0.3f * length, 0.2f), length);
  std::vector<PartKey> k;
  if (at > 0) k.push_back(PartKey::at(0, {0, 0, 0}));
  k.push_back(PartKey::at(at, {0, 0, -g.kick}, {-g.kickPitch, 0, 0}));
  k.push_back(PartKey::at(settle, {0, 0, 0}));
  return PartCurve{part, std::move(k)};
}

AnimationClip gunClip(const char* name, float length, bool loop, std::vector<ClipEvent> events,
                      std::vector<PartCurve> parts = {}) {
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = loop;
  c.events = std::move(events);
  c.parts = std::move(parts);
  return c;
}

AnimatorTransition now(const char* to, std::vector<AnimatorCondition> conditions) {
  return AnimatorTransition(to, std::move(conditions), 0);
}

// Tried once per cycle at the quiet point; a switch between firing states keeps the cycle's phase.
AnimatorTransition atQuietPoint(const char* to, std::vector<AnimatorCondition> conditions, bool keepPhase) {
  AnimatorTransition t(to, std::move(conditions), 0);
  t.hasExitTime = true;
  t.exitTime = kQuietPoint;
  if (keepPhase) t.offset = kQuietPoint;
  return t;
}

AnimatorTransition atEnd(const char* to) {
  AnimatorTransition t(to, {}, 0);
  t.hasExitTime = true;
  t.exitTime = 1;
  return t;
}

// Idle -> Fire while "fire"; Fire loops one shot per cycle; when "fire" is off at the quiet point
// the rest of the cycle plays out in Cooldown (the Flamethrower's FlameOff, which puts the flame
// out) before Idle. The Pistols fire the second pistol too (FireDual) while "dual" or "special".
std::shared_ptr<const AnimatorController> makeGunController(int gun) {
  const GunTuning& g = gunTuning(gun);
  const float L = g.cycle();
  const float rest = (1 - kQuietPoint) * L;
  AnimatorController c;
  c.parameters = {{"fire", T::Bool}, {"special", T::Bool}, {"dual", T::Bool}, {"fireRate", T::Float, 1}};
  c.clips = {gunClip("idle", 1, true, {})};
  const char* endState = gun == 5 ? "FlameOff" : "Cooldown";
  std::vector<AnimatorState> states;
  states.reserve(4); // idle and fire are referred to below while the Pistols add a fourth
  states.emplace_back("Idle", "idle");
  states.emplace_back("Fire", "fire", 1, "fireRate");
  states.emplace_back(endState, gun == 5 ? "flameOff" : "cooldown", 1, "fireRate");
  AnimatorState& idle = states[0];
  AnimatorState& fire = states[1];
  states[2].transitions = {atEnd("Idle")};
  const AnimatorCondition firing{Mode::If, "fire"}, notFiring{Mode::IfNot, "fire"};
  fire.transitions = {atQuietPoint(endState, {notFiring}, false)};

  switch (gun) {
  case 1: {
    c.clips.push_back(gunClip("fire", L, true, {{0, "RightPistolFire"}}, {kick("pistolR", g, 0, L)}));
    c.clips.push_back(gunClip("fireDual", L, true, {{0, "RightPistolFire"}, {kLeftPistolAt * L, "LeftPistolFire"}},
                              {kick("pistolR", g, 0, L), kick("pistolL", g, kLeftPistolAt * L, L)}));
    const AnimatorCondition dual{Mode::If, "dual"}, special{Mode::If, "special"};
    idle.transitions = {now("FireDual", {firing, dual}), now("FireDual", {firing, special}), now("Fire", {firing})};
    fire.transitions.push_back(atQuietPoint("FireDual", {dual}, true));
    fire.transitions.push_back(atQuietPoint("FireDual", {special}, true));
    AnimatorState both("FireDual", "fireDual", 1, "fireRate");
    both.transitions = {atQuietPoint(endState, {notFiring}, false),
                        atQuietPoint("Fire", {{Mode::IfNot, "dual"}, {Mode::IfNot, "special"}}, true)};
    states.push_back(both);
    break;
  }
  case 5:
    c.clips.push_back(gunClip("fire", L, true, {{0, "StartFlame"}, {kHideFlameAt * L, "HideFlameCol"}}));
    idle.transitions = {now("Fire", {firing})};
    break;
  default: {
    static constexpr const char* kOps[] = {"", "", "ShotgunFire", "SmgFire", "SniperFire", "", "LauncherFire"};
    c.clips.push_back(gunClip("fire", L, true, {{0, kOps[gun]}}, {kick(kickPart(gun), g, 0, L)}));
    idle.transitions = {now("Fire", {firing})};
    break;
  }
  }
  if (gun == 5)
    c.clips.push_back(gunClip("flameOff", rest, false, {{0, "StopFlame"}}));
  else
    c.clips.push_back(gunClip("cooldown", rest, false, {}));
  c.layers = {AnimatorLayer("Base", 1, "Idle", std::move(states))};
  return AnimatorController::make(std::move(c));
}

// ----- Parts ----------------------------------------------------------------------------------

SceneObject& node(World& w, SceneObject& parent, const char* name, Vec3 pos, Vec3 euler = {0, 0, 0}) {
  SceneObject& o = w.createObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().setLocalEulerAngles(euler);
  return o;
}

SceneObject& part(World& w, SceneObject& parent, const char* name, const char* mesh, Vec3 pos, Vec3 scale,
                  const MatPtr& m, Vec3 euler = {0, 0, 0}) {
  SceneObject& o = node(w, parent, name, pos, euler);
  o.transform().localScale = scale;
  o.addComponent<MeshRenderer>(mesh, m);
  return o;
}

// A cylinder lying along the parent's z: diameter d, length len.
SceneObject& tube(World& w, SceneObject& parent, const char* name, Vec3 pos, float d, float len, const MatPtr& m) {
  return part(w, parent, name, "cylinder", pos, {d, len, d}, m, {90, 0, 0});
}

// A muzzle: its object gives the shots' start and heading (+z); one particle is the flash.
ParticleSystem& muzzle(World& w, SceneObject& parent, const char* name, Vec3 at, float size, Color c) {
  SceneObject& o = node(w, parent, name, at);
  auto& ps = o.addComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.rateOverTime = 0;
  ps.startSpeed = {0, 0};
  ps.startLifetime = {0.05f, 0.07f};
  ps.startSize = {size, size * 1.2f};
  ps.endSizeFactor = 1.6f;
  ps.startColor = c;
  ps.endColor = {c.r, c.g * 0.6f, c.b * 0.3f, 0};
  ps.additive = true;
  ps.maxParticles = 8;
  return ps;
}

// A gun's body: the part a shot kicks, drawn a size up so that each gun reads from the camera.
constexpr float kGunScale = 1.25f;
SceneObject& gunBody(World& w, SceneObject& model, const char* name, Vec3 pos) {
  SceneObject& o = node(w, model, name, pos);
  o.transform().localScale = Vec3(kGunScale);
  return o;
}

SceneObject& handTarget(World& w, SceneObject& parent, const char* name, Vec3 at) { return node(w, parent, name, at); }

struct Palette {
  MatPtr metal = mat({0.2f, 0.21f, 0.24f, 1});
  MatPtr steel = mat({0.72f, 0.74f, 0.78f, 1});
  MatPtr wood = mat({0.55f, 0.33f, 0.16f, 1});
  MatPtr black = mat({0.1f, 0.1f, 0.11f, 1});
};

// Everything one gun needs: its model (inactive; the IKHandler shows the profile's gun), the
// controller and the GunTrigger on the model, the hand targets, muzzles and flames.
struct Gun {
  SceneObject* model = nullptr;
  Animator* animator = nullptr;
  GunTrigger* trigger = nullptr;
  SceneObject* left = nullptr;
  SceneObject* right = nullptr;
};

Gun gunBase(World& w, SceneObject& root, int gun, Vec3 hold) {
  const GunTuning& g = gunTuning(gun);
  Gun out;
  out.model = &node(w, root, std::string(g.model).c_str(), hold);
  out.animator = &out.model->addComponent<Animator>(gunController(gun));
  out.trigger = &out.model->addComponent<GunTrigger>();
  out.trigger->gunSound = std::string(g.shot);
  out.model->setActive(false);
  return out;
}

Gun pistols(World& w, SceneObject& root, const Palette& p) {
  Gun g = gunBase(w, root, 1, {0, 1.12f, 0.5f});
  GunTrigger& t = *g.trigger;
  auto pistol = [&](const char* name, float x, const char* muzzleName) -> SceneObject& {
    SceneObject& body = gunBody(w, *g.model, name, {x, 0, 0});
    part(w, body, "slide", "bevelBox", {0, 0.05f, 0.06f}, {0.13f, 0.12f, 0.36f}, p.steel);
    part(w, body, "frame", "box", {0, -0.01f, 0.05f}, {0.11f, 0.05f, 0.32f}, p.metal);
    part(w, body, "grip", "bevelBox", {0, -0.1f, -0.07f}, {0.11f, 0.2f, 0.12f}, p.black, {-12, 0, 0});
    muzzle(w, body, muzzleName, {0, 0.05f, 0.27f}, 0.42f, {1, 0.9f, 0.45f, 1});
    return body;
  };
  SceneObject& r = pistol("pistolR", 0.22f, "muzzleR");
  SceneObject& l = pistol("pistolL", -0.22f, "muzzleL");
  t.pistolBullet = "pistolBullet";
  t.rightPistolVFX = r.findChild("muzzleR")->getComponent<ParticleSystem>();
  t.leftPistolVFX = l.findChild("muzzleL")->getComponent<ParticleSystem>();
  g.right = &handTarget(w, *g.model, "rightHand", {0.22f, -0.1f, -0.06f});
  g.left = &handTarget(w, *g.model, "leftHand", {-0.22f, -0.1f, -0.06f});
  return g;
}

// The long guns share one hold: the right hand on the grip at the model's origin, the left on
// the fore-end 0.3 ahead, both within the arms' reach.
constexpr Vec3 kLongHold{0.06f, 1.14f, 0.14f};
constexpr Vec3 kRightGrip{0, -0.07f, 0}, kLeftGrip{0, -0.05f, 0.3f};

Gun shotgun(World& w, SceneObject& root, const Palette& p) {
  Gun g = gunBase(w, root, 2, kLongHold);
  SceneObject& body = gunBody(w, *g.model, "shotgunBody", {0, 0, 0});
  part(w, body, "stock", "bevelBox", {0, -0.04f, -0.22f}, {0.13f, 0.17f, 0.36f}, p.wood);
  part(w, body, "receiver", "box", {0, 0.01f, 0.1f}, {0.15f, 0.15f, 0.28f}, p.metal);
  tube(w, body, "barrelR", {0.042f, 0.04f, 0.56f}, 0.08f, 0.68f, p.black);
  tube(w, body, "barrelL", {-0.042f, 0.04f, 0.56f}, 0.08f, 0.68f, p.black);
  part(w, body, "pump", "bevelBox", {0, -0.04f, 0.32f}, {0.15f, 0.09f, 0.24f}, p.wood);
  g.trigger->shotgunBullet = "shotgunBullet";
  g.trigger->shotgunVFX = &muzzle(w, body, "muzzle", {0, 0.04f, 0.92f}, 0.7f, {1, 0.8f, 0.35f, 1});
  g.right = &handTarget(w, *g.model, "rightHand", kRightGrip);
  g.left = &handTarget(w, *g.model, "leftHand", kLeftGrip);
  return g;
}

Gun smg(World& w, SceneObject& root, const Palette& p) {
  Gun g = gunBase(w, root, 3, kLongHold);
  SceneObject& body = gunBody(w, *g.model, "smgBody", {0, 0, 0});
  part(w, body, "frame", "bevelBox", {0, 0.01f, 0.12f}, {0.13f, 0.16f, 0.44f}, p.black);
  tube(w, body, "barrel", {0, 0.03f, 0.42f}, 0.06f, 0.2f, p.metal);
  part(w, body, "magazine", "box", {0, -0.17f, 0.17f}, {0.07f, 0.26f, 0.09f}, mat({0.9f, 0.55f, 0.12f, 1}), {10, 0, 0});
  part(w, body, "stock", "box", {0, 0.01f, -0.2f}, {0.05f, 0.09f, 0.24f}, p.metal);
  part(w, body, "sight", "box", {0, 0.11f, 0.08f}, {0.05f, 0.05f, 0.12f}, p.metal);
  g.trigger->smgBullet = "smgBullet";
  g.trigger->smgVFX = &muzzle(w, body, "muzzle", {0, 0.03f, 0.54f}, 0.4f, {1, 0.92f, 0.5f, 1});
  g.right = &handTarget(w, *g.model, "rightHand", kRightGrip);
  g.left = &handTarget(w, *g.model, "leftHand", kLeftGrip);
  return g;
}

Gun rifle(World& w, SceneObject& root, const Palette& p) {
  Gun g = gunBase(w, root, 4, kLongHold);
  SceneObject& body = gunBody(w, *g.model, "rifleBody", {0, 0, 0});
  const MatPtr camo = mat({0.3f, 0.4f, 0.22f, 1});
  part(w, body, "frame", "bevelBox", {0, 0.01f, 0.16f}, {0.11f, 0.13f, 0.72f}, camo);
  part(w, body, "stock", "bevelBox", {0, -0.03f, -0.34f}, {0.1f, 0.17f, 0.3f}, camo);
  tube(w, body, "barrel", {0, 0.03f, 0.88f}, 0.05f, 0.78f, p.black);
  tube(w, body, "scope", {0, 0.14f, 0.16f}, 0.08f, 0.34f, p.black);
  tube(w, body, "lens", {0, 0.14f, 0.335f}, 0.065f, 0.02f, glow({0.2f, 0.6f, 0.9f, 1}, {0.1f, 0.4f, 0.7f, 1}));
  g.trigger->sniperBullet = "sniperBullet";
  // The beam's start: no flash (the beam itself is the shot).
  g.trigger->sniperVFX = &muzzle(w, body, "muzzle", {0, 0.03f, 1.28f}, 0.5f, {0.8f, 0.95f, 1, 1});
  g.right = &handTarget(w, *g.model, "rightHand", kRightGrip);
  g.left = &handTarget(w, *g.model, "leftHand", kLeftGrip);
  return g;
}

// One flame: a jet of additive particles along the muzzle and, as its child, the hit volume. At
// the first frame the GunTrigger scales the flame by the gun's reach (x 0.26) and lifts it (x 0.04
// up its own axis): the particles fly faster and grow with the scale, and the volume, 1 / 0.26
// long in the flame's space, reaches exactly the gun's range.
ParticleSystem& flame(World& w, SceneObject& parent, const char* name, const char* colName, Vec3 at, float yaw,
                      Ref<BoxCollider>& col) {
  SceneObject& o = node(w, parent, name, at, {0, yaw, 0});
  auto& ps = o.addComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = true;
  ps.scaleWithObject = true;
  ps.rateOverTime = 50;
  ps.coneAngle = 7;
  ps.startSpeed = {4.4f, 5.4f};
  ps.startLifetime = {0.68f, 0.8f};
  ps.startSize = {0.16f, 0.24f};
  ps.endSizeFactor = 3.6f;
  ps.gravityModifier = -0.04f;
  // Added light, hot yellow to deep orange: fire over the green and the pale grounds alike.
  ps.startColor = {1, 0.78f, 0.22f, 1};
  ps.endColor = {1, 0.28f, 0.02f, 0};
  ps.additive = true;
  ps.maxParticles = 80;
  SceneObject& volume = node(w, o, colName, {0, 0, 0});
  volume.layer = kPlayerAttackLayer;
  auto& box = volume.addComponent<BoxCollider>();
  const float length = 1 / 0.26f;
  box.center = {0, -0.3f, length * 0.5f};
  box.size = {0.55f, 1.6f, length};
  box.setEnabled(false); // StartFlame turns it on
  volume.addComponent<FlameTrigger>().rocket = kRocketTemplate;
  col = &box;
  return ps;
}

Gun flamethrower(World& w, SceneObject& root, const Palette& p) {
  Gun g = gunBase(w, root, 5, kLongHold);
  SceneObject& body = gunBody(w, *g.model, "flamethrowerBody", {0, 0, 0});
  const MatPtr red = mat({0.85f, 0.14f, 0.1f, 1});
  tube(w, body, "tank", {0, -0.15f, 0.1f}, 0.22f, 0.5f, red);
  part(w, body, "cap", "sphere", {0, -0.15f, 0.36f}, {0.2f, 0.2f, 0.1f}, red);
  part(w, body, "frame", "box", {0, 0.04f, 0.24f}, {0.1f, 0.1f, 0.48f}, p.metal);
  tube(w, body, "nozzle", {0, 0.04f, 0.55f}, 0.12f, 0.16f, p.steel);
  part(w, body, "pilot", "sphere", {0, -0.02f, 0.62f}, Vec3(0.05f), glow({1, 0.6f, 0.1f, 1}, {1, 0.5f, 0.05f, 1}));
  part(w, body, "handle", "bevelBox", {0, -0.06f, 0.0f}, {0.08f, 0.16f, 0.1f}, p.black, {-15, 0, 0});
  GunTrigger& t = *g.trigger;
  // The first frame lifts the flames by 0.04 per unit of reach; they start that far below the
  // nozzle at the gun's starting reach, so that a new gun's flame leaves the nozzle.
  const float lift = 0.04f * ProfilePreset{}.weapons[4].range;
  // They hang from the model, not the enlarged body, so that only the reach scales them.
  const Vec3 nozzle = Vec3(0, 0.04f, 0.64f) * kGunScale - Vec3(0, lift, 0);
  t.flameVFX = &flame(w, *g.model, "flame", "flameCol1", nozzle, 0, t.flameCol1);
  t.flameVFX2 = &flame(w, *g.model, "flameRight", "flameCol2", nozzle, kFlameSideAngle, t.flameCol2);
  t.flameVFX3 = &flame(w, *g.model, "flameLeft", "flameCol3", nozzle, -kFlameSideAngle, t.flameCol3);
  SceneObject& loop = node(w, *g.model, "flameLoop", nozzle);
  auto& src = loop.addComponent<AudioSource>();
  src.clip = SoundBank::get(gunTuning(5).sound);
  src.loop = true;
  src.volume = 0.7f;
  t.flameLoop = &src;
  g.right = &handTarget(w, *g.model, "rightHand", kRightGrip);
  g.left = &handTarget(w, *g.model, "leftHand", kLeftGrip);
  return g;
}

Gun launcher(World& w, SceneObject& root, const Palette& p) {
  Gun g = gunBase(w, root, 6, kLongHold);
  SceneObject& body = gunBody(w, *g.model, "launcherBody", {0, 0, 0});
  const MatPtr olive = mat({0.36f, 0.42f, 0.22f, 1});
  tube(w, body, "tube", {0, 0.1f, 0.34f}, 0.26f, 0.96f, olive);
  tube(w, body, "rim", {0, 0.1f, 0.82f}, 0.3f, 0.06f, p.metal);
  tube(w, body, "rear", {0, 0.1f, -0.12f}, 0.3f, 0.08f, p.metal);
  part(w, body, "warhead", "cone", {0, 0.1f, 0.92f}, {0.17f, 0.2f, 0.17f}, mat({0.95f, 0.5f, 0.12f, 1}), {90, 0, 0});
  part(w, body, "grip", "bevelBox", {0, -0.04f, 0}, {0.07f, 0.18f, 0.09f}, p.black, {-10, 0, 0});
  part(w, body, "foreGrip", "bevelBox", {0, -0.03f, 0.3f}, {0.07f, 0.14f, 0.08f}, p.black);
  part(w, body, "sight", "box", {-0.16f, 0.16f, 0.4f}, {0.07f, 0.1f, 0.14f}, p.black);
  g.trigger->launcherRocket = "launcherRocket";
  g.trigger->launcherVFX = &muzzle(w, body, "muzzle", {0, 0.1f, 1.04f}, 0.9f, {1, 0.75f, 0.3f, 1});
  g.right = &handTarget(w, *g.model, "rightHand", kRightGrip);
  g.left = &handTarget(w, *g.model, "leftHand", kLeftGrip);
  return g;
}

// ----- Heads ----------------------------------------------------------------------------------
// One per skin, each told apart from above by its hat, hair or helmet.

SceneObject& head(World& w, SceneObject& pivot, int skin) {
  const std::string name = "head" + std::to_string(skin);
  SceneObject& h = node(w, pivot, name.c_str(), {0, 0, 0});
  const MatPtr peach = mat({0.96f, 0.76f, 0.6f, 1}), tan = mat({0.78f, 0.56f, 0.4f, 1}),
               dark = mat({0.12f, 0.1f, 0.1f, 1});
  const Vec3 face{0.44f, 0.44f, 0.42f};
  auto eyes = [&](const MatPtr& m, float y = 0.04f) {
    part(w, h, "eyeL", "box", {-0.1f, y, 0.21f}, {0.07f, 0.08f, 0.02f}, m);
    part(w, h, "eyeR", "box", {0.1f, y, 0.21f}, {0.07f, 0.08f, 0.02f}, m);
  };
  switch (skin) {
  case 2: { // the gunslinger: a wide-brimmed hat
    const MatPtr hat = mat({0.5f, 0.33f, 0.16f, 1});
    part(w, h, "face", "box", {0, 0, 0}, face, tan);
    eyes(dark);
    part(w, h, "brim", "cylinder", {0, 0.2f, 0}, {0.86f, 0.04f, 0.86f}, hat);
    part(w, h, "crown", "cylinder", {0, 0.31f, -0.01f}, {0.42f, 0.2f, 0.42f}, hat);
    part(w, h, "band", "cylinder", {0, 0.24f, -0.01f}, {0.43f, 0.05f, 0.43f}, dark);
    break;
  }
  case 3: { // the commando: a red bandana over black hair
    part(w, h, "face", "box", {0, 0, 0}, face, peach);
    eyes(dark);
    part(w, h, "hair", "box", {0, 0.22f, -0.02f}, {0.46f, 0.08f, 0.44f}, dark);
    const MatPtr red = mat({0.85f, 0.1f, 0.1f, 1});
    part(w, h, "bandana", "box", {0, 0.14f, 0}, {0.47f, 0.1f, 0.45f}, red);
    part(w, h, "knot", "box", {0.06f, 0.1f, -0.27f}, {0.08f, 0.16f, 0.12f}, red, {0, 0, 20});
    break;
  }
  case 4: { // the punk: a pink crest and dark glasses
    part(w, h, "face", "box", {0, 0, 0}, face, peach);
    part(w, h, "glasses", "box", {0, 0.05f, 0.215f}, {0.44f, 0.09f, 0.03f}, dark);
    part(w, h, "crest", "bevelBox", {0, 0.3f, -0.02f}, {0.12f, 0.2f, 0.46f},
         glow({0.95f, 0.2f, 0.6f, 1}, {0.25f, 0.02f, 0.12f, 1}));
    break;
  }
  case 5: { // the rocketeer: an army helmet with goggles
    const MatPtr olive = mat({0.33f, 0.4f, 0.2f, 1});
    part(w, h, "face", "box", {0, 0, 0}, face, tan);
    eyes(dark);
    part(w, h, "helmet", "sphere", {0, 0.15f, -0.01f}, {0.56f, 0.38f, 0.56f}, olive);
    part(w, h, "goggles", "box", {0, 0.2f, 0.22f}, {0.34f, 0.08f, 0.06f},
         glow({1, 0.6f, 0.1f, 1}, {0.5f, 0.25f, 0, 1}));
    break;
  }
  case 6: { // the builder: a yellow hard hat and a beard
    const MatPtr yellow = mat({0.98f, 0.8f, 0.1f, 1});
    part(w, h, "face", "box", {0, 0, 0}, face, peach);
    eyes(dark);
    part(w, h, "beard", "box", {0, -0.14f, 0.16f}, {0.44f, 0.18f, 0.14f}, mat({0.45f, 0.25f, 0.12f, 1}));
    part(w, h, "hat", "sphere", {0, 0.2f, 0}, {0.5f, 0.3f, 0.5f}, yellow);
    part(w, h, "peak", "box", {0, 0.17f, 0.2f}, {0.5f, 0.04f, 0.2f}, yellow);
    break;
  }
  case 7: { // the shadow: a black hood with an eye slit and a headband's tails
    const MatPtr hood = mat({0.12f, 0.12f, 0.15f, 1});
    part(w, h, "hood", "box", {0, 0, 0}, {0.47f, 0.47f, 0.45f}, hood);
    part(w, h, "slit", "box", {0, 0.05f, 0.225f}, {0.36f, 0.09f, 0.02f}, peach);
    const MatPtr band = mat({0.75f, 0.1f, 0.15f, 1});
    part(w, h, "band", "box", {0, 0.16f, 0}, {0.48f, 0.06f, 0.46f}, band);
    part(w, h, "tail", "box", {0.05f, 0.1f, -0.32f}, {0.06f, 0.05f, 0.22f}, band, {20, 15, 0});
    break;
  }
  case 8: { // the firefighter: a red helmet with a long back brim and a badge
    const MatPtr red = mat({0.88f, 0.14f, 0.08f, 1});
    part(w, h, "face", "box", {0, 0, 0}, face, peach);
    eyes(dark);
    part(w, h, "helmet", "sphere", {0, 0.17f, 0}, {0.52f, 0.34f, 0.54f}, red);
    part(w, h, "brim", "box", {0, 0.1f, -0.16f}, {0.56f, 0.04f, 0.36f}, red);
    part(w, h, "ridge", "box", {0, 0.33f, -0.02f}, {0.06f, 0.06f, 0.44f}, red);
    part(w, h, "badge", "box", {0, 0.24f, 0.25f}, {0.14f, 0.12f, 0.03f}, mat({0.98f, 0.78f, 0.2f, 1}));
    break;
  }
  case 9: { // the knight: a steel helm with a visor and a plume
    const MatPtr steel = mat({0.7f, 0.72f, 0.78f, 1});
    part(w, h, "helm", "bevelBox", {0, 0.02f, 0}, {0.5f, 0.52f, 0.48f}, steel);
    part(w, h, "visor", "box", {0, 0.05f, 0.245f}, {0.36f, 0.06f, 0.02f}, dark);
    part(w, h, "plume", "bevelBox", {0, 0.33f, -0.04f}, {0.08f, 0.18f, 0.42f}, mat({0.8f, 0.1f, 0.12f, 1}));
    break;
  }
  case 10: { // the medic: a white cap with a red cross on top
    const MatPtr white = mat({0.95f, 0.95f, 0.95f, 1}), red = mat({0.9f, 0.1f, 0.1f, 1});
    part(w, h, "face", "box", {0, 0, 0}, face, peach);
    eyes(dark);
    part(w, h, "cap", "bevelBox", {0, 0.21f, -0.01f}, {0.48f, 0.14f, 0.46f}, white);
    part(w, h, "crossA", "box", {0, 0.285f, -0.01f}, {0.26f, 0.02f, 0.08f}, red);
    part(w, h, "crossB", "box", {0, 0.285f, -0.01f}, {0.08f, 0.02f, 0.26f}, red);
    break;
  }
  case 11: { // the hazmat: a yellow-green hood, a round visor and a filter
    const MatPtr suit = mat({0.72f, 0.78f, 0.18f, 1});
    part(w, h, "hood", "bevelBox", {0, 0.02f, -0.01f}, {0.5f, 0.52f, 0.48f}, suit);
    part(w, h, "visor", "cylinder", {0, 0.05f, 0.24f}, {0.32f, 0.04f, 0.26f},
         glow({0.15f, 0.25f, 0.3f, 1}, {0.05f, 0.12f, 0.15f, 1}), {90, 0, 0});
    tube(w, h, "filter", {0, -0.16f, 0.28f}, 0.16f, 0.12f, mat({0.2f, 0.24f, 0.2f, 1}));
    break;
  }
  default: { // skin 1, the survivor: brown hair
    const MatPtr hair = mat({0.4f, 0.24f, 0.12f, 1});
    part(w, h, "face", "box", {0, 0, 0}, face, peach);
    eyes(dark);
    part(w, h, "hair", "bevelBox", {0, 0.2f, -0.03f}, {0.49f, 0.14f, 0.47f}, hair);
    part(w, h, "fringe", "box", {0.06f, 0.15f, 0.2f}, {0.34f, 0.08f, 0.08f}, hair, {0, 0, -8});
    break;
  }
  }
  h.setActive(false); // the Player shows the worn skin's
  return h;
}

// ----- The character --------------------------------------------------------------------------

} // namespace

CharacterModel buildCharacterModel(World& w, SceneObject& root, std::shared_ptr<const AnimatorController> body) {
  const Palette pal;
  const MatPtr jacket = mat({0.15f, 0.42f, 0.8f, 1}), trousers = mat({0.18f, 0.2f, 0.28f, 1}),
               boots = mat({0.32f, 0.2f, 0.12f, 1}), belt = mat({0.28f, 0.18f, 0.1f, 1}),
               pack = mat({0.95f, 0.58f, 0.14f, 1}), gloves = mat({0.16f, 0.14f, 0.12f, 1});

  // The body; limbs hang from their joints, each part's pivot object at the joint.
  SceneObject& rig = node(w, root, "rig", {0, 0, 0});
  part(w, rig, "torso", "bevelBox", {0, 1.2f, 0}, {0.7f, 0.74f, 0.42f}, jacket);
  part(w, rig, "belt", "box", {0, 0.86f, 0}, {0.72f, 0.09f, 0.44f}, belt);
  part(w, rig, "pack", "bevelBox", {0, 1.22f, -0.3f}, {0.52f, 0.56f, 0.22f}, pack);
  part(w, rig, "collar", "box", {0, 1.56f, 0}, {0.3f, 0.06f, 0.26f}, jacket);
  SceneObject& pivot = node(w, rig, "head", {0, 1.8f, 0.02f});
  auto limb = [&](const char* name, Vec3 joint, Vec3 size, const MatPtr& m, const MatPtr& end, Vec3 endSize) {
    SceneObject& j = node(w, rig, name, joint);
    part(w, j, "limb", "box", {0, -size.y * 0.5f, 0}, size, m);
    part(w, j, "end", "box", {0, -size.y - endSize.y * 0.3f, endSize.z * 0.15f}, endSize, end);
  };
  limb("armL", {-0.42f, 1.5f, 0}, {0.18f, 0.62f, 0.18f}, jacket, gloves, {0.16f, 0.16f, 0.16f});
  limb("armR", {0.42f, 1.5f, 0}, {0.18f, 0.62f, 0.18f}, jacket, gloves, {0.16f, 0.16f, 0.16f});
  limb("legL", {-0.17f, 0.82f, 0}, {0.24f, 0.68f, 0.28f}, trousers, boots, {0.27f, 0.18f, 0.36f});
  limb("legR", {0.17f, 0.82f, 0}, {0.24f, 0.68f, 0.28f}, trousers, boots, {0.27f, 0.18f, 0.36f});

  std::vector<SceneObject*> heads;
  for (int skin = 1; skin <= 11; ++skin) heads.push_back(&head(w, pivot, skin));

  // The guns, in gun-id order.
  const Gun guns[] = {pistols(w, root, pal), shotgun(w, root, pal),      smg(w, root, pal),
                      rifle(w, root, pal),   flamethrower(w, root, pal), launcher(w, root, pal)};

  auto& animator = root.addComponent<Animator>(std::move(body));
  auto& ik = root.addComponent<IKHandler>();
  ik.leftHandGun = guns[0].left;
  ik.rightHandGun = guns[0].right;
  ik.pistols = guns[0].model;
  ik.leftHandShotGun = guns[1].left;
  ik.rightHandShotGun = guns[1].right;
  ik.shotgun = guns[1].model;
  ik.leftHandSMG = guns[2].left;
  ik.rightHandSMG = guns[2].right;
  ik.smg = guns[2].model;
  ik.leftHandRifle = guns[3].left;
  ik.rightHandRifle = guns[3].right;
  ik.rifle = guns[3].model;
  ik.leftHandFlamethrower = guns[4].left;
  ik.rightHandFlamethrower = guns[4].right;
  ik.flamethrower = guns[4].model;
  ik.leftHandLauncher = guns[5].left;
  ik.rightHandLauncher = guns[5].right;
  ik.launcher = guns[5].model;

  CharacterModel out{animator, std::move(heads), {}, {}};
  for (size_t i = 0; i < 6; ++i) {
    out.guns[i] = guns[i].model;
    out.gunAnimators[i] = guns[i].animator;
  }
  return out;
}

namespace {

SceneObject& buildPlayer(World& w) {
  SceneObject& root = w.createObject("Player");
  root.tag = "Player";
  root.layer = kPlayerLayer;
  auto& volume = root.addComponent<CapsuleCollider>(); // what enemy beams touch
  volume.center = {0, 0.95f, 0};
  volume.radius = 0.4f;
  volume.height = 1.9f;

  auto& player = root.addComponent<Player>();
  CharacterModel model = buildCharacterModel(w, root, playerBodyController());
  for (SceneObject* h : model.heads) player.heads.emplace_back(h);
  player.animator = &model.body;
  player.pistolsAnimator = model.gunAnimators[0];
  player.shotgunAnimator = model.gunAnimators[1];
  player.smgAnimator = model.gunAnimators[2];
  player.sniperAnimator = model.gunAnimators[3];
  player.flameAnimator = model.gunAnimators[4];
  player.launcherAnimator = model.gunAnimators[5];
  player.speed = kWalk.speed;
  player.mineGO = kMineTemplate;

  // The Flamethrower special's healing: green glints of light rising around the character,
  // hidden until the special starts it.
  SceneObject& heal = node(w, root, "healVFX", {0, 0.2f, 0}, {-90, 0, 0}); // emits upward
  auto& healFx = heal.addComponent<ParticleSystem>();
  healFx.playOnAwake = false;
  healFx.looping = true;
  healFx.rateOverTime = 30;
  healFx.shape = EmitterShape::Cone;
  healFx.coneAngle = 10;
  healFx.shapeRadius = 1.2f;
  healFx.startSpeed = {1.4f, 2.4f};
  healFx.startLifetime = {0.8f, 1.2f};
  healFx.startSize = {1.0f, 1.4f};
  healFx.endSizeFactor = 0.25f;
  healFx.startColor = {0.45f, 1, 0.5f, 0.9f};
  healFx.endColor = {0.2f, 1, 0.7f, 0};
  healFx.drag = 0.5f;
  healFx.additive = true; // glints of light over any ground
  healFx.maxParticles = 80;
  heal.setActive(false);
  player.healVFX = &healFx;

  // The aiming pivot stands apart from the body, which turns toward its rotation each frame.
  SceneObject& aim = w.createObject("PlayerAim");
  player.rotTransform = &aim;
  return root;
}

// A shot's sound: plays once on its own object, which the GunTrigger removes a second later.
void addShotSound(World& world, const GunTuning& g) {
  const std::string sound(g.sound);
  world.templates().add(std::string(g.shot), [sound](World& w) -> SceneObject& {
    SceneObject& o = w.createObject("GunSound");
    auto& src = o.addComponent<AudioSource>();
    src.clip = SoundBank::get(sound);
    src.playOnAwake = true;
    return o;
  });
}

} // namespace

// Built once each, before first use, so that worlds on several threads share them safely.
std::shared_ptr<const AnimatorController> playerBodyController() {
  static const std::shared_ptr<const AnimatorController> shared = makeBodyController();
  return shared;
}

std::shared_ptr<const AnimatorController> gunController(int gun) {
  static const std::array<std::shared_ptr<const AnimatorController>, 6> shared = [] {
    std::array<std::shared_ptr<const AnimatorController>, 6> all;
    for (int g = 1; g <= 6; ++g) all[static_cast<size_t>(g - 1)] = makeGunController(g);
    return all;
  }();
  return shared[static_cast<size_t>(std::clamp(gun, 1, 6) - 1)];
}

void registerPlayerTemplates(World& world) {
  world.templates().add(kPlayerTemplate, [](World& w) -> SceneObject& { return buildPlayer(w); });
  for (const GunTuning& g : kGunTable)
    if (!g.shot.empty()) addShotSound(world, g);
}

} // namespace scenes
