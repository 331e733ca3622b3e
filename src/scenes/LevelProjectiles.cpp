/*
 * Supplies the builders for bullets, the sniper beam, the rocket, the mine and the blast and hit
 * effects, and registers them with the world by name. Each builder creates a root object, adds the
 * behaviour component if there is one, then hangs meshes, lines and particle emitters on it.
 * Templates refer to one another by name only: bullets and the beam carry the rocket's name, the
 * rocket and the mine carry the explosion's. Blast and marker sizes are computed from the radius
 * constants in Rocket and PistolBullet, so a change to those also resizes the visuals.
 */
#include "scenes/LevelProjectiles.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "projectiles/BlastFlash.hpp"
#include "projectiles/Blink.hpp"
#include "projectiles/GroundMarker.hpp"
#include "projectiles/Lifetime.hpp"
#include "projectiles/Mine.hpp"
#include "projectiles/PistolBullet.hpp"
#include "projectiles/Rocket.hpp"
#include "projectiles/SniperBullet.hpp"
#include "scenes/EffectParts.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace scenes {
namespace {

using namespace dr;

// Callers that also attach a Blink pass a black glow here, so the part starts unlit and the lit
// colour comes from the Blink's `on`.
std::shared_ptr<Material> glowing(Color c, Color glow) {
  auto m = litMaterial(c);
  m->setColor("_Emission", glow);
  return m;
}

// A ball that swells from `from` to `to` units across over `seconds` and fades: blended, so that
// it keeps its colour over a bright ground.
void flash(World& w, SceneObject& parent, Vec3 pos, Color c, float from, float to, float seconds) {
  // The mesh is created at `from` already, the same value as startScale, so its size is right even
  // before BlastFlash has run.
  MeshRenderer& r = effectPart(w, parent, "Flash", "sphere", pos, Vec3(from), unlitMaterial(c));
  auto& f = r.object().addComponent<BlastFlash>();
  f.renderer = &r;
  f.startScale = from;
  f.endScale = to;
  f.duration = seconds;
}

// ----- Bullets -----

SceneObject& bullet(World& w, const BulletLook& look) {
  // The root's name is also the key it is registered under in registerProjectileTemplates; both
  // come from look.name.
  SceneObject& root = w.createObject(look.name);
  auto& b = root.addComponent<PistolBullet>();
  b.type = look.type;
  b.speed = look.speed;
  b.hit = look.hit;
  b.rocket = kRocketTemplate;
  b.fireExplosion = kFireBurstTemplate;

  // Type 6 returns from inside this branch, so it gets neither the core nor the streak below. Its
  // behaviour fields are already set above, as for the other types.
  if (look.type == 6) {
    // A stubby grenade with a glowing band, trailing smoke.
    const float s = look.size;
    // Bullets fly along +z, while the capsule and the cylinder stand along y; the 90 degrees about
    // x lay them along the flight.
    effectPart(w, root, "Shell", "capsule", {0, 0, 0}, {s * 0.7f, s * 0.55f, s * 0.7f}, litMaterial(look.core),
               {90, 0, 0});
    effectPart(w, root, "Band", "cylinder", {0, 0, 0}, {s * 0.75f, s * 0.18f, s * 0.75f},
               glowing({1, 0.3f, 0.1f, 1}, {1, 0.35f, 0.1f, 1}), {90, 0, 0});
    Emission smoke;
    smoke.rate = 45;
    smoke.speed = {0.2f, 0.6f};
    smoke.lifetime = {0.35f, 0.6f};
    smoke.size = {0.18f, 0.3f};
    smoke.from = {0.75f, 0.72f, 0.65f, 0.7f};
    smoke.to = {0.5f, 0.5f, 0.5f, 0};
    smoke.endSize = 2.5f;
    smoke.glow = false;
    // Half a size behind the centre and turned 180 degrees about y, so the particles leave toward
    // -z, away from the flight.
    emitter(w, root, "Smoke", {0, 0, -s * 0.5f}, smoke, {0, 180, 0});
    Emission spark;
    spark.rate = 40;
    spark.speed = {0.5f, 1.5f};
    spark.lifetime = {0.1f, 0.2f};
    spark.size = {0.12f, 0.2f};
    spark.from = {1, 0.6f, 0.2f, 1};
    spark.to = {1, 0.2f, 0, 0};
    emitter(w, root, "Spark", {0, 0, -s * 0.5f}, spark, {0, 180, 0});
    return root;
  }

  effectPart(w, root, "Core", "sphere", {0, 0, 0}, {look.size, look.size, look.size * 1.6f}, unlitMaterial(look.core));
  // The streak: bright at the bullet, nothing at its tail.
  auto& trail = root.addComponent<LineRenderer>();
  // In local space the two fixed points move and turn with the bullet, so the streak needs no
  // update per frame.
  trail.useWorldSpace = false;
  trail.setPositions({Vec3(0, 0, 0), Vec3(0, 0, -look.trailLength)});
  trail.startWidth = look.trailWidth;
  trail.endWidth = look.trailWidth * 0.2f;
  trail.startColor = look.trail;
  // Same colour with zero alpha: the tail fades out without shifting toward another hue.
  trail.endColor = {look.trail.r, look.trail.g, look.trail.b, 0};
  trail.sharedMaterial = additiveMaterial({1, 1, 1, 1});
  return root;
}

// ----- The beam -----

SceneObject& beam(World& w) {
  SceneObject& root = w.createObject(kSniperBulletTemplate);
  auto& line = root.addComponent<LineRenderer>();
  line.useWorldSpace = false;
  line.setPositions({Vec3(0, 0, 0), Vec3(0, 0, 1)}); // the length is the gun's range, set on its first frame
  line.startWidth = kBeamLook.width;
  line.endWidth = kBeamLook.endWidth;
  line.startColor = kBeamLook.color;
  line.endColor = kBeamLook.endColor;
  // Blended, not added: the beam keeps its colour over the bright ground of every map.
  line.sharedMaterial = unlitMaterial({1, 1, 1, 1});
  // The beam starts with no width and so is invisible, in step with its hit volume, which starts
  // disabled.
  line.widthMultiplier = 0;
  auto& box = root.addComponent<BoxCollider>();
  box.size = kBeamLook.volume;
  box.setEnabled(false); // on once the beam is at full width
  auto& s = root.addComponent<SniperBullet>();
  s.laser = &line;
  s.rocket = kRocketTemplate;
  return root;
}

// ----- The falling rocket and its mark -----

Quat rocketRotation() {
  // The up axis turned about z onto the flight direction.
  const Vec3 d = glm::normalize(kRocketFlight);
  // Turning the up axis by an angle a about z gives (-sin a, cos a), hence atan2(-x, y). For a
  // flight along (0.71, -0.71, 0) this is atan2(-0.71, -0.71) = -135 degrees, which points up at
  // (0.71, -0.71). The z part of the flight is ignored, so kRocketFlight has to lie in the xy
  // plane.
  return angleAxis(glm::degrees(std::atan2(-d.x, d.y)), Vec3(0, 0, 1));
}

SceneObject& rocket(World& w) {
  SceneObject& root = w.createObject(kRocketTemplate);
  root.transform().setRotation(rocketRotation());
  auto& r = root.addComponent<Rocket>();
  r.explosion = kExplosionTemplate;

  // The body points along its up axis: nose ahead, fins and flame behind.
  auto body = litMaterial({0.85f, 0.85f, 0.82f, 1});
  auto red = glowing({0.9f, 0.15f, 0.1f, 1}, {0.5f, 0.05f, 0.02f, 1});
  effectPart(w, root, "Body", "cylinder", {0, 0, 0}, {0.38f, 1.3f, 0.38f}, body);
  // The body is 1.3 long and ends at 0.65; the cone, 0.45 long around 0.87, begins at 0.645, just
  // inside it, so no gap shows.
  effectPart(w, root, "Nose", "cone", {0, 0.87f, 0}, {0.38f, 0.45f, 0.38f}, red);
  effectPart(w, root, "Stripe", "cylinder", {0, 0.35f, 0}, {0.4f, 0.12f, 0.4f}, red);
  // Each box passes through the axis and sticks out on both sides, so steps of 45 degrees over
  // half a turn are enough: four boxes give eight evenly spaced blades.
  for (int i = 0; i < 4; ++i)
    effectPart(w, root, "Fin", "box", {0, -0.5f, 0}, {0.7f, 0.35f, 0.05f}, red, {0, 45.0f * static_cast<float>(i), 0});
  Emission fire;
  fire.rate = 140;
  fire.speed = {2, 4};
  fire.lifetime = {0.2f, 0.35f};
  fire.size = {0.4f, 0.65f};
  fire.from = {1, 0.5f, 0.12f, 0.9f};
  fire.to = {0.9f, 0.15f, 0.02f, 0};
  fire.endSize = 1.8f;
  fire.cone = 12;
  emitter(w, root, "Exhaust", {0, -0.75f, 0}, fire, {90, 0, 0});
  // Copied after the fire is filled in, so the smoke shares its speed, size and cone. Changing
  // those above changes both.
  Emission smoke = fire;
  smoke.rate = 50;
  smoke.lifetime = {0.4f, 0.7f};
  smoke.from = {0.6f, 0.58f, 0.55f, 0.6f};
  smoke.to = {0.4f, 0.4f, 0.4f, 0};
  smoke.endSize = 2.5f;
  smoke.glow = false;
  emitter(w, root, "Smoke", {0, -0.9f, 0}, smoke, {90, 0, 0});

  // The landing mark: the blast's reach, faint, and a blinking centre.
  SceneObject& mark = w.createObject("LandingMark", &root);
  mark.addComponent<GroundMarker>().pulse = 0.06f;
  // The disc's scale is a diameter, hence twice the radius; its edge then meets the ring drawn
  // below at kRadius.
  const float reach = 2 * Rocket::kRadius;
  effectPart(w, mark, "Zone", "cylinder", {0, 0, 0}, {reach, 0.01f, reach}, unlitMaterial({1, 0.15f, 0.1f, 0.1f}));
  SceneObject& rim = w.createObject("Rim", &mark);
  auto& ring = rim.addComponent<LineRenderer>();
  ring.useWorldSpace = false;
  std::vector<Vec3> circle;
  constexpr int kSegments = 32;
  // The `<=` gives 33 points for 32 segments: the last one falls on the first and closes the ring.
  // With `<` a gap of 11.25 degrees would stay open.
  for (int i = 0; i <= kSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    circle.emplace_back(Rocket::kRadius * std::sin(a), 0.02f, Rocket::kRadius * std::cos(a));
  }
  ring.setPositions(std::move(circle));
  ring.startWidth = ring.endWidth = 0.18f;
  ring.startColor = ring.endColor = {1, 0.2f, 0.1f, 0.8f};
  ring.sharedMaterial = unlitMaterial({1, 1, 1, 1});
  MeshRenderer& dot = effectPart(w, mark, "Centre", "cylinder", {0, 0.01f, 0}, {1.3f, 0.02f, 1.3f},
                                 glowing({1, 0.2f, 0.1f, 1}, {0, 0, 0, 1}));
  auto& blink = dot.object().addComponent<Blink>();
  blink.renderer = &dot;
  blink.period = 0.16f;
  blink.on = {1, 0.5f, 0.2f, 1};
  return root;
}

// ----- The bomb -----

SceneObject& mine(World& w) {
  SceneObject& root = w.createObject(kMineTemplate);
  auto& m = root.addComponent<Mine>();
  m.explosion = kExplosionTemplate;
  // Centred at half its height of 0.56, the shell touches the ground at y = 0, as do the feet. The
  // root's origin must therefore be placed on the ground.
  effectPart(w, root, "Shell", "sphere", {0, 0.28f, 0}, {0.95f, 0.56f, 0.95f}, litMaterial({0.16f, 0.17f, 0.18f, 1}));
  effectPart(w, root, "Band", "cylinder", {0, 0.28f, 0}, {1.0f, 0.12f, 1.0f}, litMaterial({0.95f, 0.75f, 0.1f, 1}));
  for (int i = 0; i < 3; ++i) {
    // Feet at 0, 120 and 240 degrees on a circle of 0.44: (0, 0.44), (0.38, -0.22) and (-0.38,
    // -0.22) in x and z.
    const float a = glm::radians(120.0f * static_cast<float>(i));
    effectPart(w, root, "Foot", "box", {0.44f * std::sin(a), 0.05f, 0.44f * std::cos(a)}, {0.18f, 0.1f, 0.18f},
               litMaterial({0.3f, 0.3f, 0.32f, 1}));
  }
  MeshRenderer& lamp =
      effectPart(w, root, "Lamp", "sphere", {0, 0.58f, 0}, Vec3(0.26f), glowing({0.6f, 0.05f, 0.05f, 1}, {0, 0, 0, 1}));
  auto& blink = lamp.object().addComponent<Blink>();
  blink.renderer = &lamp;
  blink.period = 0.5f;
  blink.on = {1.2f, 0.15f, 0.05f, 1};
  return root;
}

// ----- Effects -----

// A blast: a flash ball of `reach` units across at its end, fire and smoke.
SceneObject& blast(World& w, const char* name, float reach, int fireCount, int smokeCount, float life) {
  // `reach` is a diameter, and callers pass twice a radius. Speeds and flash sizes scale with it,
  // durations with `life`; particle sizes stay fixed. The smoke lives longest, up to `life`
  // seconds.
  SceneObject& root = w.createObject(name);
  Emission fire;
  fire.burst = fireCount;
  fire.speed = {reach * 0.6f, reach * 1.4f};
  fire.lifetime = {life * 0.45f, life * 0.9f};
  fire.size = {0.5f, 1.1f};
  fire.from = {1, 0.5f, 0.12f, 0.85f};
  fire.to = {0.8f, 0.15f, 0.02f, 0};
  fire.endSize = 1.6f;
  fire.drag = 4;
  fire.sphere = true;
  emitter(w, root, "Fire", {0, 0.5f, 0}, fire);
  Emission smoke;
  smoke.burst = smokeCount;
  smoke.speed = {reach * 0.2f, reach * 0.5f};
  smoke.lifetime = {life * 0.7f, life};
  smoke.size = {0.6f, 1.0f};
  smoke.from = {0.3f, 0.28f, 0.26f, 0.75f};
  smoke.to = {0.5f, 0.5f, 0.5f, 0};
  smoke.endSize = 2.2f;
  // Negative gravity lets the smoke drift upward.
  smoke.gravity = -0.08f;
  smoke.drag = 2;
  smoke.sphere = true;
  smoke.glow = false;
  emitter(w, root, "Smoke", {0, 0.6f, 0}, smoke);
  // Two nested flashes: the orange one grows to 0.7 of `reach`, the paler core to 0.35 and is gone
  // sooner. With a reach of 10 and a life of 1, that is 7 units in 0.45 s and 3.5 units in 0.25 s.
  flash(w, root, {0, 0.3f, 0}, {1, 0.55f, 0.15f, 0.9f}, reach * 0.15f, reach * 0.7f, life * 0.45f);
  flash(w, root, {0, 0.4f, 0}, {1, 0.92f, 0.6f, 1}, reach * 0.08f, reach * 0.35f, life * 0.25f);
  return root;
}

SceneObject& explosion(World& w) {
  // Nobody owns a rocket's or a bomb's blast: it removes itself once its smoke is gone.
  SceneObject& root = blast(w, kExplosionTemplate, 2 * Rocket::kRadius, 60, 22, 0.9f);
  // Must stay above the life of 0.9 passed to blast, or the last smoke would be cut off; 1.2
  // leaves 0.3 s to spare.
  root.addComponent<Lifetime>().seconds = 1.2f;
  return root;
}

// Adds no Lifetime, and neither do bulletHit and the grenade blast, so removing these is left to
// whatever spawns them.
SceneObject& fireBurst(World& w) {
  SceneObject& root = w.createObject(kFireBurstTemplate);
  Emission flames;
  flames.burst = 30;
  flames.speed = {2.5f, 5.5f};
  flames.lifetime = {0.25f, 0.45f};
  flames.size = {0.4f, 0.8f};
  flames.from = {1, 0.45f, 0.05f, 0.9f};
  flames.to = {0.8f, 0.1f, 0, 0};
  flames.endSize = 1.5f;
  flames.gravity = -0.4f;
  flames.drag = 3;
  flames.sphere = true;
  emitter(w, root, "Flames", {0, 0, 0}, flames);
  flash(w, root, {0, 0, 0}, {1, 0.35f, 0.05f, 0.85f}, 0.5f, 2 * PistolBullet::kFireBurst * 0.6f, 0.3f);
  return root;
}

SceneObject& bulletHit(World& w) {
  SceneObject& root = w.createObject(kBulletHitTemplate);
  Emission sparks;
  sparks.burst = 12;
  sparks.speed = {4, 8};
  sparks.lifetime = {0.1f, 0.2f};
  sparks.size = {0.08f, 0.16f};
  sparks.from = {1, 0.9f, 0.5f, 1};
  sparks.to = {1, 0.4f, 0.1f, 0};
  sparks.cone = 60;
  emitter(w, root, "Sparks", {0, 0, 0}, sparks, {0, 180, 0}); // back toward the shooter
  flash(w, root, {0, 0, 0}, {1, 0.9f, 0.5f, 1}, 0.3f, 1.1f, 0.15f);
  return root;
}

} // namespace

void registerProjectileTemplates(World& world) {
  for (const BulletLook& look : kBulletLooks) {
    // Points at the table's entry itself, since `look` is a reference. Looping by value would
    // leave the lambda with a dangling pointer once the iteration ends.
    const BulletLook* l = &look;
    world.templates().add(look.name, [l](World& w) -> SceneObject& { return bullet(w, *l); });
  }
  world.templates().add(kSniperBulletTemplate, beam);
  world.templates().add(kRocketTemplate, rocket);
  world.templates().add(kMineTemplate, mine);
  world.templates().add(kExplosionTemplate, explosion);
  // blast takes more than the world, so a lambda supplies the rest; the name it passes has to
  // match the key.
  world.templates().add(kGrenadeBlastTemplate, [](World& w) -> SceneObject& {
    return blast(w, kGrenadeBlastTemplate, 2 * PistolBullet::kGrenadeBlast, 40, 12, 0.5f);
  });
  world.templates().add(kFireBurstTemplate, fireBurst);
  world.templates().add(kBulletHitTemplate, bulletHit);
}

} // namespace scenes
