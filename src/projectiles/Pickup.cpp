#include "projectiles/Pickup.hpp"
#include "platform/core/StateHash.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "run/GM.hpp"

#include <glm/geometric.hpp>

void Pickup::start() {
  main = Main::instance;
  gm = GM::instance;
  const dr::Vec3 at = transform().position();
  topPos = at - dr::Vec3(0, kBob, 0);
  botPos = at + dr::Vec3(0, kBob, 0);
  // The radius stays what it was when the pickup appeared, whatever the run takes later.
  range = gm ? gm->coinRange : 0;
  transform().rotate(dr::kUp, world().random().range(-360.0f, 360.0f), dr::Space::Self);
}

dr::SceneObject* Pickup::player() const {
  if (!player_) {
    if (const GM* run = gm.get(); run && run->player)
      player_ = &run->player->object();
    else if (dr::SceneObject* tagged = world().findWithTag("Player"))
      player_ = tagged;
  }
  return player_.get();
}

dr::Vec3 Pickup::playerTarget() const {
  const dr::SceneObject* p = player();
  return (p ? p->transform().position() : transform().position()) + dr::Vec3(0, kChestHeight, 0);
}

void Pickup::update() {
  if (object().pendingRemoval()) return; // collected or cleared earlier in this frame
  const float dt = world().time().deltaTime;
  dr::Transform& t = transform();
  t.rotate(dr::kUp, rotation, dr::Space::Self);

  // Measured before this frame's move: a pickup that starts the frame inside a radius counts.
  // With no player in the level it only bobs.
  const bool hasPlayer = player() != nullptr;
  const dr::Vec3 goal = playerTarget();
  const float d = glm::length(goal - t.position());

  if (alive) {
    const dr::Vec3 end = top ? topPos : botPos;
    t.setPosition(dr::lerp(t.position(), end, dt * bobRate_));
    if (glm::length(end - t.position()) < kBobTurn) top = !top;
    if (hasPlayer && d < range) alive = false; // the flight starts next frame
    return;
  }
  t.setPosition(dr::lerp(t.position(), goal, dt * flightRate_));
  if (d < kCollect) Collect();
}

dr::SceneObject* Pickup::spawnText() {
  if (textPrefab.empty()) return nullptr;
  return world().instantiate(textPrefab, transform().position());
}

void Pickup::playCollectSound() {
  const bool second = world().random().index(2) == 0;
  if (const Main* P = main.get())
    if (const SoundManager* sounds = P->soundManager.get()) SoundManager::Play(second ? sounds->coin2 : sounds->coin);
}

void Pickup::hashState(dr::StateHasher& h) const {
  h.add(transform().position());
  h.add(alive);
  h.add(top);
}
