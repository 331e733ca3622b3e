/*
 * Runs a beam through growth and fade, with the line's width as the clock for both. Start sizes
 * the line and the box to the same length, update enables the box at full width, and from then on
 * trigger entries deal the damage. `start_` separates the phases and `struck` remembers who was
 * hit.
 */
#include "projectiles/SniperBullet.hpp"
#include "platform/core/StateHash.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "profile/Main.hpp"
#include "projectiles/Strikes.hpp"
#include "run/GM.hpp"

#include <algorithm>
#include <cmath>

void SniperBullet::start() {
  gm = GM::instance;
  main = Main::instance;
  const Main* P = main.get();
  if (P && P->curSkin == 7 && P->curGun == 4) {
    baseWidth = kSkin7Width;
    // The depth scale stays 1, so the beam gets wider but no longer.
    transform().localScale = {kSkin7Width, kSkin7Width, 1};
  }
  dr::LineRenderer* line = laser.get();
  if (line) line->widthMultiplier = 0;
  col = object().getComponent<dr::BoxCollider>();

  // The beam reaches straight ahead to the gun's range.
  const size_t gun = P ? static_cast<size_t>(P->curGun - 1) : 0;
  // curGun counts from 1 while the weapons count from 0; the lower check keeps a curGun of 0 from
  // wrapping to a huge index.
  if (P && P->curGun >= 1 && gun < P->weapons.size()) {
    const float length = P->weapons[gun].range * (gm ? gm->range : 1.0f);
    if (!(length > 0) || !std::isfinite(length)) { // no beam to draw
      world().remove(object());
      return;
    }
    if (line) line->setPosition(1, {0, 0, length});
    if (dr::BoxCollider* box = col.get()) {
      box->size.z = length;
      // The box is centred halfway, so a length of 50 covers 0 to 50 ahead of the muzzle.
      box->center = {box->center.x, box->center.y, length * 0.5f};
    }
  }
  // The volume waits for the full width.
  if (dr::BoxCollider* box = col.get()) box->setEnabled(false);
}

void SniperBullet::update() {
  dr::LineRenderer* line = laser.get();
  if (!line) {
    world().remove(object());
    return;
  }
  const float dt = world().time().deltaTime;
  if (start_) {
    // Easing toward the full width itself would only creep up on it, so the goal lies beyond. With
    // base width 1 and a 0.05 s frame the step is 0.8: widths 0.96, then 1.152, which ends the
    // growth.
    line->widthMultiplier = dr::lerp(line->widthMultiplier, baseWidth * kOvershoot, dt * kGrowRate);
    if (line->widthMultiplier >= baseWidth) {
      start_ = false;
      if (dr::BoxCollider* box = col.get()) box->setEnabled(true);
    }
  } else {
    // The goal is negative so that the width really crosses zero, which the removal test waits
    // for.
    line->widthMultiplier = dr::lerp(line->widthMultiplier, kFadeGoal, dt * kFadeRate);
    if (line->widthMultiplier < 0) world().remove(object());
  }
}

void SniperBullet::onTriggerEnter(dr::SceneObject& other) {
  if (start_ || object().pendingRemoval() || other.tag != "Enemy") return;
  Enemy* e = other.getComponentInParent<Enemy>();
  GM* run = gm ? gm.get() : GM::instance.get();
  if (!e || !run) return;
  const dr::Ref<Enemy> ref(e);
  // An enemy that leaves and comes back, or has several tagged colliders, would otherwise be hit
  // again.
  if (std::find(struck.begin(), struck.end(), ref) != struck.end()) return; // once each
  struck.push_back(ref);
  strikes::Strike(world(), *run, main.get(), rocket, *e);
}

void SniperBullet::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(start_);
}
