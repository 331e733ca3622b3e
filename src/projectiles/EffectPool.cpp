/*
 * Reuses effect clones within one world. Show finds or makes that world's pool; show then takes a
 * hidden clone of the template, or instantiates one, and lists it in shown_ with the time it is
 * due. Each update hides the due clones and moves them back to idle_ under their kind. kinds_ and
 * idle_ grow together, so one index serves both.
 */
#include "projectiles/EffectPool.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/core/WorldLocal.hpp"
#include "platform/gfx/model/ParticleSystem.hpp"
#include "projectiles/BlastFlash.hpp"

#include <algorithm>
#include <utility>

namespace {
// The current scene's pool, made on first use.
dr::WorldValue<dr::Ref<EffectPool>> tPool;
} // namespace

dr::SceneObject* EffectPool::Show(dr::World& w, const std::string& templ, const dr::Vec3& at, const dr::Quat& rotation,
                                  float life) {
  if (templ.empty()) return nullptr;
  dr::Ref<EffectPool>& pool = tPool.in(w);
  if (!pool || pool->object().pendingRemoval()) pool = &w.createObject("EffectPool").addComponent<EffectPool>();
  return pool->show(templ, at, rotation, life);
}

size_t EffectPool::idleCount() const {
  size_t n = 0;
  for (const std::vector<Clone>& v : idle_) n += v.size();
  return n;
}

dr::SceneObject* EffectPool::show(const std::string& templ, const dr::Vec3& at, const dr::Quat& rotation, float life) {
  dr::World& w = world();
  const size_t kind = static_cast<size_t>(std::find(kinds_.begin(), kinds_.end(), templ) - kinds_.begin());
  if (kind == kinds_.size()) {
    kinds_.push_back(templ);
    idle_.emplace_back();
  }
  std::vector<Clone>& idle = idle_[kind];
  Clone clone;
  while (!idle.empty() && !clone.root) {
    clone = std::move(idle.back());
    idle.pop_back();
    if (clone.root && clone.root->pendingRemoval()) clone.root = nullptr; // removed by someone else: let it go
  }
  if (dr::SceneObject* root = clone.root.get()) {
    root->transform().setPosition(at);
    root->transform().setRotation(rotation);
    // Must come before setActive: stopping the emitters afterwards would cancel the play that
    // activation starts.
    for (const dr::Ref<dr::ParticleSystem>& ps : clone.emitters)
      if (dr::ParticleSystem* p = ps.get()) p->stop(true); // its object's activation plays it again
    for (const dr::Ref<BlastFlash>& f : clone.flashes)
      if (BlastFlash* flash = f.get()) flash->Restart();
    root->setActive(true);
  } else {
    root = w.instantiate(templ, at, rotation);
    // An unknown template still leaves its name and an empty idle list behind, which later calls
    // find again.
    if (!root) return nullptr;
    clone.root = root;
    std::vector<dr::ParticleSystem*> emitters;
    root->getComponentsInChildren(emitters, true);
    for (dr::ParticleSystem* p : emitters) clone.emitters.emplace_back(p);
    std::vector<BlastFlash*> flashes;
    root->getComponentsInChildren(flashes, true);
    for (BlastFlash* f : flashes) clone.flashes.emplace_back(f);
  }
  // Taken before the move below, after which clone must not be read.
  dr::SceneObject* shown = clone.root.get();
  // A negative life counts as 0, so such a clone is hidden at the pool's next update.
  shown_.push_back({std::move(clone), w.time().time + std::max(0.0f, life), kind});
  return shown;
}

void EffectPool::update() {
  if (shown_.empty()) return;
  const double now = world().time().time;
  size_t kept = 0;
  // Entries that stay slide down over the gaps in order: of A, B and C with B due, C moves to slot
  // 1, kept ends at 2 and the tail is erased.
  for (size_t i = 0; i < shown_.size(); ++i) {
    Shown& s = shown_[i];
    dr::SceneObject* root = s.clone.root.get();
    if (!root || root->pendingRemoval()) continue; // removed by someone else
    if (s.due > now) {
      if (kept != i) shown_[kept] = std::move(s);
      ++kept;
      continue;
    }
    root->setActive(false);
    idle_[s.kind].push_back(std::move(s.clone));
  }
  shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(kept), shown_.end());
}
