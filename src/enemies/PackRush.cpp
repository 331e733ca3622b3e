#include "enemies/PackRush.hpp"

#include "enemies/Enemy.hpp"
#include "enemies/ListedTail.hpp"
#include "platform/core/Prefetch.hpp"
#include "platform/core/World.hpp"
#include "run/GM.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

void PackRush::relisted(Enemy& e) { e.rushMark_ = 0; }

bool PackRush::listed(const Enemy& e) const { return e.rushMark_ == serial_; }

void PackRush::snapshot(dr::World& w, const GM& gm) {
  frame_ = w.time().frameCount;
  gm_ = &gm;
  if (++serial_ == 0) serial_ = 1; // 0 marks an enemy no snapshot saw
  refs_.clear();
  x_.clear();
  z_.clear();
  // The enemies lie scattered in memory: ask for the ones some steps on while this one is read.
  const std::vector<dr::Ref<Enemy>>& list = gm.enemies;
  const size_t n = list.size();
  constexpr size_t kAhead = 2 * dr::kPrefetchAhead, kNear = dr::kPrefetchAhead;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) list[i + kAhead].prefetchSlot();
    if (i + kNear < n)
      if (const Enemy* next = list[i + kNear].get()) {
        dr::prefetch(next);
        dr::prefetch(&next->transform());
      }
    Enemy* e = list[i].get();
    if (!e) continue;
    e->rushMark_ = serial_;
    if (!e->canSpeedup || e->run) continue; // never starts running again, or cannot
    const dr::Vec3 p = e->transform().position();
    refs_.push_back(list[i]);
    x_.push_back(p.x);
    z_.push_back(p.z);
  }
}

const std::vector<Enemy*>& PackRush::near(dr::World& w, const GM& gm, const dr::Vec3& at, float r) {
  found_.clear();
  const auto candidate = [](const Enemy* e) { return e && e->canSpeedup && !e->run; };
  if (!w.beforeEngineMoves() || !std::isfinite(at.x) || !std::isfinite(at.z) || !std::isfinite(r)) {
    for (const dr::Ref<Enemy>& ref : gm.enemies)
      if (Enemy* e = ref.get(); candidate(e)) found_.push_back(e);
    return found_;
  }
  if (frame_ != w.time().frameCount || gm_ != &gm) snapshot(w, gm);

  // How far a place may have slid since the snapshot, plus room for rounding; inside a physics
  // tick the delta is the tick's, so the frame's own is taken from the unscaled one too. The
  // ground distance tested here is never more than the distance the caller tests.
  const dr::Time& t = w.time();
  const float margin = Enemy::kKnockPower * std::max({0.0f, t.deltaTime, t.unscaledDeltaTime * t.timeScale});
  const float bound = std::max(0.0f, r) + margin + 1e-3f + 1e-5f * std::abs(r);
  const float bound2 = bound * bound;
  const size_t n = refs_.size();
  for (size_t i = 0; i < n; ++i) {
    const float dx = x_[i] - at.x, dz = z_[i] - at.z;
    if (dx * dx + dz * dz > bound2) continue;
    Enemy* e = refs_[i].get();
    if (candidate(e) && listed(*e)) found_.push_back(e);
  }

  // Listed since the snapshot: the list's tail after its last enemy the snapshot saw.
  const std::vector<dr::Ref<Enemy>>& list = gm.enemies;
  const size_t tail = listedTail(list, [&](const Enemy& e) { return listed(e); });
  for (size_t i = tail; i < list.size(); ++i)
    if (Enemy* e = list[i].get(); candidate(e)) found_.push_back(e);
#ifndef NDEBUG
  // Every enemy the whole list would set running is among them.
  for (const dr::Ref<Enemy>& ref : list) {
    Enemy* e = ref.get();
    if (candidate(e) && glm::length(e->transform().position() - at) < r)
      assert(std::find(found_.begin(), found_.end(), e) != found_.end());
  }
#endif
  return found_;
}
