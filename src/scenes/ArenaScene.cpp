/*
 * Fills a world with a fixed test scene: fog and light, a camera, ground, plain solids, three
 * walking figures, a particle fountain, a beam and a title. buildArena makes it in one pass,
 * calling makeArenaCharacter for each figure. That function assembles the body from `part` meshes
 * and starts the controller from walkController, whose curves address the limbs by object name.
 * Names in the curves and names of the built parts must therefore stay equal.
 */
#include "scenes/ArenaScene.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/DirectionalLight.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "platform/gfx/model/RenderSettings.hpp"
#include "platform/physics/PlaneCollider.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Outline.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <memory>

namespace scenes {
namespace {

using namespace dr;

// The scale is set on the object itself, so it also stretches whatever is later parented to it.
SceneObject& part(World& w, SceneObject& parent, const char* name, const char* mesh, Vec3 pos, Vec3 scale,
                  std::shared_ptr<Material> mat) {
  SceneObject& o = w.createObject(name, &parent);
  o.transform().localPosition = pos;
  o.transform().localScale = scale;
  o.addComponent<MeshRenderer>(mesh, std::move(mat));
  return o;
}

// One walk cycle shared by every arena character: arms and legs swing opposite each other.
std::shared_ptr<const AnimatorController> walkController() {
  // Built on the first call and kept for the program's life, so every figure plays the same
  // immutable controller and only its Animator differs.
  static std::shared_ptr<const AnimatorController> shared = [] {
    AnimationClip walk;
    walk.name = "walk";
    walk.length = 0.8f;
    walk.loop = true;
    // The keys at 0 and 0.8 are equal, so the loop closes without a jump. A sign of -1 mirrors the
    // swing: at 0 one limb is at 35 degrees while its opposite is at -35.
    auto swing = [](const char* p, float sign) {
      return PartCurve{p,
                       {PartKey::at(0, {0, 0, 0}, {35 * sign, 0, 0}), PartKey::at(0.4f, {0, 0, 0}, {-35 * sign, 0, 0}),
                        PartKey::at(0.8f, {0, 0, 0}, {35 * sign, 0, 0})}};
    };
    // The body rises by 0.06 twice per cycle, at 0.2 and 0.6, midway between the limbs' extremes,
    // which gives one bob for each step.
    walk.parts = {swing("armL", 1), swing("armR", -1), swing("legL", -1), swing("legR", 1),
                  PartCurve{"body",
                            {PartKey::at(0, {0, 0, 0}), PartKey::at(0.2f, {0, 0.06f, 0}), PartKey::at(0.4f, {0, 0, 0}),
                             PartKey::at(0.6f, {0, 0.06f, 0}), PartKey::at(0.8f, {0, 0, 0})}}};
    AnimatorController c;
    c.clips = {walk};
    c.layers = {AnimatorLayer("Base", 1, "Walk", {AnimatorState("Walk", "walk")})};
    return AnimatorController::make(std::move(c));
  }();
  return shared;
}

} // namespace

SceneObject& makeArenaCharacter(World& w, const Vec3& position, const Color& shirt, float walkPhase) {
  // Skin and trousers are shared by all figures, so changing either material recolours everyone;
  // the shirt's material is made per figure and shared by its body and arms.
  static const auto skin = std::make_shared<Material>(Color{0.96f, 0.78f, 0.62f, 1});
  static const auto trousers = std::make_shared<Material>(Color{0.2f, 0.24f, 0.38f, 1});
  auto top = std::make_shared<Material>(shirt);

  SceneObject& root = w.createObject("Character");
  root.transform().localPosition = position;
  // Limbs hang from their joints: each part's pivot object sits at the joint, its mesh below.
  SceneObject& body = part(w, root, "body", "bevelBox", {0, 1.15f, 0}, {0.8f, 0.8f, 0.45f}, top);
  // The head hangs under the scaled body, so its numbers are in the body's units: 0.75 wide
  // becomes 0.75 * 0.8 = 0.6, and 1.2 deep becomes 1.2 * 0.45 = 0.54.
  part(w, body, "head", "box", {0, 0.75f, 0}, {0.75f, 0.75f, 1.2f}, skin);
  // The pivot stays unscaled and only the mesh child takes the size. A leg's joint is at 0.75 and
  // its mesh is 0.75 long, centred 0.375 below, so the foot ends at 0.
  auto limb = [&](const char* name, Vec3 joint, Vec3 size, std::shared_ptr<Material> mat) {
    SceneObject& j = w.createObject(name, &root);
    j.transform().localPosition = joint;
    SceneObject& m = part(w, j, "mesh", "box", {0, -size.y * 0.5f, 0}, size, std::move(mat));
    (void)m;
  };
  limb("armL", {-0.52f, 1.5f, 0}, {0.22f, 0.7f, 0.22f}, top);
  limb("armR", {0.52f, 1.5f, 0}, {0.22f, 0.7f, 0.22f}, top);
  limb("legL", {-0.2f, 0.75f, 0}, {0.28f, 0.75f, 0.3f}, trousers);
  limb("legR", {0.2f, 0.75f, 0}, {0.28f, 0.75f, 0.3f}, trousers);
  Animator& a = root.addComponent<Animator>(walkController());
  a.play("Walk", 0, walkPhase);
  return root;
}

void buildArena(World& w) {
  // Held until the function returns, so the whole scene is built inside one construction scope.
  World::ConstructionScope scope(w);
  RenderSettings& rs = RenderSettings::of(w);
  rs.ambientLight = {0.45f, 0.48f, 0.55f, 1};
  rs.fog = true;
  rs.fogColor = {0.55f, 0.62f, 0.7f, 1};
  rs.fogStartDistance = 30;
  rs.fogEndDistance = 80;

  SceneObject& cam = w.createObject("Main Camera");
  cam.tag = "MainCamera";
  cam.transform().localPosition = ArenaLayout::cameraPosition;
  cam.transform().lookAt({0, 0, 1});
  Camera& c = cam.addComponent<Camera>();
  c.fieldOfView = 50;
  // The same colour as the fog, so ground fading out toward 80 units blends into the background
  // without a visible edge.
  c.backgroundColor = rs.fogColor;

  SceneObject& sun = w.createObject("Sun");
  sun.transform().setEulerAngles({55, -35, 0});
  sun.addComponent<DirectionalLight>();

  SceneObject& ground = w.createObject("Ground");
  ground.layer = 12;
  ground.transform().localScale = {8, 1, 8};
  auto& gr = ground.addComponent<MeshRenderer>("plane", ArenaLayout::ground);
  gr.castShadows = false;
  ground.addComponent<PlaneCollider>();

  // Positions are centres: a box 2 high needs y = 1 to stand on the ground.
  auto solid = [&](const char* name, const char* mesh, Vec3 pos, Vec3 scale, Color col) -> SceneObject& {
    SceneObject& o = w.createObject(name);
    o.transform().localPosition = pos;
    o.transform().localScale = scale;
    o.addComponent<MeshRenderer>(mesh, col);
    return o;
  };
  solid("RedBox", "box", ArenaLayout::redBoxPosition, Vec3(ArenaLayout::redBoxSize), ArenaLayout::redBox);
  solid("BlueCylinder", "cylinder", {4, 1, 2}, {1.4f, 2, 1.4f}, {0.15f, 0.35f, 0.9f, 1});
  solid("YellowSphere", "sphere", {1.5f, 0.75f, 6}, Vec3(1.5f), {0.95f, 0.85f, 0.2f, 1});
  solid("OrangeCone", "cone", {-6, 0.75f, 6}, {1.3f, 1.5f, 1.3f}, {0.95f, 0.5f, 0.15f, 1});
  solid("PurpleCapsule", "capsule", {6.5f, 1, 6.5f}, Vec3(1), {0.6f, 0.3f, 0.8f, 1});
  solid("Crate", "bevelBox", {-1, 0.5f, -3}, Vec3(1), {0.7f, 0.5f, 0.3f, 1});
  SceneObject& glow = solid("GlowCube", "bevelBox", {7, 0.5f, -2}, Vec3(1), {0.2f, 0.2f, 0.2f, 1});
  glow.getComponent<MeshRenderer>()->material().setColor("_Emission", {0.1f, 0.9f, 0.6f, 1});

  const Color shirts[] = {{0.85f, 0.25f, 0.25f, 1}, {0.25f, 0.6f, 0.85f, 1}, {0.35f, 0.75f, 0.3f, 1}};
  for (int i = 0; i < 3; ++i) {
    // Gives x = -2, 0.5 and 3 with phases 0, 0.3 and 0.6, so the three do not walk in step. The
    // yaws below are 200, 180 and 160 degrees.
    SceneObject& ch = makeArenaCharacter(w, {-2.0f + 2.5f * i, 0, -6}, shirts[i], 0.3f * i);
    ch.transform().setEulerAngles({0, 180.0f - 20.0f * (i - 1), 0}); // facing the camera
  }

  SceneObject& fountain = w.createObject("Fountain");
  fountain.transform().localPosition = {4, 0.2f, -5};
  // Turns the object's +z axis to point straight up.
  fountain.transform().setEulerAngles({-90, 0, 0});
  ParticleSystem& ps = fountain.addComponent<ParticleSystem>();
  ps.startSpeed = {4, 6};
  ps.startLifetime = {0.8f, 1.2f};
  ps.startSize = {0.25f, 0.4f};
  ps.gravityModifier = 0.8f;
  // With lifetimes of 0.8 to 1.2 seconds, about 60 particles are alive at once.
  ps.rateOverTime = 60;
  ps.coneAngle = 15;
  ps.startColor = {1, 0.8f, 0.3f, 1};
  ps.endColor = {1, 0.3f, 0.1f, 0};
  ps.additive = true;

  SceneObject& beam = w.createObject("Beam");
  beam.transform().localPosition = {-7, 1, -1};
  LineRenderer& lr = beam.addComponent<LineRenderer>();
  // Points are relative to the object, so the end set below lands at (-7, 1, 7) in the world.
  lr.useWorldSpace = false;
  lr.setPosition(1, {0, 0, 8});
  lr.startWidth = lr.endWidth = 0.3f;
  lr.startColor = {1, 0.2f, 0.2f, 1};
  lr.endColor = {1, 0.6f, 0.2f, 0.6f};

  SceneObject& canvas = w.createObject("Canvas");
  canvas.addComponent<RectTransform>();
  canvas.addComponent<Canvas>();
  SceneObject& title = w.createObject("Title", &canvas);
  RectTransform& rt = title.addComponent<RectTransform>();
  // Anchor and pivot are both the top centre, so the title's box covers 40 to 200 units below the
  // canvas's top edge.
  rt.setAnchor({0.5f, 1});
  rt.pivot = {0.5f, 1};
  rt.anchoredPosition = {0, -40};
  rt.sizeDelta = {900, 160};
  Text& t = title.addComponent<Text>();
  t.text = ArenaLayout::title;
  t.fontSize = 120;
  t.fontStyle = FontStyle::Bold;
  t.alignment = TextAnchor::MiddleCenter;
  t.color = {1, 1, 1, 1};
  Outline& ol = title.addComponent<Outline>();
  ol.effectColor = {0, 0, 0, 0.8f};
  ol.effectDistance = {4, -4};
}

} // namespace scenes
