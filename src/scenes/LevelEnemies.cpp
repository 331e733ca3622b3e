/*
 * Builds enemies in code, from tuning records to complete scene objects, along with the animation
 * controllers that drive them. registerEnemyTemplates stores a factory per record; when the
 * factory runs, the record's type picks a builder, which assembles the parts, fills in the Enemy
 * component and attaches a controller. Clips reach the parts purely by object name ("rig", "armL",
 * "seg0"), so the names in the builders and in the clips must change together. Clips also steer
 * behaviour: their timed events halt and release the agent, strike and shoot. Controllers are
 * built once and shared, while materials and objects are made anew on each build.
 */
#include "scenes/LevelEnemies.hpp"

#include "enemies/Enemy.hpp"
#include "enemies/MenuStride.hpp"
#include "enemies/MenuZombie.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "scenes/LevelEnemyShots.hpp"
#include "scenes/LevelPickups.hpp"

#include <algorithm>
#include <string>

namespace scenes {
namespace {

using namespace dr;
using T = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// Where an enemy's health bar floats over a body of size 1, units.
constexpr float kHealthBarHeight = 2.85f;

// ----- Clips -----

PartCurve keys(const char* part, std::vector<PartKey> k) { return PartCurve{part, std::move(k)}; }

// Rising out of the ground, then the last event lets the enemy loose.
AnimationClip emergeClip(float length) {
  // Key positions are offsets from where the builder put the part, so the rig starts 2.6 below its
  // place and ends exactly on it. Times scale with the length: at 1.4 seconds the body is nearly
  // up at 0.98, at 2.0 seconds at 1.4. ShowEnd sits on the last frame, so a transition that leaves
  // the clip earlier would cut it off.
  AnimationClip c;
  c.name = "emerge";
  c.length = length;
  c.loop = false;
  c.parts = {keys("rig", {PartKey::at(0, {0, -2.6f, 0}, {-35, 0, 0}),
                          PartKey::at(length * 0.7f, {0, -0.3f, 0}, {-10, 0, 0}), PartKey::at(length, {0, 0, 0})}),
             keys("armL", {PartKey::at(0, {0, 0, 0}, {-160, 0, 0}), PartKey::at(length, {0, 0, 0}, {-80, 0, 0})}),
             keys("armR", {PartKey::at(0, {0, 0, 0}, {-150, 0, 0}), PartKey::at(length, {0, 0, 0}, {-80, 0, 0})})};
  c.events = {{length, "ShowEnd"}};
  return c;
}

// A shambling loop: arms held out, legs swinging; `lurch` tips the body.
AnimationClip gaitClip(const char* name, float length, float swing, float lurch) {
  // The first and last key of each part are equal, so the loop has no jump at the seam.
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = true;
  const float h = length * 0.5f;
  // The sign s puts the two legs in opposite phase: with a swing of 28, legL goes 28, -28, 28
  // while legR goes -28, 28, -28.
  auto leg = [&](const char* p, float s) {
    return keys(p, {PartKey::at(0, {0, 0, 0}, {swing * s, 0, 0}), PartKey::at(h, {0, 0, 0}, {-swing * s, 0, 0}),
                    PartKey::at(length, {0, 0, 0}, {swing * s, 0, 0})});
  };
  // The arms stay near -80 degrees, held out in front, and sway by 8: armL runs -72, -88, -72 and
  // armR the reverse.
  auto arm = [&](const char* p, float s) {
    return keys(p, {PartKey::at(0, {0, 0, 0}, {-80 + 8 * s, 0, 0}), PartKey::at(h, {0, 0, 0}, {-80 - 8 * s, 0, 0}),
                    PartKey::at(length, {0, 0, 0}, {-80 + 8 * s, 0, 0})});
  };
  c.parts = {leg("legL", 1), leg("legR", -1), arm("armL", 1), arm("armR", -1),
             keys("rig", {PartKey::at(0, {0, 0, 0}, {lurch, 0, 4}), PartKey::at(h, {0, 0.05f, 0}, {lurch, 0, -4}),
                          PartKey::at(length, {0, 0, 0}, {lurch, 0, 4})})};
  // A walking body lets its agent go: an attack cut short (the player slipped away while the
  // swing was cross-fading in) must not leave the enemy rooted where it stood.
  c.events = {{0.0f, "AgentMove"}};
  return c;
}

// One swing: the agent halts, the arms come down on the strike, the agent is let go at the end.
AnimationClip attackClip() {
  // CheckHit falls at 0.5, the key where the arms reach their lowest point and the rig leans
  // furthest forward, so damage and picture agree; move them together. StopAgent must come before
  // AgentMove within one pass, and AgentMove must come before the 0.98 exit used by the walker
  // controller. The clip loops, so an enemy still in reach swings again without leaving the state.
  AnimationClip c;
  c.name = "attack";
  c.length = 1.0f;
  c.loop = true;
  c.parts = {keys("armL", {PartKey::at(0, {0, 0, 0}, {-80, 0, 0}), PartKey::at(0.35f, {0, 0, 0}, {-170, 0, 0}),
                           PartKey::at(0.5f, {0, 0, 0}, {-40, 0, 0}), PartKey::at(1.0f, {0, 0, 0}, {-80, 0, 0})}),
             keys("armR", {PartKey::at(0, {0, 0, 0}, {-80, 0, 0}), PartKey::at(0.35f, {0, 0, 0}, {-170, 0, 0}),
                           PartKey::at(0.5f, {0, 0, 0}, {-40, 0, 0}), PartKey::at(1.0f, {0, 0, 0}, {-80, 0, 0})}),
             keys("rig", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.35f, {0, 0, -0.1f}, {-8, 0, 0}),
                          PartKey::at(0.5f, {0, 0, 0.15f}, {18, 0, 0}), PartKey::at(1.0f, {0, 0, 0})})};
  c.events = {{0.02f, "StopAgent"}, {0.3f, "Swing"}, {0.5f, "CheckHit"}, {0.95f, "AgentMove"}};
  return c;
}

// A ranged attack after "range": halt, wind up, fire, go on.
AnimationClip rangeClip() {
  // Shoot fires at 0.45, as the raised arm is coming down (between -200 at 0.4 and -90 at 0.5) and
  // the head is thrust furthest out. The clip doesn't loop, so one trigger gives one shot.
  AnimationClip c;
  c.name = "range";
  c.length = 1.0f;
  c.loop = false;
  c.parts = {keys("armR", {PartKey::at(0, {0, 0, 0}, {-80, 0, 0}), PartKey::at(0.4f, {0, 0, 0}, {-200, 0, 0}),
                           PartKey::at(0.5f, {0, 0, 0}, {-90, 0, 0}), PartKey::at(1.0f, {0, 0, 0}, {-80, 0, 0})}),
             keys("head", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.45f, {0, 0, 0.1f}, {-15, 0, 0}),
                           PartKey::at(1.0f, {0, 0, 0})})};
  c.events = {{0.02f, "StopAgent"}, {0.45f, "Shoot"}, {0.95f, "AgentMove"}};
  return c;
}

// The single key on each arm holds it at -20 degrees, hanging rather than reaching, while the head
// looks 30 degrees to either side over two seconds.
AnimationClip idleClip() {
  AnimationClip c;
  c.name = "idle";
  c.length = 2.0f;
  c.loop = true;
  c.parts = {keys("head", {PartKey::at(0, {0, 0, 0}, {0, -30, 0}), PartKey::at(1, {0, 0, 0}, {0, 30, 0}),
                           PartKey::at(2, {0, 0, 0}, {0, -30, 0})}),
             keys("armL", {PartKey::at(0, {0, 0, 0}, {-20, 0, 0})}),
             keys("armR", {PartKey::at(0, {0, 0, 0}, {-20, 0, 0})})};
  return c;
}

// The side, 1 or -1, mirrors the fall: the rig ends at a pitch of 90 or -90 degrees and a roll of
// 10 or -10. The rig also sinks by 0.7 so that the toppled body lies near the ground instead of
// turning in the air about its feet.
AnimationClip deathClip(const char* name, float side) {
  AnimationClip c;
  c.name = name;
  c.length = 0.8f;
  c.loop = false;
  c.parts = {keys("rig", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.6f, {0, -0.6f, 0}, {90 * side, 0, 10 * side}),
                          PartKey::at(0.8f, {0, -0.7f, 0}, {90 * side, 0, 10 * side})}),
             keys("armL", {PartKey::at(0, {0, 0, 0}, {-80, 0, 0}), PartKey::at(0.6f, {0, 0, 0}, {-170, 0, 20})}),
             keys("armR", {PartKey::at(0, {0, 0, 0}, {-80, 0, 0}), PartKey::at(0.6f, {0, 0, 0}, {-170, 0, -20})})};
  return c;
}

// Moves the head alone, because it plays on a layer above the body's own clip and must leave arms,
// legs and rig to that clip.
AnimationClip flinchClip() {
  AnimationClip c;
  c.name = "flinch";
  c.length = 0.25f;
  c.loop = false;
  c.parts = {keys("head", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.08f, {0, 0, -0.08f}, {-25, 0, 0}),
                           PartKey::at(0.25f, {0, 0, 0})})};
  return c;
}

// Has no parts and no events, which lets the flinch layer rest without touching the pose beneath
// it.
AnimationClip emptyClip() {
  AnimationClip c;
  c.name = "none";
  c.length = 1;
  return c;
}

// A transition taken as soon as its parameter allows, without waiting for the clip. Mode::If wants
// the parameter set and Mode::IfNot wants it clear; the duration is the cross-fade in seconds.
AnimatorTransition when(const char* to, Mode mode, const char* param, float duration = 0.15f) {
  AnimatorTransition t;
  t.to = to;
  t.conditions = {{mode, param}};
  t.duration = duration;
  return t;
}

AnimatorTransition atEnd(const char* to, float exitTime = 1, float duration = 0.15f) {
  AnimatorTransition t;
  t.to = to;
  t.hasExitTime = true;
  t.exitTime = exitTime;
  t.duration = duration;
  return t;
}

AnimatorState state(const char* name, const char* clip, std::vector<AnimatorTransition> out, bool paced = false) {
  AnimatorState s;
  s.name = name;
  s.clip = clip;
  s.transitions = std::move(out);
  if (paced) s.speedParameter = "speedBonus";
  return s;
}

// ----- Bodies -----

struct Look {
  // One set is made per body, so changing a material on one enemy leaves the others alone, while
  // parts of the same body that share a material change together.
  std::shared_ptr<Material> skin, shirt, trousers;
};

SceneObject& part(World& w, SceneObject& parent, const char* name, const char* mesh, Vec3 pos, Vec3 scale,
                  const std::shared_ptr<Material>& mat, std::vector<Ref<MeshRenderer>>* rends = nullptr) {
  SceneObject& o = w.createObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().localScale = scale;
  auto& r = o.addComponent<MeshRenderer>(mesh, mat);
  if (rends) rends->push_back(&r);
  return o;
}

// A one-shot effect that waits to be played. With a zero rate, all the particles come from the
// single burst at time 0, at speeds between half and the full value: 4 gives 2 to 4. Callers pass
// an end colour with zero alpha so that the particles fade out rather than vanish.
ParticleSystem& burst(World& w, SceneObject& parent, const char* name, Vec3 at, Color from, Color to, int count,
                      float speed) {
  SceneObject& o = w.createObject(name, &parent);
  o.transform().localPosition = at;
  auto& ps = o.addComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.duration = 0.3f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, count}};
  ps.startSpeed = {speed * 0.5f, speed};
  ps.startLifetime = {0.4f, 0.8f};
  ps.startSize = {0.15f, 0.3f};
  ps.gravityModifier = 0.6f;
  ps.coneAngle = 60;
  ps.startColor = from;
  ps.endColor = to;
  return ps;
}

// Each sound gets a child object of its own, so one enemy can hold several independent sources.
AudioSource& sound(World& w, SceneObject& parent, const char* name) {
  SceneObject& o = w.createObject(name, &parent);
  return o.addComponent<AudioSource>();
}

// A zombie or boss of human shape. Parts are named after the pose entries the clips move.
SceneObject& humanoid(World& w, const EnemyTuning& t, Enemy*& enemyOut) {
  // enemyOut gives the caller the new Enemy component, so that brood can go on adding to it after
  // the common body is finished.
  Look look{std::make_shared<Material>(t.skin), std::make_shared<Material>(t.shirt),
            std::make_shared<Material>(t.trousers)};
  SceneObject& root = w.createObject(std::string(t.name));
  root.tag = "Enemy";
  root.layer = kEnemyLayer;
  const float s = t.size;
  root.transform().localScale = Vec3(s);

  // The agent's measures are multiplied by the size here, whereas the collider and the parts below
  // are written for a body of size 1 and rely on the root's scale. The radius stops growing at
  // size 4, where 0.45 * 4 reaches the cap of 1.8, so that huge bodies can still find a way
  // between obstacles.
  auto& agent = root.addComponent<NavAgent>();
  agent.speed = t.walkSpeed;
  agent.radius = std::min(0.45f * s, 1.8f);
  agent.height = 2.0f * s;
  agent.acceleration = 10;
  agent.angularSpeed = 540;
  auto& hitBox = root.addComponent<CapsuleCollider>();
  hitBox.center = {0, 1.0f, 0};
  hitBox.radius = 0.45f;
  hitBox.height = 2.0f;

  auto& e = root.addComponent<Enemy>();
  enemyOut = &e;
  e.type = t.type;
  e.agent = &agent;
  e.baseHP = t.baseHP;
  e.maxSpeed = t.runSpeed;
  e.damage = t.damage;
  // Reach grows with the body only above size 1.25, where 0.8 * s passes 1. At size 2 it is 1.6
  // times the tuned distance; a body of size 1 or less keeps the tuned distance unchanged.
  e.attackDistance = t.attackDistance * std::max(1.0f, s * 0.8f);
  e.isArmored = t.armored;
  e.canSpeedup = t.canSpeedup;
  e.run = t.runs;
  // Overrides the walking speed set above, so a runner starts at full speed; maxSpeed holds the
  // running speed for walkers too.
  if (t.runs) agent.speed = t.runSpeed;
  e.shootReload = t.shootReload;
  e.boss1ShootCD = t.boss1ShootCD;
  // These are template names, not objects: nothing is created until something instantiates them.
  e.coinGO = kCoinTemplate;
  e.gemGO = kGemTemplate;
  e.damageText = kDamageNumberTemplate;
  e.skyBullet = shotTemplateFor(t.type);
  if (t.type == 3) e.poison = kPoisonPuddleTemplate;

  // Everything visible hangs from the rig rather than the root. The clips can then sink, tilt and
  // topple the rig while the root, with its agent, collider and hit point, stays put on the
  // ground.
  SceneObject& rig = w.createObject("rig", &root);
  // Torso and head: the poisoner is pot-bellied, the splitter hunched and wide, bosses bulky.
  const bool bulky = t.type == 6 || t.type >= 100;
  SceneObject& body = part(w, rig, "body", "bevelBox", {0, 1.15f, 0},
                           {bulky ? 1.0f : 0.75f, 0.8f, bulky ? 0.6f : 0.42f}, look.shirt, &e.rends);
  // The belly is a child of the body and takes on its scale: 0.9 of a body 0.75 wide is about
  // 0.68.
  if (t.type == 3) part(w, body, "belly", "bevelBox", {0, -0.1f, 0.35f}, {0.9f, 0.8f, 0.7f}, look.skin, &e.rends);
  // The head hangs from the rig, not the body, so the body's uneven scale doesn't distort it and
  // the head tracks can turn it alone.
  SceneObject& head = part(w, rig, "head", "box", {0, 1.82f, 0.04f}, {0.52f, 0.52f, 0.5f}, look.skin, &e.rends);
  e.head = &head;
  part(w, head, "jaw", "box", {0, -0.38f, 0.18f}, {0.8f, 0.25f, 0.6f}, look.skin);

  // An unscaled joint object carries the pose name and the box hangs half its length below it, so
  // a rotation swings the limb from its top end. A leg 0.78 long on a joint at 0.78 just touches
  // the ground.
  auto limb = [&](const char* name, Vec3 joint, Vec3 size, const std::shared_ptr<Material>& m) {
    SceneObject& j = w.createObject(name, &rig);
    j.transform().localPosition = joint;
    part(w, j, "mesh", "box", {0, -size.y * 0.5f, 0}, size, m, &e.rends);
  };
  // Keeps the arms clear of the torso: a bulky body reaches 0.5 to the side and the arm adds 0.1,
  // just inside 0.62; a normal one gives 0.375 + 0.1 against 0.5.
  const float shoulder = bulky ? 0.62f : 0.5f;
  limb("armL", {-shoulder, 1.5f, 0}, {0.2f, 0.72f, 0.2f}, look.skin);
  limb("armR", {shoulder, 1.5f, 0}, {0.2f, 0.72f, 0.2f}, look.skin);
  limb("legL", {-0.2f, 0.78f, 0}, {0.26f, 0.78f, 0.28f}, look.trousers);
  limb("legR", {0.2f, 0.78f, 0}, {0.26f, 0.78f, 0.28f}, look.trousers);

  // Kind marks.
  if (t.type == 5) {
    // The pumpkin hides the head until it breaks.
    auto pumpkin = std::make_shared<Material>(Color{0.95f, 0.5f, 0.08f, 1});
    // Hangs from the rig and not the head, since a child of the deactivated head would be hidden
    // with it. This branch comes before the armored one, so type 5 gets no shield even if its
    // record is marked armored.
    SceneObject& p = part(w, rig, "pumpkin", "cylinder", {0, 1.85f, 0.04f}, {0.8f, 0.6f, 0.8f}, pumpkin);
    part(w, p, "stalk", "box", {0, 0.55f, 0}, {0.12f, 0.3f, 0.12f},
         std::make_shared<Material>(Color{0.3f, 0.5f, 0.15f, 1}));
    e.pumpkinGO = &p;
    head.setActive(false);
    // The burst is a sibling of the pumpkin, so it can still play once the pumpkin object is
    // switched off.
    e.vfxPumpin = &burst(w, rig, "PumpkinBurst", {0, 1.85f, 0}, {1, 0.55f, 0.1f, 1}, {0.6f, 0.3f, 0, 0}, 20, 4);
  } else if (t.armored) {
    auto steel = std::make_shared<Material>(Color{0.7f, 0.72f, 0.78f, 1});
    SceneObject& shield = part(w, rig, "shield", "bevelBox", {-0.55f, 1.15f, 0.35f}, {0.12f, 0.9f, 0.7f}, steel);
    // shieldGO is the shield on the body, while shieldPrefab names the separate debris template.
    e.shieldGO = &shield;
    e.shieldPrefab = kShieldDebrisTemplate;
  }
  if (t.type >= 100) {
    auto horn = std::make_shared<Material>(Color{0.9f, 0.88f, 0.75f, 1});
    part(w, head, "hornL", "cone", {-0.35f, 0.55f, 0}, {0.2f, 0.5f, 0.2f}, horn);
    part(w, head, "hornR", "cone", {0.35f, 0.55f, 0}, {0.2f, 0.5f, 0.2f}, horn);
  }
  if (t.type == 4 || t.type == 100) {
    // A glowing sac that the shots come from.
    auto glow = std::make_shared<Material>(Color{0.5f, 0.9f, 0.3f, 1});
    glow->setColor("_Emission", {0.3f, 0.8f, 0.2f, 1});
    SceneObject& sac = part(w, rig, "sac", "bevelBox", {0, 1.2f, 0.35f}, {0.35f, 0.35f, 0.25f}, glow);
    e.shootVFX = &burst(w, sac, "Muzzle", {0, 0, 0.3f}, {0.6f, 1, 0.3f, 1}, {0.2f, 0.6f, 0.1f, 0}, 8, 3);
    // The shot's origin belongs to the rig so that the sac's scale doesn't shrink its offset. At
    // 0.6 forward it lies ahead of the sac's front face, which ends at 0.35 + 0.125 = 0.475.
    SceneObject& muzzle = w.createObject("BulletPoint", &rig);
    muzzle.transform().localPosition = {0, 1.3f, 0.6f};
    e.bulletPoint = &muzzle;
  }

  // The player's shots fly about 1.1 units above the ground, so a body taller than a person keeps
  // its hit point at that height rather than up its chest, out of their reach.
  SceneObject& hit = w.createObject("HitPoint", &root);
  // The root's scale multiplies this height back: at size 2 the local 0.55 becomes 1.1 in the
  // world. Bodies under size 1 aren't compensated, so one of size 0.8 has its hit point at 0.88.
  hit.transform().localPosition = {0, 1.1f / std::max(s, 1.0f), 0};
  e.hitPoint = &hit;
  e.deathVFX = &addDeathBurst(w, root, {0, 1, 0}, kGoreColor, s);
  e.bloodVFX = &burst(w, root, "Blood", {0, 1.2f, 0}, {0.55f, 0.05f, 0.05f, 1}, {0.3f, 0, 0, 0}, 12, 3);
  e.deathSounds = {&sound(w, root, "Death1"), &sound(w, root, "Death2")};
  e.shieldSound = &sound(w, root, "ShieldBreak");
  e.energyBlast = &sound(w, root, "Blast");

  // The types asking for the ranged controller must be the same ones that get the sac and
  // BulletPoint above: only that controller has the Range state, and its clip is what raises
  // Shoot.
  auto& anim = root.addComponent<Animator>(walkerController(t.type == 4 || t.type == 100));
  e.animator = &anim;
  // The bar floats over the head; big bodies carry it higher by their size.
  addEnemyHealthBar(w, root, e, kHealthBarHeight * std::max(1.0f, s));
  return root;
}

// Starts from the full humanoid and alters it. Type 200 counts as bulky and horned there but gets
// no sac, so the muzzle effect is added here. The lookup of "rig" by name depends on humanoid
// creating it under that name.
SceneObject& brood(World& w, const EnemyTuning& t) {
  Enemy* e = nullptr;
  SceneObject& root = humanoid(w, t, e);
  // The egg-layer walks hunched under its egg sack and fires from its own stride.
  SceneObject* rig = root.findChild("rig");
  auto sackMat = std::make_shared<Material>(Color{0.85f, 0.82f, 0.65f, 1});
  // Entered in the enemy's renderer list like the torso, while the mouth below is left out.
  SceneObject& sack = part(w, *rig, "sack", "bevelBox", {0, 1.5f, -0.55f}, {1.1f, 1.0f, 0.9f}, sackMat, &e->rends);
  (void)sack;
  auto glow = std::make_shared<Material>(Color{0.6f, 0.3f, 0.8f, 1});
  glow->setColor("_Emission", {0.5f, 0.2f, 0.7f, 1});
  SceneObject& mouth = part(w, *rig, "mouth", "box", {0, 1.75f, 0.35f}, {0.3f, 0.3f, 0.2f}, glow);
  e->shootVFX = &burst(w, mouth, "Muzzle", {0, 0, 0.3f}, {0.8f, 0.5f, 1, 1}, {0.4f, 0.1f, 0.6f, 0}, 10, 3);
  // Replaces the walker controller that humanoid has just attached, so the attack, idle and run
  // states don't apply to this enemy.
  root.getComponent<Animator>()->setController(broodController());
  return root;
}

// Built from nothing instead of through humanoid, with no scale on the root, so the sizes here are
// final world units. The tuned size serves just to set the height of the health bar.
SceneObject& snake(World& w, const EnemyTuning& t) {
  SceneObject& root = w.createObject("Snake");
  root.tag = "Enemy";
  root.layer = kEnemyLayer;
  auto& agent = root.addComponent<NavAgent>();
  agent.speed = t.walkSpeed;
  agent.radius = 0.3f;
  agent.height = 0.6f;
  agent.acceleration = 14;
  auto& hitBox = root.addComponent<CapsuleCollider>();
  hitBox.center = {0, 0.25f, 0};
  hitBox.radius = 0.3f;
  hitBox.height = 0.6f;
  auto& e = root.addComponent<Enemy>();
  e.type = 61;
  e.agent = &agent;
  e.damageText = kDamageNumberTemplate;
  e.baseHP = t.baseHP;
  e.maxSpeed = t.runSpeed;
  e.damage = t.damage;
  e.attackDistance = t.attackDistance;
  auto green = std::make_shared<Material>(t.skin), band = std::make_shared<Material>(t.shirt);
  SceneObject& rig = w.createObject("rig", &root);
  // Four boxes trail behind the root, each smaller than the last: 0.42, 0.36, 0.30 and 0.24 wide,
  // spaced 0.32 apart. The names seg0 to seg3 and their count must match the loop in
  // snakeController.
  for (int i = 0; i < 4; ++i) {
    const std::string seg = "seg" + std::to_string(i);
    part(w, rig, seg.c_str(), "box", {0, 0.22f, -0.32f * static_cast<float>(i)}, Vec3(0.42f - 0.06f * i),
         i % 2 ? band : green, &e.rends);
  }
  SceneObject& head = part(w, rig, "head", "bevelBox", {0, 0.26f, 0.3f}, {0.36f, 0.24f, 0.4f}, green, &e.rends);
  e.head = &head;
  SceneObject& hit = w.createObject("HitPoint", &root);
  hit.transform().localPosition = {0, 0.25f, 0};
  e.hitPoint = &hit;
  e.deathVFX = &addDeathBurst(w, root, {0, 0.3f, 0}, kGoreColor, 0.6f);
  e.deathSounds = {&sound(w, root, "Death1"), &sound(w, root, "Death2")};
  root.addComponent<Animator>(snakeController());
  // A snake is a fifth as tall as a zombie: its bar floats lower, by its size.
  addEnemyHealthBar(w, root, e, kHealthBarHeight * t.size);
  return root;
}

// A target that neither walks nor strikes: speed and damage are fixed at zero, whatever the record
// says.
SceneObject& egg(World& w, const EnemyTuning& t) {
  SceneObject& root = w.createObject("Egg");
  root.tag = "Enemy";
  root.layer = kEnemyLayer;
  auto& agent = root.addComponent<NavAgent>();
  agent.speed = 0;
  agent.radius = 0.5f;
  agent.setEnabled(false); // emergence turns it on
  auto& hitBox = root.addComponent<CapsuleCollider>();
  hitBox.center = {0, 0.6f, 0};
  hitBox.radius = 0.5f;
  hitBox.height = 1.2f;
  auto& e = root.addComponent<Enemy>();
  e.type = 201;
  e.agent = &agent;
  e.damageText = kDamageNumberTemplate;
  e.baseHP = t.baseHP;
  e.damage = 0;
  e.attackDistance = t.attackDistance;
  SceneObject& rig = w.createObject("rig", &root);
  auto shell = std::make_shared<Material>(t.skin), spots = std::make_shared<Material>(t.shirt);
  // The wobble clip moves the part called "body". The spots are its children, so they rock with
  // the shell, and their sizes are multiplied by its scale.
  SceneObject& body = part(w, rig, "body", "sphere", {0, 0.65f, 0}, {0.9f, 1.2f, 0.9f}, shell, &e.rends);
  part(w, body, "spotA", "box", {0.32f, 0.15f, 0.2f}, Vec3(0.25f), spots, &e.rends);
  part(w, body, "spotB", "box", {-0.25f, -0.2f, 0.3f}, Vec3(0.2f), spots, &e.rends);
  SceneObject& hit = w.createObject("HitPoint", &root);
  hit.transform().localPosition = {0, 0.6f, 0};
  e.hitPoint = &hit;
  e.deathVFX = &addDeathBurst(w, root, {0, 0.6f, 0}, t.skin, 0.8f); // shell
  e.deathSounds = {&sound(w, root, "Death1"), &sound(w, root, "Death2")};
  root.addComponent<Animator>(eggController());
  addEnemyHealthBar(w, root, e, kHealthBarHeight);
  return root;
}

void addTemplate(World& world, const EnemyTuning& t) {
  // The factory keeps a pointer to the record and reads it on each build, so the record must stay
  // alive and in place for as long as the template can be instantiated.
  const EnemyTuning* tuning = &t;
  world.templates().add(std::string(t.name), [tuning](World& w) -> SceneObject& {
    switch (tuning->type) {
    case 61:
      return snake(w, *tuning);
    case 201:
      return egg(w, *tuning);
    case 200:
      return brood(w, *tuning);
    default: {
      // Needed just to satisfy the signature; the plain humanoid is complete as it is returned.
      Enemy* e = nullptr;
      return humanoid(w, *tuning, e);
    }
    }
  });
}

} // namespace

namespace {
// The ranged variant adds a clip, a state and the transitions into it. These pieces depend on each
// other by name, so a change to one of the ranged branches has to be carried through the rest.
std::shared_ptr<const AnimatorController> makeWalkerController(bool ranged) {
  AnimatorController c;
  // The Bools describe a lasting condition and hold until changed, while the Triggers are single
  // requests. speedBonus starts at 1, so the paced states play at normal speed until something
  // sets it.
  c.parameters = {{"isAttack", T::Bool}, {"run", T::Bool},      {"idle", T::Bool},     {"speedBonus", T::Float, 1},
                  {"range", T::Trigger}, {"dead1", T::Trigger}, {"dead2", T::Trigger}, {"hit", T::Trigger}};
  c.clips = {emergeClip(1.4f), gaitClip("walk", 1.0f, 28, 8), gaitClip("run", 0.6f, 45, 16), attackClip(),
             idleClip(),       deathClip("dead1", 1),         deathClip("dead2", -1),        flinchClip(),
             emptyClip()};
  if (ranged) c.clips.push_back(rangeClip());

  std::vector<AnimatorTransition> moving = {when("Attack", Mode::If, "isAttack"), when("Idle", Mode::If, "idle")};
  // Has to be added before the copies on the next line, or neither walking nor running could lead
  // to a ranged attack.
  if (ranged) moving.push_back(when("Range", Mode::If, "range"));
  auto walk = moving, run = moving;
  // Walk and Run test the same flag in opposite senses, so the body settles in one of them. Emerge
  // always leads to Walk, and a runner passes from there to Run.
  walk.push_back(when("Run", Mode::If, "run", 0.25f));
  run.push_back(when("Walk", Mode::IfNot, "run", 0.25f));

  // Leaves the swing only near its end, after AgentMove at 0.95 has released the agent and before
  // the loop comes round to StopAgent again. While isAttack is still set the condition fails and
  // another swing follows.
  AnimatorTransition backToWalk = atEnd("Walk", 0.98f);
  backToWalk.conditions = {{Mode::IfNot, "isAttack"}};
  // Unlike the return to Walk, this one doesn't wait for the end of the swing.
  std::vector<AnimatorTransition> attack = {when("Idle", Mode::If, "idle")};
  // A boss whose laser band takes in its reach fires from its swing too.
  if (ranged) attack.push_back(when("Range", Mode::If, "range"));
  attack.push_back(backToWalk);

  AnimatorLayer base;
  base.name = "Base";
  base.defaultState = "Emerge";
  base.states = {state("Emerge", "emerge", {atEnd("Walk", 1, 0.1f)}),
                 state("Walk", "walk", walk, true),
                 state("Run", "run", run, true),
                 state("Attack", "attack", attack, true),
                 state("Idle", "idle", {when("Walk", Mode::IfNot, "idle", 0.3f)}),
                 state("Dead1", "dead1", {}),
                 state("Dead2", "dead2", {})};
  if (ranged) base.states.push_back(state("Range", "range", {atEnd("Walk")}));
  // Death can interrupt any state, with a short fade. Neither death state has a way out of its
  // own, so the body stays down.
  base.anyState = {when("Dead1", Mode::If, "dead1", 0.05f), when("Dead2", Mode::If, "dead2", 0.05f)};

  // Flinches play over whatever the body does, so a hit never cuts a swing's events short.
  AnimatorLayer flinch;
  flinch.name = "Hit";
  flinch.defaultState = "None";
  flinch.states = {state("None", "none", {}), state("Flinch", "flinch", {atEnd("None", 1, 0.05f)})};
  auto onHit = when("Flinch", Mode::If, "hit", 0.03f);
  // Lets a new hit restart a flinch already under way; without it, quick successive hits inside
  // the quarter second would show as one.
  onHit.canTransitionToSelf = true;
  flinch.anyState = {onHit};
  c.layers = {base, flinch};
  return AnimatorController::make(std::move(c));
}
} // namespace

// Built once each, before first use, so that worlds on several threads share them safely.
std::shared_ptr<const AnimatorController> walkerController(bool ranged) {
  // Both variants are built on the first call, whichever one is asked for. They are immutable and
  // shared by all walkers, so anything that differs per enemy must live in its Animator.
  static const std::shared_ptr<const AnimatorController> walker = makeWalkerController(false);
  static const std::shared_ptr<const AnimatorController> shooter = makeWalkerController(true);
  return ranged ? shooter : walker;
}

std::shared_ptr<const AnimatorController> broodController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    // The event list from gaitClip is replaced as a whole, which drops AgentMove; no clip in this
    // controller stops the agent, so nothing needs releasing. The shots come evenly, even across
    // the loop: 2.7 - 1.2 is 1.5 seconds, and so is 3.0 - 2.7 + 1.2.
    AnimationClip stride = gaitClip("stride", 3.0f, 18, 14);
    // Two shots a stride: the second boss never stops to fire.
    stride.events = {{1.2f, "Shoot"}, {2.7f, "Shoot"}};
    AnimatorController c;
    c.clips = {emergeClip(2.0f), stride, deathClip("dead1", 1)};
    AnimatorLayer base;
    base.name = "Base";
    base.defaultState = "Emerge";
    base.states = {state("Emerge", "emerge", {atEnd("Stride", 1, 0.2f)}), state("Stride", "stride", {})};
    c.layers = {base};
    return AnimatorController::make(std::move(c));
  }();
  return shared;
}

std::shared_ptr<const AnimatorController> snakeController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    AnimationClip slither;
    slither.name = "slither";
    slither.length = 0.5f;
    slither.loop = true;
    for (int i = 0; i < 4; ++i) {
      // Alternate segments sway opposite ways: a wave down the body.
      const std::string seg = "seg" + std::to_string(i);
      // Even segments start at 0.12 to one side and odd ones at 0.12 to the other; all of them
      // cross over at 0.25 and are back at 0.5, where the clip loops.
      const float a = i % 2 ? -0.12f : 0.12f;
      slither.parts.push_back(
          keys(seg.c_str(), {PartKey::at(0, {a, 0, 0}), PartKey::at(0.25f, {-a, 0, 0}), PartKey::at(0.5f, {a, 0, 0})}));
    }
    slither.parts.push_back(
        keys("head", {PartKey::at(0, {0, 0, 0}, {0, 15, 0}), PartKey::at(0.25f, {0, 0, 0}, {0, -15, 0}),
                      PartKey::at(0.5f, {0, 0, 0}, {0, 15, 0})}));
    AnimatorController c;
    c.clips = {slither};
    // A single looping state with no parameters: the snake's picture doesn't depend on what it is
    // doing.
    c.layers = {AnimatorLayer{"Base", 1, "Slither", {state("Slither", "slither", {})}}};
    return AnimatorController::make(std::move(c));
  }();
  return shared;
}

// One endless rocking of 6 degrees to either side, with equal end keys so that it loops smoothly.
std::shared_ptr<const AnimatorController> eggController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    AnimationClip wobble;
    wobble.name = "wobble";
    wobble.length = 0.8f;
    wobble.loop = true;
    wobble.parts = {keys("body", {PartKey::at(0, {0, 0, 0}, {0, 0, 6}), PartKey::at(0.4f, {0, 0, 0}, {0, 0, -6}),
                                  PartKey::at(0.8f, {0, 0, 0}, {0, 0, 6})})};
    AnimatorController c;
    c.clips = {wobble};
    c.layers = {AnimatorLayer{"Base", 1, "Wobble", {state("Wobble", "wobble", {})}}};
    return AnimatorController::make(std::move(c));
  }();
  return shared;
}

std::shared_ptr<const AnimatorController> menuZombieController() {
  static std::shared_ptr<const AnimatorController> shared = [] {
    AnimationClip walk = gaitClip("walk", 1.2f, 26, 10);
    walk.events.clear(); // no agent to release: the stride carries it
    AnimatorController c;
    c.parameters = {{"Offset", T::Float}};
    c.clips = {walk};
    AnimatorState shamble = state("Walk", "walk", {});
    shamble.cycleOffsetParameter = "Offset"; // read when the walk first plays: never in step
    c.layers = {AnimatorLayer{"Base", 1, "Walk", {shamble}}};
    return AnimatorController::make(std::move(c));
  }();
  return shared;
}

// A display figure with the same measures and part names as a normal humanoid, so the shared gait
// fits it, but with no Enemy, agent or health bar. Changes to the proportions in humanoid have to
// be repeated here.
void registerMenuZombieTemplate(World& world) {
  world.templates().add(kMenuZombieTemplate, [](World& w) -> SceneObject& {
    // The result is dereferenced at once, so the enemy table must contain an entry called
    // "Walker".
    const EnemyTuning& t = *findEnemy("Walker");
    Look look{std::make_shared<Material>(t.skin), std::make_shared<Material>(t.shirt),
              std::make_shared<Material>(t.trousers)};
    SceneObject& root = w.createObject(kMenuZombieTemplate);
    SceneObject& rig = w.createObject("rig", &root);
    part(w, rig, "body", "bevelBox", {0, 1.15f, 0}, {0.75f, 0.8f, 0.42f}, look.shirt);
    SceneObject& head = part(w, rig, "head", "box", {0, 1.82f, 0.04f}, {0.52f, 0.52f, 0.5f}, look.skin);
    part(w, head, "jaw", "box", {0, -0.38f, 0.18f}, {0.8f, 0.25f, 0.6f}, look.skin);
    auto limb = [&](const char* name, Vec3 joint, Vec3 size, const std::shared_ptr<Material>& m) {
      SceneObject& j = w.createObject(name, &rig);
      j.transform().localPosition = joint;
      part(w, j, "mesh", "box", {0, -size.y * 0.5f, 0}, size, m);
    };
    limb("armL", {-0.5f, 1.5f, 0}, {0.2f, 0.72f, 0.2f}, look.skin);
    limb("armR", {0.5f, 1.5f, 0}, {0.2f, 0.72f, 0.2f}, look.skin);
    limb("legL", {-0.2f, 0.78f, 0}, {0.26f, 0.78f, 0.28f}, look.trousers);
    limb("legR", {0.2f, 0.78f, 0}, {0.26f, 0.78f, 0.28f}, look.trousers);
    auto& body = root.addComponent<CapsuleCollider>(); // meets the scene's edge volumes
    body.center = {0, 1.0f, 0};
    body.radius = 0.45f;
    body.height = 2.0f;
    root.addComponent<Animator>(menuZombieController());
    root.addComponent<MenuStride>().speed = kMenuZombieSpeed;
    root.addComponent<MenuZombie>();
    return root;
  });
}

// Must run before anything looks these templates up by name; buildLevelContent, for one, finds the
// second map's boss right afterwards to wrap its factory.
void registerEnemyTemplates(World& world, const MapLayout& layout) {
  for (const EnemyTuning* t : layout.regulars) addTemplate(world, *t);
  addTemplate(world, layout.boss);
  // The snake and the egg are registered on every map, whatever its layout lists. Their type
  // numbers are also the case labels in addTemplate, which send them to their own builders.
  addTemplate(world, sharedEnemy(61));
  addTemplate(world, sharedEnemy(201));
}

} // namespace scenes
