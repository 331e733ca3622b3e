/*
 * Eases one value, `t`, and hands it to the material each frame until a threshold ends the wipe.
 * start begins a reveal; Hide checks a request and delays StartHide, which switches the flags so
 * that update runs the cover and then loads the scene. Nothing in the class clears `hide`, so a
 * cover once started is final.
 */
#include "ui/Transition.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/Camera.hpp"
#include "platform/gfx/model/Material.hpp"
#include "platform/gfx/model/MeshRenderer.hpp"

#include <algorithm>

namespace {
// The clamp stops a frame longer than a second from overshooting the goal.
float lerp01(float a, float b, float k) { return a + (b - a) * std::clamp(k, 0.0f, 1.0f); }
} // namespace

Transition::Transition() {
  registerOp("StartHide", [this] { StartHide(); });
}

void Transition::awake() { hStep = dr::Material::propertyToId("_Step"); }

void Transition::start() {
  // The sprite keeps the screen's proportions; the engine's wipe pass covers the whole window,
  // and the shader reads the window's shape itself.
  if (dr::Camera* cam = dr::Camera::main(world())) transform().localScale.x *= cam->aspect();
  if (auto* sprite = object().getComponent<dr::MeshRenderer>()) {
    sprite->material(); // this wipe's own copy
    material = sprite->sharedMaterial;
  }
  Show();
  if (material) material->setFloat(hStep, t);
}

void Transition::Show() {
  t = kRevealStart;
  lerp = true;
  show = true;
}

bool Transition::Hide(const std::string& name, float delay) {
  // isInvoking covers the wait before StartHide runs, `hide` the time after it.
  if (hide || isInvoking("StartHide")) {
    dr::log::info("Scene wipe: already leaving for \"{}\"; \"{}\" is ignored", scene, name);
    return false;
  }
  if (!world().scenes().has(name)) {
    dr::log::error("Scene wipe: there is no scene \"{}\" to go to; staying in \"{}\"", name,
                   world().scenes().activeScene());
    return false;
  }
  scene = name;
  invoke("StartHide", delay);
  return true;
}

void Transition::StartHide() {
  if (dr::SceneObject* c = curCanvas.get()) c->setActive(false);
  show = false;
  t = 0;
  lerp = true;
  hide = true;
  // A finished reveal switched this object off, and update has to run for the cover.
  object().setActive(true);
}

void Transition::update() {
  if (!lerp) return;
  const float dt = world().time().deltaTime;
  if (show) {
    t = lerp01(t, kRevealGoal, dt);
    if (t < kRevealEnd) {
      lerp = false;
      show = false;
      object().setActive(false);
    }
  }
  if (hide) {
    t = lerp01(t, kCoverGoal, dt);
    // Easing only creeps up on its goal, so the end lies short of it: from 0 toward 1.5, `t`
    // passes 1.0 after about 1.1 seconds.
    if (t > kCoverEnd) {
      lerp = false;
      world().scenes().load(scene);
    }
  }
  if (material) material->setFloat(hStep, t);
}
