#include "projectiles/EnemyGrid.hpp"

#include "enemies/Enemy.hpp"
#include "enemies/ListedTail.hpp"
#include "platform/core/Prefetch.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "run/GM.hpp"

#include <algorithm>
#include <cmath>

namespace strikes {

void EnemyGrid::build(dr::World& w, const GM& gm) {
  frame_ = w.time().frameCount;
  gm_ = &gm;
  if (++serial_ == 0) {
    std::fill(stampSerial_.begin(), stampSerial_.end(), 0u);
    serial_ = 1;
  }
  entries_.clear();
  always_.clear();
  loose_.clear();
  maxReach_ = 0;
  float maxX = 0, maxZ = 0;
  bool any = false;
  // The enemies lie scattered in memory: each step asks for the handle slot, the enemy and then
  // its transform and stamps of the ones some steps on, so that they have arrived by their turn.
  // A step here is short, so the asks run further ahead than in the frame's hook walks.
  const std::vector<dr::Ref<Enemy>>& enemies = gm.enemies;
  const size_t n = enemies.size();
  constexpr size_t kAhead = 2 * dr::kPrefetchAhead, kNear = dr::kPrefetchAhead;
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kAhead < n) enemies[i + 2 * kAhead].prefetchSlot();
    if (i + kAhead < n)
      if (const Enemy* next = enemies[i + kAhead].get()) dr::prefetch(next);
    if (i + kNear < n)
      if (const Enemy* near = enemies[i + kNear].get()) {
        dr::prefetch(&near->transform());
        const uint32_t slot = near->handleIndex();
        if (slot < stampSerial_.size()) {
          dr::prefetch(&stampSerial_[slot]);
          dr::prefetch(&stampGen_[slot]);
          dr::prefetch(&reachGen_[slot]);
          dr::prefetch(&reach_[slot]);
        }
      }
    const dr::Ref<Enemy>& ref = enemies[i];
    const Enemy* e = ref.get();
    if (!e) continue; // gone: never strikable again
    const uint32_t index = e->handleIndex();
    const uint32_t gen = e->handleGeneration();
    if (index >= stampSerial_.size()) {
      stampSerial_.resize(index + 1, 0);
      stampGen_.resize(index + 1, 0);
      reachGen_.resize(index + 1, 0);
      reach_.resize(index + 1, 0);
    }
    stampSerial_[index] = serial_;
    stampGen_[index] = gen;
    const dr::Vec3 p = e->transform().position();
    // The hit point's distance from the enemy's place, measured once per enemy here rather than
    // through the enemy's own cached figure, so a build never changes when that figure is taken.
    // Like that figure it rests on the hit point keeping its place on the enemy.
    if (reachGen_[index] != gen) {
      const dr::SceneObject* h = e->hitPoint.get();
      reach_[index] = h ? glm::length(h->transform().position() - p) : -1.0f;
      if (h && !std::isfinite(reach_[index]))
        reach_[index] = -1; // measured again next frame
      else
        reachGen_[index] = gen;
    }
    float reach = reach_[index];
    // Far off the map, or not a point at all: the grid holds it nowhere and every query looks at it.
    const bool placed = std::abs(p.x) < kExtent && std::abs(p.z) < kExtent;
    if (!placed) {
      loose_.push_back(static_cast<uint32_t>(entries_.size()));
      entries_.push_back({ref, 0, 0, reach, false});
      continue;
    }
    if (!std::isfinite(reach)) reach = -1;
    if (reach < 0) always_.push_back(static_cast<uint32_t>(entries_.size())); // every hit-point query looks at it
    maxReach_ = std::max(maxReach_, reach);
    if (!any) {
      minX_ = maxX = p.x;
      minZ_ = maxZ = p.z;
      any = true;
    }
    minX_ = std::min(minX_, p.x);
    maxX = std::max(maxX, p.x);
    minZ_ = std::min(minZ_, p.z);
    maxZ = std::max(maxZ, p.z);
    entries_.push_back({ref, p.x, p.z, reach, true});
  }
  cols_ = any ? static_cast<int>((maxX - minX_) / kCell) + 1 : 0;
  rows_ = any ? static_cast<int>((maxZ - minZ_) / kCell) + 1 : 0;
  const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
  cellStart_.assign(cells + 1, 0);
  auto cellOf = [&](const Entry& en) {
    const int cx = std::min(cols_ - 1, static_cast<int>((en.x - minX_) / kCell));
    const int cz = std::min(rows_ - 1, static_cast<int>((en.z - minZ_) / kCell));
    return static_cast<size_t>(cz) * static_cast<size_t>(cols_) + static_cast<size_t>(cx);
  };
  for (const Entry& en : entries_)
    if (en.placed) ++cellStart_[cellOf(en) + 1];
  for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
  cellItems_.resize(cellStart_[cells]);
  std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].placed) cellItems_[fill[cellOf(entries_[i])]++] = static_cast<uint32_t>(i);
}

bool EnemyGrid::listed(const Enemy& e) const {
  const uint32_t index = e.handleIndex();
  return index < stampSerial_.size() && stampSerial_[index] == serial_ && stampGen_[index] == e.handleGeneration();
}

void EnemyGrid::near(dr::World& w, const GM& gm, Aim aim, const dr::Vec3& at, float r,
                     std::vector<dr::Ref<Enemy>>& out) {
  out.clear();
  if (!w.beforeEngineMoves() || !std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(r)) {
    out = gm.enemies;
    return;
  }
  if (frame_ != w.time().frameCount || gm_ != &gm) build(w, gm);

  // How far an enemy's place may have slid since the build, plus room for rounding.
  const float margin = Enemy::kKnockPower * std::max(0.0f, w.time().deltaTime);
  const bool hitPoint = aim == Aim::HitPoint;
  const float reachAll = hitPoint ? maxReach_ : 0.0f;
  const float outer = r + reachAll + margin;
  const float slack = 1e-3f + 1e-5f * std::abs(outer);

  std::vector<uint32_t> found;
  if (cols_ > 0 && r > 0) {
    const float R = outer + slack;
    const int x0 = std::max(0, static_cast<int>(std::floor((at.x - R - minX_) / kCell)));
    const int x1 = std::min(cols_ - 1, static_cast<int>(std::floor((at.x + R - minX_) / kCell)));
    const int z0 = std::max(0, static_cast<int>(std::floor((at.z - R - minZ_) / kCell)));
    const int z1 = std::min(rows_ - 1, static_cast<int>(std::floor((at.z + R - minZ_) / kCell)));
    for (int cz = z0; cz <= z1; ++cz)
      for (int cx = x0; cx <= x1; ++cx) {
        const size_t c = static_cast<size_t>(cz) * static_cast<size_t>(cols_) + static_cast<size_t>(cx);
        for (uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
          const Entry& en = entries_[cellItems_[k]];
          if (hitPoint && en.reach < 0) continue; // among always_
          const float bound = r + (hitPoint ? en.reach : 0.0f) + margin + slack;
          const float dx = en.x - at.x, dz = en.z - at.z;
          if (dx * dx + dz * dz <= bound * bound) found.push_back(cellItems_[k]);
        }
      }
  }
  if (hitPoint) found.insert(found.end(), always_.begin(), always_.end());
  found.insert(found.end(), loose_.begin(), loose_.end());
  std::sort(found.begin(), found.end());
  out.reserve(found.size() + 4);
  for (uint32_t i : found) out.push_back(entries_[i].ref);

  // Listed since the build: the list's tail after its last enemy known to the build.
  const std::vector<dr::Ref<Enemy>>& list = gm.enemies;
  const size_t tail = listedTail(list, [&](const Enemy& e) { return listed(e); });
  out.insert(out.end(), list.begin() + static_cast<std::ptrdiff_t>(tail), list.end());
}

} // namespace strikes
