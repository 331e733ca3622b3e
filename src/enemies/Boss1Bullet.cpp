/*
 * Runs the laser through two phases told apart by `start_`: `update` widens the line, switches the
 * box on at the threshold, then narrows the line until the object removes itself. Contacts go
 * through the run manager, and a shot already marked for removal does nothing more.
 */
#include "enemies/Boss1Bullet.hpp"

#include "enemies/ShotTarget.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/LineRenderer.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "run/GM.hpp"

void Boss1Bullet::start() {
  gm = GM::instance;
  player_ = shots::FindPlayer(world());
  if (dr::LineRenderer* line = laser.get()) {
    line->widthMultiplier = 0;
    line->setPosition(1, {0, 0, kLength});
  }
  col = object().getComponent<dr::BoxCollider>();
  if (dr::BoxCollider* box = col.get()) box->setEnabled(false);
}

void Boss1Bullet::update() {
  dr::World& w = world();
  if (object().pendingRemoval()) return;
  dr::LineRenderer* line = laser.get();
  if (!line || shots::PlayerDown(player_.get(), gm.get())) {
    w.remove(object());
    return;
  }
  const float dt = w.time().deltaTime;
  const float s = line->currentStartWidth();
  if (start_) {
    // At 60 frames a second a step covers 16/60, about 27%, of the gap. The goal lies above the
    // threshold so that it is crossed.
    line->widthMultiplier = dr::lerp(s, kGrowGoal, kGrowRate * dt);
    if (line->widthMultiplier >= kHarmfulWidth) {
      start_ = false;
      if (dr::BoxCollider* box = col.get()) box->setEnabled(true);
    }
  } else {
    // The goal lies below 0 because easing towards 0 itself would never pass the test that removes
    // the beam.
    line->widthMultiplier = dr::lerp(s, kFadeGoal, kFadeRate * dt);
    if (line->widthMultiplier < 0) w.remove(object());
  }
}

void Boss1Bullet::onTriggerEnter(dr::SceneObject& other) {
  if (object().pendingRemoval() || other.tag != "Player") return;
  if (GM* run = gm.get()) run->HitPlayer(damage);
}

void Boss1Bullet::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(start_);
}
