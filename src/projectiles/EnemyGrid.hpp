#pragma once
// A grid on the ground over the run's enemies, for the projectiles' walks: which listed enemies may
// be within a distance of a point, in list order, so a bullet tests its neighbours and not the whole
// horde. Callers still make the exact test on each enemy as it is now.
//
// It is built at a frame's first walk from the places the enemies hold then, and serves that frame's
// walks while the frame is before its animation step (World::beforeEngineMoves): until then only the
// enemies' own frame ticks move them, by a knock-back slide of at most Enemy::kKnockPower x the frame's
// delta, which every query allows for (the egg's rise is straight up, which the ground grid ignores).
// An enemy listed after the build (GM::enemies only appends and erases) comes after the others, as in
// the list. At any other time a query answers with the whole list.
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "projectiles/Strikes.hpp"

#include <cstdint>
#include <vector>

namespace dr {
class World;
}

class Enemy;
class GM;

namespace strikes {

class EnemyGrid {
public:
  // The enemies listed now that may be within `r` of `at` (measured as `aim` says), in list order.
  void near(dr::World& w, const GM& gm, Aim aim, const dr::Vec3& at, float r, std::vector<dr::Ref<Enemy>>& out);

  static constexpr float kCell = 2.0f;   // cell side on the ground, units
  static constexpr float kExtent = 1000; // the grid covers places within this of the origin on x and z, units

private:
  struct Entry {
    dr::Ref<Enemy> ref;
    float x = 0, z = 0; // ground place at the build
    float reach = 0;    // how far its hit point lies from that place; < 0: not known
    bool placed = true; // its place is a point on the map: the grid holds it
  };
  void build(dr::World& w, const GM& gm);
  bool listed(const Enemy& e) const; // one of the enemies listed at the build

  long long frame_ = -1;
  const GM* gm_ = nullptr;
  uint32_t serial_ = 0; // this build's mark in stamp_
  std::vector<Entry> entries_;
  std::vector<uint32_t> always_; // held entries with no known reach: candidates of every hit-point query
  std::vector<uint32_t> loose_;  // entries the grid does not hold: candidates of every query
  float minX_ = 0, minZ_ = 0, maxReach_ = 0;
  int cols_ = 0, rows_ = 0;
  std::vector<uint32_t> cellStart_; // cols_ x rows_ + 1 offsets into cellItems_
  std::vector<uint32_t> cellItems_; // entry indices, ascending within a cell
  // By handle slot: the build serial and generation of the enemy listed in it at the build.
  std::vector<uint32_t> stampSerial_, stampGen_;
  // By handle slot: the hit point's distance from its enemy's place (< 0: none), for that generation.
  std::vector<uint32_t> reachGen_;
  std::vector<float> reach_;
};

} // namespace strikes
