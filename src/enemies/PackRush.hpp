#pragma once
// The pack's rush: the enemies of the run's list that a badly hurt enemy at a point may set
// running (canSpeedup, not running yet), in list order, so that each rush tests its neighbours
// and not the whole horde. The caller still makes the exact test on each enemy as it is now.
//
// A volley can hurt dozens of enemies badly in one frame and each of them rushes. So a frame's
// first rush takes a snapshot of the list: the ground places of the enemies that could still start
// running, side by side. It serves that frame's rushes while the frame is before its animation step
// (World::beforeEngineMoves): until then only an enemy's own frame tick moves it, by a knock-back
// slide of at most Enemy::kKnockPower x the frame's delta, which every rush allows for. An enemy
// listed after the snapshot (GM::enemies only appends and erases) comes after the others, as in the
// list. At any other time a rush answers with the whole list.
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

#include <cstdint>
#include <vector>

namespace dr {
class World;
}

class Enemy;
class GM;

class PackRush {
public:
  // The enemies listed in `gm` now that may start running from a rush at `at` (within `r`, not
  // running yet, able to), in list order. Valid until the next call.
  const std::vector<Enemy*>& near(dr::World& w, const GM& gm, const dr::Vec3& at, float r);

  // Marks an enemy joining or leaving the list: a snapshot no longer stands for it.
  static void relisted(Enemy& e);

private:
  void snapshot(dr::World& w, const GM& gm);
  bool listed(const Enemy& e) const; // listed at the snapshot and not since left or joined again

  long long frame_ = -1;
  const GM* gm_ = nullptr;
  uint32_t serial_ = 0; // this snapshot's mark on the enemies it saw listed
  // The candidates at the snapshot, in list order: their handles and ground places.
  std::vector<dr::Ref<Enemy>> refs_;
  std::vector<float> x_, z_;
  std::vector<Enemy*> found_;
};
