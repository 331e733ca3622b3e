/*
 * Works in two phases split by `alive`. While it is true, update only looks for a near enemy; once
 * it turns false, the next update sets off the effects and the blast and removes the mine.
 */
#include "projectiles/Mine.hpp"
#include "platform/core/StateHash.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "profile/Main.hpp"
#include "projectiles/Strikes.hpp"
#include "run/GM.hpp"

void Mine::start() {
  main = Main::instance;
  gm = GM::instance;
  transform().rotate(dr::kUp, world().random().range(-kTurn, kTurn), dr::Space::Self);
  if (Main* P = main.get()) P->ChallengeStep(kChallenge, 1);
}

void Mine::update() {
  dr::World& w = world();
  if (object().pendingRemoval()) return;
  const dr::Vec3 at = transform().position();
  if (strikes::OutOfPlay(at)) {
    w.remove(object());
    return;
  }
  GM* run = gm.get();
  if (alive) {
    // Near only gathers candidates, so each one is tested again before it may trigger the mine.
    for (const dr::Ref<Enemy>& ref : strikes::Near(run, strikes::Aim::Position, at, kTrigger)) {
      const Enemy* e = ref.get();
      if (strikes::Strikable(e) && strikes::Within(*e, strikes::Aim::Position, at, kTrigger)) {
        alive = false; // goes off at the next frame tick
        break;
      }
    }
    return;
  }
  if (run) run->ShakeScreen(1);
  strikes::SpawnAsTemplate(w, explosion, at);
  strikes::PlayExplosion(main.get());
  // The blast reaches wider than the trigger: 6 units against 2. With a run damage of 10 each
  // enemy takes 30.
  if (run) strikes::Blast(run, strikes::Aim::Position, at, kRadius, kDamageFactor * run->damage, false);
  w.remove(object());
}

void Mine::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(alive);
}
