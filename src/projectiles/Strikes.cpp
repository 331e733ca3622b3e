/*
 * Finds enemies near a point, deals damage to them and rolls what a strike brings. Near takes
 * candidates from the world's grid, Strikable and Within decide which of them count, and Hit is
 * the gate that Blast and Strike send damage through. Strike chains the rocket call, the damage
 * roll and the hit for one enemy. The grid is the only state kept here between calls.
 */
#include "projectiles/Strikes.hpp"

#include "enemies/Enemy.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/core/WorldLocal.hpp"
#include "player/Player.hpp"
#include "profile/Main.hpp"
#include "profile/SoundManager.hpp"
#include "projectiles/EnemyGrid.hpp"
#include "run/GM.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace strikes {
namespace {

// The world's grid of the run's enemies, rebuilt at a frame's first walk.
dr::WorldValue<EnemyGrid> tGrid;

bool finite(const dr::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Where the player stands: the run's player, else the object tagged "Player".
bool playerPosition(dr::World& w, const GM& gm, dr::Vec3& out) {
  const dr::SceneObject* p = nullptr;
  if (const Player* player = gm.player.get()) p = &player->object();
  if (!p) p = w.findWithTag("Player");
  if (!p) return false;
  out = p->transform().position();
  return true;
}

} // namespace

bool Strikable(const Enemy* e) { return e && !e->object().pendingRemoval() && e->isAlive; }

void Hit(Enemy& e, float p, bool crit) {
  // A NaN, infinite or negative amount is dropped here, before it can reach the enemy; zero still
  // goes through.
  if (e.object().pendingRemoval() || !std::isfinite(p) || p < 0) return;
  e.Hit(p, crit);
}

bool PointOf(const Enemy& e, Aim aim, dr::Vec3& out) {
  if (aim == Aim::HitPoint) {
    const dr::SceneObject* h = e.hitPoint.get();
    if (!h) return false;
    out = h->transform().position();
  } else {
    out = e.transform().position();
  }
  // A position that is not finite counts as no point at all, so callers must not use `out` after a
  // false result.
  return finite(out);
}

bool Within(const Enemy& e, Aim aim, const dr::Vec3& at, float r) {
  // Most enemies are far: the hit point lies within a fixed distance of the enemy's own place, so
  // an enemy farther than that plus r cannot be within r, and its hit point need not be found.
  if (aim == Aim::HitPoint) {
    const float reach = e.hitPointReach();
    // With reach 1.5 and r 2, an enemy 4 away is refused at once, since 4 - 1.5 = 2.5; one 3 away
    // has its hit point measured. A negative reach skips this shortcut.
    if (reach >= 0 && glm::length(e.transform().position() - at) - reach >= r) return false;
  }
  dr::Vec3 p;
  return PointOf(e, aim, p) && glm::length(p - at) < r;
}

// Returns a list of its own, so a caller can strike enemies while walking it without touching the
// run's list. It may hold enemies outside r, so callers must repeat the Strikable and Within
// tests.
std::vector<dr::Ref<Enemy>> Near(const GM* gm, Aim aim, const dr::Vec3& at, float r) {
  std::vector<dr::Ref<Enemy>> out;
  if (!gm) return out;
  dr::World& w = gm->world();
  tGrid.in(w).near(w, *gm, aim, at, r, out);
#ifndef NDEBUG
  // Every enemy the whole list would strike is among them.
  for (const dr::Ref<Enemy>& ref : gm->enemies) {
    const Enemy* e = ref.get();
    if (Strikable(e) && Within(*e, aim, at, r)) assert(std::find(out.begin(), out.end(), ref) != out.end());
  }
#endif
  return out;
}

void Blast(const GM* gm, Aim aim, const dr::Vec3& at, float r, float p, bool crit) {
  for (const dr::Ref<Enemy>& ref : Near(gm, aim, at, r)) {
    Enemy* e = ref.get();
    // Tested at each enemy's turn, not up front, because an earlier hit in this same walk may have
    // changed a later enemy's state.
    if (Strikable(e) && Within(*e, aim, at, r)) Hit(*e, p, crit);
  }
}

bool OutOfPlay(const dr::Vec3& p) {
  // The finite test is needed because a NaN coordinate would pass every comparison as still in
  // play.
  return !finite(p) || std::abs(p.x) >= kPlayLimit || std::abs(p.y) >= kPlayLimit || std::abs(p.z) >= kPlayLimit;
}

bool SpecialActive(const GM* gm) {
  const Player* p = gm ? gm->player.get() : nullptr;
  return p && p->special;
}

dr::SceneObject* SpawnAsTemplate(dr::World& w, const std::string& templ, const dr::Vec3& at) {
  if (templ.empty()) return nullptr;
  const dr::TemplateFactory* f = w.templates().find(templ);
  if (!f) return w.instantiate(templ, at); // logs the unknown name
  // Runs the template's factory directly and then sets only the position, so the rotation the
  // template gave stays. A rocket depends on this, as it flies along its own up axis.
  dr::World::ConstructionScope scope(w);
  dr::SceneObject& made = (*f)(w);
  made.transform().setPosition(at);
  return &made;
}

void CallRocket(dr::World& w, const GM& gm, const Main* P, const std::string& rocket, const Enemy& e, bool bullet) {
  // The launcher's special counts only for bullets, so a beam's strike never gets it.
  const bool launcherSpecial = bullet && P && P->curGun == 6 && SpecialActive(&gm);
  if (!DamageRoll::CallsRocket(gm, launcherSpecial, w.random())) return;
  dr::Vec3 at;
  // An enemy without a usable hit point gets no rocket, even when the draw called one.
  if (PointOf(e, Aim::HitPoint, at)) SpawnAsTemplate(w, rocket, at + kRocketOffset);
}

DamageRoll Roll(dr::World& w, const GM& gm, const Main* P, const Enemy& e, bool bullet) {
  float distance = 0; // no player: the distance bonus adds nothing
  dr::Vec3 player, point;
  // Both positions are looked up only when the run has the distance bonus; if either is missing
  // the distance stays 0.
  if (gm.distanceDamage && playerPosition(w, gm, player) && PointOf(e, Aim::HitPoint, point))
    distance = glm::length(point - player);
  const bool smgSpecial = bullet && P && P->curGun == 3 && SpecialActive(&gm);
  const std::vector<int32_t> none;
  const DamageRoll roll = DamageRoll::Roll(gm, P ? P->powers : none, distance, smgSpecial, w.random());
  // The sound belongs to the roll, not to the hit, so one critical roll spread over many enemies
  // by a blast sounds once.
  if (roll.crit && std::isfinite(roll.damage) && P)
    if (const SoundManager* sounds = P->soundManager.get()) SoundManager::Play(sounds->crit);
  return roll;
}

void Strike(dr::World& w, const GM& gm, const Main* P, const std::string& rocket, Enemy& e) {
  if (!Strikable(&e)) return;
  // The rocket call comes before the damage roll and both use the world's random source, so
  // swapping them could change the outcome of a seeded run.
  CallRocket(w, gm, P, rocket, e, false);
  const DamageRoll roll = Roll(w, gm, P, e, false);
  Hit(e, roll.damage, roll.crit);
}

void PlayExplosion(const Main* P) {
  if (const SoundManager* sounds = P ? P->soundManager.get() : nullptr) SoundManager::Play(sounds->explosion);
}

void PlayRocketWhoosh(const Main* P) {
  if (const SoundManager* sounds = P ? P->soundManager.get() : nullptr) SoundManager::Play(sounds->rocketWhoosh);
}

} // namespace strikes
