/*
 * Runs a shell through two phases split by `focusPlayer`: update lifts it until the delayed
 * TargetPlayer call turns it, then drives it along its forward until it bursts. The aim point is
 * fixed in start, so later player movement changes only whether the blast hurts. Removal can be
 * asked for in several places, so update and TargetPlayer first check for a pending one.
 */
#include "enemies/SkyBullet.hpp"

#include "enemies/ShotTarget.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"

SkyBullet::SkyBullet() {
  registerOp("TargetPlayer", [this] { TargetPlayer(); });
}

void SkyBullet::start() {
  main = Main::instance;
  gm = GM::instance;
  dr::World& w = world();
  player_ = shots::FindPlayer(w);
  if (shots::PlayerDown(player_.get(), gm.get())) {
    w.remove(object());
    return;
  }
  // PlayerDown is true for a null player, so past the return above the handle is set.
  target = player_->transform().position();
  if (!targetVFX.empty()) marker_ = w.instantiate(targetVFX, target + dr::Vec3(0, kMarkerRaise, 0));
  invoke("TargetPlayer", kRiseTime);
}

void SkyBullet::TargetPlayer() {
  if (object().pendingRemoval()) return;
  transform().lookAt(target);
  focusPlayer = true;
  // Bounds a dive that never gets within kLanding: 3 s at 60 units per second is 180 units.
  world().remove(object(), kDiveLifetime);
}

void SkyBullet::update() {
  dr::World& w = world();
  if (object().pendingRemoval()) return;
  if (shots::PlayerDown(player_.get(), gm.get())) {
    w.remove(object());
    return;
  }
  const float dt = w.time().deltaTime;
  dr::Transform& t = transform();
  if (!focusPlayer) {
    t.translate(dr::Vec3(0, kRiseSpeed * dt, 0), dr::Space::World);
    return;
  }
  t.translate(t.forward() * (kDiveSpeed * dt), dr::Space::World);
  if (glm::length(target - t.position()) < kLanding) burst();
}

void SkyBullet::burst() {
  dr::World& w = world();
  const dr::Vec3 at = transform().position();
  shots::PlaySound(main.get(), shots::Sound::Explosion);
  GM* run = gm.get();
  const dr::SceneObject* player = player_.get();
  // Distance is taken from the shell, not from `target`, and damage is drawn only on a hit.
  if (run && player && glm::length(player->transform().position() - at) < kBlastRadius)
    run->HitPlayer(w.random().range(kDamageMin, kDamageMax));
  if (!explosion.empty()) w.instantiate(explosion, at);
  w.remove(object());
}

void SkyBullet::onDestroy() {
  if (dr::SceneObject* m = marker_.get(); m && !m->pendingRemoval()) world().remove(*m);
}

void SkyBullet::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(focusPlayer);
}
