#include "scenes/LevelPickups.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "projectiles/Chest.hpp"
#include "projectiles/Coin.hpp"
#include "projectiles/DestroyShield.hpp"
#include "projectiles/Gem.hpp"
#include "scenes/kit/Elements.hpp"
#include "ui/DamageNumber.hpp"
#include "ui/ShowText.hpp"

#include <string>

namespace scenes {
namespace {

using namespace dr;
using kit::Look;
using kit::style;

// ----- Tuning -----

constexpr float kCoinSpin = 4;            // degrees per frame
constexpr float kGemSpin = 2.5f;          // degrees per frame
constexpr float kChestDropHeight = 14;    // units above the ground the chest falls from
constexpr float kChestFallTime = 0.55f;   // seconds until it hits the ground ("Smoke")
constexpr float kChestSettleTime = 0.85f; // seconds until it has bounced and settled ("Land")
constexpr float kLidOpenAngle = 115;      // degrees the lid swings up
constexpr float kDamageHold = 0.25f;      // seconds a damage number holds before it fades
constexpr float kNumberScale = 0.016f;    // world units per canvas unit of a damage number
constexpr float kChestSize = 1.4f;        // the chest's size as a multiple of its parts' sizes

// ----- Looks -----
// Each clone makes its own materials, so no world's objects share state with another's.

std::shared_ptr<Material> lit(Color c, Color glow = {0, 0, 0, 0}) {
  auto m = std::make_shared<Material>(c);
  if (glow.r > 0 || glow.g > 0 || glow.b > 0) m->setColor("_Emission", glow);
  return m;
}

std::shared_ptr<Material> coinRim() { return lit({0.95f, 0.68f, 0.1f, 1}, {0.3f, 0.2f, 0.02f, 1}); }
std::shared_ptr<Material> coinFace() { return lit({1, 0.86f, 0.3f, 1}, {0.45f, 0.34f, 0.08f, 1}); }
std::shared_ptr<Material> gemStone() { return lit({0.92f, 0.12f, 0.85f, 1}, {0.5f, 0.04f, 0.45f, 1}); }
std::shared_ptr<Material> chestWood() { return lit({0.55f, 0.3f, 0.12f, 1}); }
std::shared_ptr<Material> chestLidWood() { return lit({0.62f, 0.35f, 0.14f, 1}); }
std::shared_ptr<Material> chestMetal() { return lit({0.95f, 0.72f, 0.2f, 1}, {0.15f, 0.1f, 0.01f, 1}); }
std::shared_ptr<Material> chestTreasure() {
  return std::make_shared<Material>(Color{1, 0.85f, 0.3f, 1}, ShaderKind::Unlit);
}
std::shared_ptr<Material> steel() { return lit({0.7f, 0.72f, 0.78f, 1}); }

SceneObject& mesh(World& w, SceneObject& parent, const char* name, const char* shape, Vec3 pos, Vec3 scale,
                  const std::shared_ptr<Material>& m, Vec3 angles = {0, 0, 0}) {
  SceneObject& o = w.createObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().localScale = scale;
  o.transform().setLocalEulerAngles(angles);
  o.addComponent<MeshRenderer>(shape, m);
  return o;
}

// ----- Pickups -----

// A gold coin standing on its edge: a rim with a raised face on both sides, spinning.
SceneObject& coin(World& w) {
  SceneObject& root = w.createObject("Coin");
  auto& c = root.addComponent<Coin>();
  c.textPrefab = kPickupTextTemplate;
  c.rotation = kCoinSpin;
  mesh(w, root, "rim", "cylinder", {0, 0, 0}, {0.9f, 0.14f, 0.9f}, coinRim(), {90, 0, 0});
  mesh(w, root, "face", "cylinder", {0, 0, 0}, {0.64f, 0.2f, 0.64f}, coinFace(), {90, 0, 0});
  return root;
}

// A magenta stone cut as a double cone, spinning, with a few sparkles.
SceneObject& gem(World& w) {
  SceneObject& root = w.createObject("Gem");
  auto& g = root.addComponent<Gem>();
  g.textPrefab = kPickupTextTemplate;
  g.rotation = kGemSpin;
  mesh(w, root, "crown", "cone", {0, 0.17f, 0}, {0.72f, 0.34f, 0.72f}, gemStone());
  mesh(w, root, "pavilion", "cone", {0, -0.28f, 0}, {0.72f, 0.56f, 0.72f}, gemStone(), {180, 0, 0});
  SceneObject& sparkleObj = w.createObject("Sparkle", &root);
  auto& s = sparkleObj.addComponent<ParticleSystem>();
  s.shape = EmitterShape::Sphere;
  s.shapeRadius = 0.35f;
  s.rateOverTime = 5;
  s.startSpeed = {0.1f, 0.4f};
  s.startLifetime = {0.4f, 0.7f};
  s.startSize = {0.35f, 0.55f};
  s.endSizeFactor = 0.2f;
  s.startColor = {1, 0.6f, 1, 1};
  s.endColor = {1, 0.3f, 0.9f, 0};
  s.additive = true;
  return root;
}

// ----- The chest -----

AnimationClip clip(const char* name, float length, bool loop, std::vector<PartCurve> parts,
                   std::vector<ClipEvent> events = {}) {
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = loop;
  c.parts = std::move(parts);
  c.events = std::move(events);
  return c;
}

std::shared_ptr<const AnimatorController> makeChestController() {
  const float hit = kChestFallTime, settle = kChestSettleTime;
  // Down from the sky with a quarter turn, a bounce on the ground, then still.
  AnimationClip fall = clip("fall", settle, false,
                            {{"rig",
                              {PartKey::at(0, {0, kChestDropHeight, 0}, {0, -90, 10}), PartKey::at(hit, {0, 0, 0}),
                               PartKey::at(hit + 0.1f, {0, 0.35f, 0}, {-4, 0, 0}), PartKey::at(hit + 0.2f, {0, 0, 0}),
                               PartKey::at(hit + 0.25f, {0, 0.06f, 0}), PartKey::at(settle, {0, 0, 0})}},
                             {"lid", {PartKey::at(0, {0, 0, 0})}}},
                            {{hit, "Smoke"}, {settle, "Land"}});
  AnimationClip idle =
      clip("idle", 1, true, {{"rig", {PartKey::at(0, {0, 0, 0})}}, {"lid", {PartKey::at(0, {0, 0, 0})}}});
  // A hop and the lid swinging up on its back hinge.
  AnimationClip open =
      clip("open", 0.5f, false,
           {{"rig", {PartKey::at(0, {0, 0, 0}), PartKey::at(0.1f, {0, 0.18f, 0}), PartKey::at(0.22f, {0, 0, 0})}},
            {"lid",
             {PartKey::at(0, {0, 0, 0}), PartKey::at(0.25f, {0, 0, 0}, {kLidOpenAngle + 10, 0, 0}),
              PartKey::at(0.4f, {0, 0, 0}, {kLidOpenAngle, 0, 0})}}});

  AnimatorController c;
  c.parameters = {{"open", AnimatorParameterType::Trigger}};
  c.clips = {fall, idle, open};
  AnimatorTransition settled;
  settled.to = "Idle";
  settled.hasExitTime = true;
  settled.exitTime = 1;
  settled.duration = 0;
  AnimatorTransition opening;
  opening.to = "Open";
  opening.conditions = {{AnimatorConditionMode::If, "open"}};
  opening.duration = 0;
  AnimatorLayer base;
  base.name = "Base";
  base.defaultState = "Fall";
  base.states = {{"Fall", "fall"}, {"Idle", "idle"}, {"Open", "open"}};
  base.states[0].transitions = {settled};
  base.states[1].transitions = {opening};
  c.layers = {base};
  return AnimatorController::make(std::move(c));
}

// A wooden chest banded in gold, its lock towards the camera and its lid hinged at the back.
SceneObject& chest(World& w) {
  SceneObject& root = w.createObject("RewardChest");
  root.addComponent<Animator>(chestController());
  auto& c = root.addComponent<Chest>();

  SceneObject& rig = w.createObject("rig", &root);
  rig.transform().localScale = Vec3(kChestSize);
  mesh(w, rig, "base", "bevelBox", {0, 0.38f, 0}, {1.3f, 0.76f, 0.9f}, chestWood());
  for (float x : {-0.42f, 0.42f}) mesh(w, rig, "band", "box", {x, 0.38f, 0}, {0.14f, 0.8f, 0.94f}, chestMetal());
  mesh(w, rig, "lock", "box", {0, 0.62f, -0.47f}, {0.22f, 0.26f, 0.08f}, chestMetal());
  mesh(w, rig, "treasure", "box", {0, 0.74f, 0}, {1.1f, 0.04f, 0.7f}, chestTreasure());

  SceneObject& lid = w.createObject("lid", &rig);
  lid.transform().localPosition = {0, 0.76f, 0.45f};
  mesh(w, lid, "top", "bevelBox", {0, 0.16f, -0.45f}, {1.34f, 0.32f, 0.94f}, chestLidWood());
  for (float x : {-0.42f, 0.42f}) mesh(w, lid, "band", "box", {x, 0.16f, -0.45f}, {0.14f, 0.35f, 0.98f}, chestMetal());

  // The glow rises out of the open chest; it plays from the opening until the chest goes.
  SceneObject& glowObj = w.createObject("Glow", &rig);
  glowObj.transform().localPosition = {0, 0.8f, 0};
  glowObj.transform().setLocalEulerAngles({-90, 0, 0}); // emit upwards
  auto& glow = glowObj.addComponent<ParticleSystem>();
  glow.playOnAwake = false;
  glow.looping = true;
  glow.rateOverTime = 60;
  glow.coneAngle = 30;
  glow.shapeRadius = 0.5f;
  glow.startSpeed = {3, 5};
  glow.startLifetime = {0.6f, 1.1f};
  glow.startSize = {0.7f, 1.2f};
  glow.endSizeFactor = 0.3f;
  glow.startColor = {0.75f, 0.5f, 0.1f, 0.9f}; // added to what is behind: gold, not white
  glow.endColor = {0.6f, 0.3f, 0.02f, 0};
  glow.additive = true;
  c.glow = &glow;

  // Dust thrown up round the chest as it hits the ground.
  SceneObject& smokeObj = w.createObject("Smoke", &root);
  smokeObj.transform().localPosition = {0, 0.2f, 0};
  auto& smoke = smokeObj.addComponent<ParticleSystem>();
  smoke.playOnAwake = false;
  smoke.looping = false;
  smoke.duration = 0.2f;
  smoke.rateOverTime = 0;
  smoke.bursts = {{0, 36}};
  smoke.shape = EmitterShape::Sphere;
  smoke.shapeRadius = 1.1f;
  smoke.startSpeed = {2, 4};
  smoke.drag = 3;
  smoke.gravityModifier = -0.03f;
  smoke.startLifetime = {0.7f, 1.3f};
  smoke.startSize = {0.6f, 1.0f};
  smoke.endSizeFactor = 2.2f;
  smoke.startColor = {0.8f, 0.77f, 0.7f, 0.85f};
  smoke.endColor = {0.65f, 0.62f, 0.58f, 0};
  c.smoke = &smoke;
  return root;
}

// ----- Debris and texts -----

// The shield an armoured enemy loses: it lies flat beside the enemy, then sinks away.
SceneObject& shieldDebris(World& w) {
  SceneObject& root = w.createObject("ShieldDebris");
  root.transform().localPosition = {-0.6f, 0.07f, 0.2f};
  root.transform().setLocalEulerAngles({0, 0, 90});
  mesh(w, root, "plate", "bevelBox", {0, 0, 0}, {0.12f, 0.9f, 0.7f}, steel());
  root.addComponent<DestroyShield>();
  return root;
}

// A hit's number: a small world-space text that holds briefly, rises and fades.
SceneObject& damageNumber(World& w) {
  SceneObject& root = w.createObject("DamageNumber");
  root.addComponent<RectTransform>().sizeDelta = {300, 100};
  auto& canvas = root.addComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::WorldSpace;
  root.transform().localScale = Vec3(kNumberScale);
  Text& t = kit::addLabel(root, Look::DamageNumber);
  auto& s = root.addComponent<ShowText>();
  s.text = &t;
  s.outline = root.getComponent<Outline>();
  s.delay = kDamageHold;
  auto& n = root.addComponent<DamageNumber>();
  n.showText = &s;
  n.color = style(Look::DamageNumber).ink;
  n.fontSize = style(Look::DamageNumber).fontSize;
  n.critColor = style(Look::CritNumber).ink;
  n.critFontSize = style(Look::CritNumber).fontSize;
  return root;
}

} // namespace

std::shared_ptr<const AnimatorController> chestController() {
  static const std::shared_ptr<const AnimatorController> shared = makeChestController();
  return shared;
}

void registerPickupTemplates(World& world) {
  world.templates().add(kCoinTemplate, coin);
  world.templates().add(kGemTemplate, gem);
  world.templates().add(kChestTemplate, chest);
  world.templates().add(kShieldDebrisTemplate, shieldDebris);
  world.templates().add(kDamageNumberTemplate, damageNumber);
}

ParticleSystem& addDeathBurst(World& w, SceneObject& enemy, Vec3 at, Color color, float scale) {
  SceneObject& o = w.createObject("DeathBurst", &enemy);
  o.transform().localPosition = at;
  o.transform().setLocalEulerAngles({-90, 0, 0}); // a fountain: up and outwards
  auto& ps = o.addComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.looping = false;
  ps.duration = 0.2f;
  ps.rateOverTime = 0;
  ps.bursts = {{0, 30}};
  ps.coneAngle = 70;
  ps.shapeRadius = 0.3f * scale;
  ps.startSpeed = {2.5f * scale, 5.5f * scale};
  ps.startLifetime = {0.5f, 0.9f};
  ps.startSize = {0.4f * scale, 0.75f * scale};
  ps.endSizeFactor = 0.4f;
  ps.gravityModifier = 1;
  ps.drag = 0.5f;
  ps.startColor = color;
  ps.endColor = {color.r * 0.4f, color.g * 0.4f, color.b * 0.4f, 0};
  return ps;
}

} // namespace scenes
