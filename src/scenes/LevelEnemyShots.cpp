/*
 * Builds the objects that enemy attacks put in the world, and the bar that floats over an enemy.
 * Each builder creates a named root, hangs mesh parts, lines, emitters and a behaviour component
 * on it, and returns it; registerEnemyShotTemplates files the builders under the names of the
 * header. Parts refer to each other by those names, as the shell does to its mark and burst, so
 * they belong in the same world. Sizes are taken from the behaviour classes' own constants, which
 * keeps what the player sees in step with what harms. The health bar is no template: it is added
 * straight to an enemy's object, and all bars share one widget description.
 */
#include "scenes/LevelEnemyShots.hpp"

#include "enemies/BeamCore.hpp"
#include "enemies/Boss1Bullet.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyBullet.hpp"
#include "enemies/EnemyHP.hpp"
#include "enemies/Poison.hpp"
#include "enemies/SkyBullet.hpp"
#include "enemies/Throb.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/widgets/Widget.hpp"
#include "platform/widgets/WidgetData.hpp"
#include "projectiles/BlastFlash.hpp"
#include "projectiles/Blink.hpp"
#include "projectiles/Lifetime.hpp"
#include "scenes/EffectParts.hpp"
#include "scenes/LevelTuning.hpp"
#include "scenes/PlayerTable.hpp"
#include "scenes/kit/Elements.hpp"

#include <cmath>
#include <memory>
#include <vector>

namespace scenes {
namespace {

using namespace dr;

// Enemy colours: poison green for the spit and the puddle, the brood's purple for its shells,
// hot red for the warning mark and the laser. None of them is the player's yellow and orange.
constexpr Color kSpitCore{0.75f, 1.0f, 0.35f, 1}, kSpitGlow{0.35f, 1.0f, 0.2f, 0.55f};
constexpr Color kShellCore{0.85f, 0.45f, 1.0f, 1}, kShellGlow{0.6f, 0.2f, 1.0f, 0.5f};
constexpr Color kWarning{1.0f, 0.12f, 0.08f, 1};
constexpr Color kLaserCore{1.0f, 0.15f, 0.1f, 0.9f}, kLaserEnd{0.9f, 0.0f, 0.05f, 0.35f};
constexpr Color kPoisonPool{0.32f, 0.78f, 0.12f, 0.72f}, kPoisonCore{0.55f, 0.95f, 0.2f, 0.85f};

// A flat ring of `radius` on the ground, drawn as a closed line.
LineRenderer& ring(World& w, SceneObject& parent, const char* name, float radius, float width, Color c) {
  SceneObject& o = w.createObject(name, &parent);
  auto& line = o.addComponent<LineRenderer>();
  // Points are relative to the ring's own object, so it follows its parent's place and scale.
  line.useWorldSpace = false;
  std::vector<Vec3> circle;
  constexpr int kSegments = 28;
  // The count runs to kSegments inclusive: 29 points, the last at a full turn on top of the first.
  // Stopping at 27 would leave a gap of 360 / 28, about 13 degrees.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    // Lifted slightly so the line does not lie in the same plane as the ground.
    circle.emplace_back(radius * std::sin(a), 0.03f, radius * std::cos(a));
  }
  line.setPositions(std::move(circle));
  line.startWidth = line.endWidth = width;
  line.startColor = line.endColor = c;
  // White, so the tint comes from the line's own start and end colours.
  line.sharedMaterial = unlitMaterial({1, 1, 1, 1});
  return line;
}

// ----- The ranged zombie's spit -----

SceneObject& spit(World& w) {
  SceneObject& root = w.createObject(kEnemyBulletTemplate);
  root.addComponent<EnemyBullet>();
  // A bright gob inside a soft green halo, a short streak behind and drops falling off it.
  effectPart(w, root, "Core", "sphere", {0, 0, 0}, {0.5f, 0.5f, 0.7f}, unlitMaterial(kSpitCore));
  effectPart(w, root, "Halo", "sphere", {0, 0, 0}, {1.0f, 1.0f, 1.3f}, additiveMaterial(kSpitGlow));
  auto& trail = root.addComponent<LineRenderer>();
  trail.useWorldSpace = false;
  // The streak is a fixed shape in local space, from 0.1 to 2.2 behind the gob, not a record of
  // its path. It looks right only while the spit flies along its own +Z.
  trail.setPositions({Vec3(0, 0, -0.1f), Vec3(0, 0, -2.2f)});
  trail.startWidth = 0.55f;
  trail.endWidth = 0.05f;
  trail.startColor = {0.45f, 1.0f, 0.25f, 0.85f};
  trail.endColor = {0.2f, 0.7f, 0.1f, 0};
  trail.sharedMaterial = additiveMaterial({1, 1, 1, 1});
  Emission drops;
  // At 14 a second, living 0.5 s at most, about 7 drops exist at once, under the cap of 10. Raise
  // the cap along with the rate or the lifetime.
  drops.rate = 14;
  drops.speed = {0.2f, 0.6f};
  drops.lifetime = {0.3f, 0.5f};
  drops.size = {0.1f, 0.18f};
  drops.from = {0.5f, 1.0f, 0.3f, 0.9f};
  drops.to = {0.2f, 0.6f, 0.1f, 0};
  drops.gravity = 0.5f;
  drops.cap = 10;
  // The half turn about Y points the emitter backwards, against the flight.
  emitter(w, root, "Drops", {0, 0, -0.2f}, drops, {0, 180, 0});
  return root;
}

// ----- The mortar shell, its mark and its burst -----

SceneObject& shell(World& w) {
  SceneObject& root = w.createObject(kMortarShellTemplate);
  auto& s = root.addComponent<SkyBullet>();
  // Both fields hold template names, not objects.
  s.explosion = kMortarBlastTemplate;
  s.targetVFX = kMortarMarkTemplate;
  effectPart(w, root, "Core", "sphere", {0, 0, 0}, Vec3(0.6f), unlitMaterial(kShellCore));
  effectPart(w, root, "Halo", "sphere", {0, 0, 0}, Vec3(1.2f), additiveMaterial(kShellGlow));
  Emission sparks;
  sparks.rate = 30;
  sparks.speed = {0.3f, 1.0f};
  sparks.lifetime = {0.25f, 0.45f};
  sparks.size = {0.2f, 0.35f};
  sparks.from = {0.8f, 0.4f, 1.0f, 0.9f};
  sparks.to = {0.4f, 0.1f, 0.8f, 0};
  sparks.endSize = 0.4f;
  sparks.sphere = true;
  sparks.cap = 20;
  emitter(w, root, "Sparks", {0, 0, 0}, sparks);
  return root;
}

SceneObject& mark(World& w) {
  SceneObject& root = w.createObject(kMortarMarkTemplate);
  // The disc spans the burst's reach; it pulses, and its centre blinks.
  SceneObject& zone = w.createObject("Zone", &root);
  // A diameter, since the disc is scaled by its full width; the rings below take radii.
  const float reach = 2 * SkyBullet::kBlastRadius;
  MeshRenderer& disc = effectPart(w, zone, "Disc", "cylinder", {0, 0, 0}, {reach, 0.01f, reach},
                                  unlitMaterial({kWarning.r, kWarning.g, kWarning.b, 0.5f}));
  (void)disc;
  ring(w, zone, "Rim", SkyBullet::kBlastRadius, 0.24f, {1, 0.1f, 0.08f, 1});
  ring(w, zone, "Inner", SkyBullet::kBlastRadius * 0.5f, 0.14f, {1, 0.1f, 0.08f, 0.8f});
  // The throb sits on Zone, so the disc and both rings swell as one while the centre dot, a child
  // of the root, keeps its size.
  auto& pulse = zone.addComponent<Throb>();
  pulse.amount = 0.08f;
  pulse.rate = 3;
  MeshRenderer& dot =
      effectPart(w, root, "Centre", "cylinder", {0, 0.02f, 0}, {1.2f, 0.02f, 1.2f}, unlitMaterial(kWarning));
  dot.material().setColor("_Emission", {0, 0, 0, 1});
  auto& blink = dot.object().addComponent<Blink>();
  blink.renderer = &dot;
  blink.period = 0.2f;
  blink.on = {0.6f, 0.1f, 0.05f, 1}; // a hotter red, never orange
  return root;
}

SceneObject& blast(World& w) {
  SceneObject& root = w.createObject(kMortarBlastTemplate);
  const float reach = 2 * SkyBullet::kBlastRadius;
  Emission goo;
  goo.burst = 36;
  // Speeds grow with the blast's width, so a larger kBlastRadius also throws the goo harder.
  goo.speed = {reach * 0.6f, reach * 1.3f};
  goo.lifetime = {0.3f, 0.6f};
  goo.size = {0.35f, 0.8f};
  goo.from = {0.85f, 0.4f, 1.0f, 0.9f};
  goo.to = {0.35f, 0.1f, 0.6f, 0};
  goo.endSize = 1.5f;
  goo.drag = 4;
  goo.gravity = 0.6f;
  goo.sphere = true;
  emitter(w, root, "Goo", {0, 0.4f, 0}, goo);
  // The flash ball: blended so it keeps its colour over every ground.
  MeshRenderer& ball =
      effectPart(w, root, "Flash", "sphere", {0, 0.3f, 0}, Vec3(0.5f), unlitMaterial({0.8f, 0.35f, 1, 0.8f}));
  auto& f = ball.object().addComponent<BlastFlash>();
  f.renderer = &ball;
  f.startScale = 0.6f;
  // The flash ends at the blast's full diameter, the same width as the mark's disc.
  f.endScale = reach;
  f.duration = 0.3f;
  // One second outlasts both the flash (0.3 s) and the longest-lived goo (0.6 s), so neither is
  // cut short.
  root.addComponent<Lifetime>().seconds = 1;
  return root;
}

// ----- The first boss's laser -----

SceneObject& laser(World& w) {
  SceneObject& root = w.createObject(kBossLaserTemplate);
  root.layer = kEnemyShotLayer;
  auto& line = root.addComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.setPositions({Vec3(0, 0, 0), Vec3(0, 0, Boss1Bullet::kLength)});
  // Start width 1: the drawn width at the muzzle is the width multiplier itself.
  line.startWidth = 1;
  // Widths are multiplied by widthMultiplier: at 2 the beam is 2 wide at the muzzle and 1 at the
  // far end.
  line.endWidth = 0.5f;
  line.startColor = kLaserCore;
  line.endColor = kLaserEnd;
  line.sharedMaterial = unlitMaterial({1, 1, 1, 1});
  // The beam starts with no width and stays unseen until the multiplier is raised.
  line.widthMultiplier = 0;
  auto& box = root.addComponent<BoxCollider>();
  // As wide as the beam at its harmful width, down to the ground from the muzzle's height.
  box.size = {Boss1Bullet::kHarmfulWidth, 5, Boss1Bullet::kLength};
  // A box extends both ways from its centre; moving it forward by half its length makes it run
  // from the muzzle to kLength, as the line does.
  box.center = {0, 0, Boss1Bullet::kLength * 0.5f};
  // Off at first, so a beam that has not yet swelled touches nothing.
  box.setEnabled(false);
  auto& b = root.addComponent<Boss1Bullet>();
  b.laser = &line;
  // The white-hot core swells and thins with the beam.
  SceneObject& coreObj = w.createObject("Core", &root);
  auto& core = coreObj.addComponent<LineRenderer>();
  core.useWorldSpace = false;
  // Raised 0.05 so the two ribbons do not share a plane and flicker.
  core.setPositions({Vec3(0, 0.05f, 0), Vec3(0, 0.05f, Boss1Bullet::kLength)});
  core.startWidth = 1;
  core.endWidth = 0.4f;
  core.startColor = {1, 0.95f, 0.85f, 1};
  core.endColor = {1, 0.7f, 0.6f, 0.7f};
  core.sharedMaterial = unlitMaterial({1, 1, 1, 1});
  // Zero like the outer beam; BeamCore gets both lines below to tie their widths together.
  core.widthMultiplier = 0;
  auto& follow = coreObj.addComponent<BeamCore>();
  follow.beam = &line;
  follow.core = &core;
  follow.share = 0.35f;
  Emission flare;
  flare.burst = 16;
  flare.speed = {3, 7};
  flare.lifetime = {0.15f, 0.3f};
  flare.size = {0.25f, 0.5f};
  flare.from = {1, 0.5f, 0.4f, 1};
  flare.to = {1, 0.1f, 0.05f, 0};
  flare.cone = 30;
  emitter(w, root, "Flare", {0, 0, 0.2f}, flare);
  return root;
}

// ----- The poison puddle -----

SceneObject& puddle(World& w) {
  SceneObject& root = w.createObject(kPoisonPuddleTemplate);
  root.addComponent<Poison>();
  // The discs get their own parent so the throb scales them without scaling the bubbles, which
  // hang on the root.
  SceneObject& pool = w.createObject("Pool", &root);
  const float reach = 2 * Poison::kRadius;
  MeshRenderer& outer =
      effectPart(w, pool, "Outer", "cylinder", {0, 0.02f, 0}, {reach, 0.02f, reach}, unlitMaterial(kPoisonPool));
  // Sits 0.02 above the outer disc to stay visible; the shift and unequal sides make the pool look
  // less regular.
  MeshRenderer& inner = effectPart(w, pool, "Inner", "cylinder", {0.3f, 0.04f, -0.2f},
                                   {reach * 0.55f, 0.02f, reach * 0.5f}, unlitMaterial(kPoisonCore));
  auto& throb = pool.addComponent<Throb>();
  throb.renderers = {&outer, &inner};
  throb.amount = 0.04f;
  throb.rate = 0.8f;
  // Tied to the puddle's own lifetime, so changing kLifetime moves the drying with it.
  throb.life = Poison::kLifetime;
  throb.fadeTime = 1;
  Emission bubbles;
  bubbles.rate = 12;
  bubbles.speed = {0.4f, 1.0f};
  bubbles.lifetime = {0.5f, 0.9f};
  bubbles.size = {0.18f, 0.35f};
  bubbles.from = {0.6f, 1.0f, 0.3f, 0.9f};
  bubbles.to = {0.3f, 0.8f, 0.1f, 0};
  bubbles.endSize = 1.6f;
  bubbles.cone = 10;
  // Bubbles start within 0.8 of the radius, inside the pool's edge.
  bubbles.radius = Poison::kRadius * 0.8f;
  bubbles.cap = 14;
  // Pitching by -90 degrees turns the emitter from forward to straight up.
  emitter(w, root, "Bubbles", {0, 0.05f, 0}, bubbles, {-90, 0, 0});
  return root;
}

// ----- The health bar -----

// "red" and "white" fill from the left (a fraction f at f x 100 / 30); "type" shows the plain
// look at 0 and the armoured one (a steel frame and a shield) at 1.6.
std::shared_ptr<const WidgetData> healthBarWidget() {
  // The lambda runs once, on the first call; later calls return the same data, which is const
  // because every bar shares it.
  static std::shared_ptr<const WidgetData> shared = [] {
    const Vec2 size{150, 20};
    WidgetData d;
    // 8 larger each way, which leaves a border of 4 around the gauges.
    WidgetPart frame{"frame", WidgetPartKind::Picture, "white", {size.x + 8, size.y + 8}};
    frame.setup.color = {0.08f, 0.05f, 0.05f, 0.85f};
    WidgetPart white{"white", WidgetPartKind::Gauge, "white", size};
    white.setup.color = {1, 1, 1, 0.95f};
    WidgetPart red{"red", WidgetPartKind::Gauge, "white", size};
    red.setup.color = {0.9f, 0.1f, 0.1f, 1};
    WidgetPart shield{"shield", WidgetPartKind::Picture, "shield", {30, 30}};
    // -150 / 2 - 14 = -89: the shield is centred just beyond the bar's left end.
    shield.setup.position = {-size.x / 2 - 14, 0};
    shield.setup.color = {0.75f, 0.82f, 0.95f, 0};
    // Later parts cover earlier ones. Red and white have the same size, so white shows only where
    // its fill reaches further than the red.
    d.parts = {frame, white, red, shield};
    WidgetAnimation redFill("red");
    redFill.gaugeFill("red");
    WidgetAnimation whiteFill("white");
    whiteFill.gaugeFill("white");
    WidgetAnimation look("type");
    // The keys at 0 repeat the colours set up above, so the plain look matches a bar whose "type"
    // was never applied.
    look.color("frame", 0, {0.08f, 0.05f, 0.05f, 0.85f}).color("frame", EnemyHP::kArmoured, {0.3f, 0.45f, 0.7f, 1});
    look.color("shield", 0, {0.75f, 0.82f, 0.95f, 0}).color("shield", EnemyHP::kArmoured, {0.75f, 0.82f, 0.95f, 1});
    d.animations = {redFill, whiteFill, look};
    return WidgetData::make(std::move(d));
  }();
  return shared;
}

} // namespace

// Unlisted types get an empty string, never null, so the result can be compared or copied without
// a null check.
const char* shotTemplateFor(int type) {
  switch (type) {
  case 4:
    return kEnemyBulletTemplate;
  case 200:
    return kMortarShellTemplate;
  case 100:
    return kBossLaserTemplate;
  default:
    return "";
  }
}

void registerEnemyShotTemplates(World& world) {
  world.templates().add(kEnemyBulletTemplate, spit);
  world.templates().add(kMortarShellTemplate, shell);
  world.templates().add(kMortarMarkTemplate, mark);
  world.templates().add(kMortarBlastTemplate, blast);
  world.templates().add(kBossLaserTemplate, laser);
  world.templates().add(kPoisonPuddleTemplate, puddle);
  Physics& physics = Physics::of(world);
  // The list includes the shot layer itself, so two lasers ignore each other too. Of the templates
  // here, only the laser's root is put on this layer.
  for (int other : {kEnemyLayer, kPlayerAttackLayer, kEnemyShotLayer})
    physics.setLayersCollide(kEnemyShotLayer, other, false);
}

// `enemy` should be the component on `root`: the bar targets the one and is stored in the other.
void addEnemyHealthBar(World& w, SceneObject& root, Enemy& enemy, float height) {
  SceneObject& bar = w.createObject("HealthBar", &root);
  bar.setActive(false); // shown from the first hit
  bar.addComponent<RectTransform>().sizeDelta = {170, 40};
  bar.transform().localPosition = {0, height, 0};
  // Turns canvas units into world units: 170 x 40 becomes 1.7 x 0.4, or 3.4 x 0.8 under a root
  // scaled by 2.
  bar.transform().localScale = Vec3(0.01f);
  auto& canvas = bar.addComponent<Canvas>();
  canvas.renderMode = CanvasRenderMode::WorldSpace;
  auto& hp = bar.addComponent<EnemyHP>();
  hp.target = &root;
  hp.pos = {0, height, 0};
  SceneObject& gauge = kit::element(w, bar, "Gauge", kit::fill());
  hp.mainSK = &gauge.addComponent<Widget>(healthBarWidget());
  enemy.enemyHP = &hp;
}

} // namespace scenes
