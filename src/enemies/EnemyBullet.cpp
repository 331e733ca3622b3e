/*
 * Flies an enemy's shot from its first frame to its removal. start fixes the heading and the time
 * limit, update moves the shot and then tests its distance to the player, and both end it early
 * through the same player-down check.
 */
#include "enemies/EnemyBullet.hpp"

#include "enemies/ShotTarget.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"

void EnemyBullet::start() {
  main = Main::instance;
  gm = GM::instance;
  dr::World& w = world();
  target = shots::FindPlayer(w);
  if (shots::PlayerDown(target.get(), gm.get())) {
    w.remove(object());
    return;
  }
  transform().lookAt(target->transform().position() + dr::Vec3(0, kAimHeight, 0));
  w.remove(object(), kLifetime);
}

void EnemyBullet::update() {
  dr::World& w = world();
  // A shot already marked for removal must not move or strike again.
  if (object().pendingRemoval()) return;
  dr::SceneObject* player = target.get();
  GM* run = gm.get();
  if (shots::PlayerDown(player, run)) {
    w.remove(object());
    return;
  }
  dr::Transform& t = transform();
  t.translate(t.forward() * (kSpeed * w.time().deltaTime), dr::Space::World);
  const dr::Vec3 aim = player->transform().position() + dr::Vec3(0, kAimHeight, 0);
  // Measured after the move; at 60 frames per second one step is 10 / 60, about 0.17 units.
  if (glm::length(aim - t.position()) >= kReach) return;
  shots::PlaySound(main.get(), shots::Sound::Hit);
  if (run) run->HitPlayer(w.random().range(kDamageMin, kDamageMax));
  w.remove(object());
}

void EnemyBullet::hashState(dr::StateHasher& h) const { h.add(transform().position()); }
