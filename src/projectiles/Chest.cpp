/*
 * Runs the chest from placement to removal as a chain of steps. The constructor registers the
 * operations so that animation events and the delayed call reach them by name. Land sets canOpen,
 * update waits on that flag and clears it on opening, and Upgrades ends the chain. Each step after
 * start does nothing once the object is pending removal.
 */
#include "projectiles/Chest.hpp"
#include "platform/core/StateHash.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"

#include <glm/geometric.hpp>

namespace {
// The sound is named by member pointer, so the field is read only once the profile and its sound
// manager are known to exist.
void play(const Main* P, dr::Ref<dr::AudioSource> SoundManager::*which) {
  if (P)
    if (const SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->*which);
}
} // namespace

Chest::Chest() {
  registerOp("Smoke", [this] { Smoke(); });
  registerOp("Land", [this] { Land(); });
  registerOp("Upgrades", [this] { Upgrades(); });
}

dr::SceneObject* Chest::playerObject() const {
  if (const GM* run = gm.get(); run && run->player) return &run->player->object();
  return world().findWithTag("Player");
}

void Chest::start() {
  main = Main::instance;
  animator = object().getComponent<dr::Animator>();
  gm = GM::instance;
  if (const dr::SceneObject* p = playerObject()) transform().setPosition(p->transform().position());
}

void Chest::Smoke() {
  if (object().pendingRemoval()) return;
  if (dr::ParticleSystem* s = smoke.get()) s->play();
  play(main.get(), &SoundManager::metal);
}

void Chest::Land() {
  if (object().pendingRemoval()) return;
  canOpen = true;
}

void Chest::update() {
  if (!canOpen || object().pendingRemoval()) return;
  const dr::SceneObject* p = playerObject();
  // Height counts in this distance, and at exactly 2.5 units the chest stays shut.
  if (!p || glm::length(p->transform().position() - transform().position()) >= kOpenDistance) return;
  play(main.get(), &SoundManager::open);
  // Cleared at once so that the next frame does not open the chest again and queue a second
  // choice.
  canOpen = false;
  if (dr::Animator* a = animator.get()) a->setTrigger("open");
  if (dr::ParticleSystem* g = glow.get()) g->play();
  invoke("Upgrades", kChoiceDelay);
  if (GM* run = gm.get())
    if (Player* player = run->player.get()) player->Pause();
}

void Chest::Upgrades() {
  if (object().pendingRemoval()) return;
  if (GM* run = gm.get()) run->ShowUpgrade();
  world().remove(object(), kRemoveDelay);
}

void Chest::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(canOpen);
}
