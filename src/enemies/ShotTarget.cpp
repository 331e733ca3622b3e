/*
 * Finds the player for shots and hazards, decides whether it can still be hit, and plays their
 * shared sounds. PlayerDown and PlaySound accept null pointers, so callers can pass on whatever
 * their handles yield.
 */
#include "enemies/ShotTarget.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"

namespace shots {

dr::SceneObject* FindPlayer(dr::World& world) { return world.findWithTag("Player"); }

bool PlayerDown(const dr::SceneObject* player, const GM* run) {
  if (!player || player->pendingRemoval()) return true;
  if (run && run->runOver()) return true;
  const Player* p = player->getComponent<Player>();
  // A tagged object without a Player component counts as still up.
  return p && !p->alive;
}

void PlaySound(const Main* profile, Sound which) {
  const SoundManager* sounds = profile ? profile->soundManager.get() : nullptr;
  if (!sounds) return;
  SoundManager::Play(which == Sound::Hit ? sounds->hit : sounds->explosion);
}

} // namespace shots
