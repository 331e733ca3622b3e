/*
 * Moves the rocket each frame until it drops below height 0, then strikes once. `alive` marks that
 * moment, and the ground marker reads it through struck().
 */
#include "projectiles/Rocket.hpp"
#include "platform/core/StateHash.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "profile/Main.hpp"
#include "projectiles/Strikes.hpp"
#include "run/GM.hpp"

void Rocket::start() {
  gm = GM::instance;
  main = Main::instance;
  strikes::PlayRocketWhoosh(main.get());
  if (Main* P = main.get()) P->ChallengeStep(kChallenge, 1);
}

void Rocket::update() {
  dr::World& w = world();
  if (object().pendingRemoval()) return;
  dr::Transform& t = transform();
  t.translate(t.up() * (kSpeed * w.time().deltaTime), dr::Space::World);
  // Turning about its own up axis leaves that axis, and so the flight line, unchanged.
  t.rotate(dr::kUp, kSpin, dr::Space::Self); // per frame, whatever the time scale
  const dr::Vec3 at = t.position();
  if (strikes::OutOfPlay(at)) {
    w.remove(object());
    return;
  }
  // The rocket stays for a second after its strike, still below ground, so without `alive` it
  // could strike again on later frames.
  if (!alive || at.y >= 0) return;

  alive = false;
  GM* run = gm.get();
  if (run) {
    strikes::Blast(run, strikes::Aim::Position, at, kRadius, kDamageFactor * run->damage, false);
    run->ShakeScreen(1);
  }
  strikes::SpawnAsTemplate(w, explosion, at);
  strikes::PlayExplosion(main.get());
  w.remove(object(), kAfterlife);
}

void Rocket::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(alive);
}
