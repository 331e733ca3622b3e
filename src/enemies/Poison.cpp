/*
 * Hurts a player standing in range on a countdown held in `attack`, using the handles that start
 * caches. The returns ahead of the subtraction leave the countdown untouched, so time already
 * waited is kept.
 */
#include "enemies/Poison.hpp"

#include "enemies/ShotTarget.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/StateHash.hpp"
#include "platform/core/World.hpp"
#include "profile/Main.hpp"
#include "run/GM.hpp"

void Poison::start() {
  gm = GM::instance;
  main = Main::instance;
  player_ = shots::FindPlayer(world());
  world().remove(object(), kLifetime);
}

void Poison::update() {
  if (const Main* profile = main.get(); profile && profile->curSkin == kImmuneSkin) return;
  const dr::SceneObject* player = player_.get();
  GM* run = gm.get();
  if (!player || !run) return;
  if (glm::length(player->transform().position() - transform().position()) >= kRadius) return;
  attack -= world().time().deltaTime;
  if (attack >= 0) return;
  // The overshoot is dropped: -0.02 becomes 1, not 0.98, and a long frame still gives one hit.
  attack = kPeriod;
  run->HitPlayer(static_cast<float>(world().random().rangeInclusive(kDamageMin, kDamageMax)));
}

void Poison::hashState(dr::StateHasher& h) const { h.add(attack); }
