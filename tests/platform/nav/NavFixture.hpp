#pragma once
// A small arena for navigation tests: a 20 x 20 floor with a wall across the middle (agents
// walking from z < 0 to z > 0 must go round one of its ends) and a separate 6 x 6 island far
// to the east that nothing can reach.
#include "platform/core/World.hpp"
#include "platform/nav/NavAgent.hpp"
#include "platform/nav/NavWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace dr::test {

constexpr float kFrame = 1.0f / 60.0f;

// Where the walkable floor ends: 10 less the agent radius of 0.5, give or take the voxel
// rounding (tests allow 0.3 either way).
constexpr float kEdge = 9.25f;

// The wall's footprint: |x| < 6, |z| < 0.5.
inline bool insideWall(const Vec3& p) { return std::abs(p.x) < 6.0f && std::abs(p.z) < 0.5f; }
inline float flatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

inline NavBuildInput arenaInput() {
  NavBuildInput in;
  in.grounds.push_back({Vec3(0, 0, 0), Vec2(20, 20), 0});
  in.grounds.push_back({Vec3(40, 0, 0), Vec2(6, 6), 0}); // the island
  in.obstacles.push_back({Vec3(0, 1, 0), Vec3(12, 2, 1), 0});
  return in;
}

struct NavArena {
  World world;
  NavWorld& nav = world.systemOrAdd<NavWorld>();

  explicit NavArena(bool build = true) {
    if (build) {
      EXPECT_TRUE(nav.build(arenaInput()));
    }
  }

  NavAgent& spawn(const Vec3& at, const std::string& name = "agent") {
    SceneObject& o = world.createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<NavAgent>();
  }

  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) world.step(kFrame);
  }

  // Steps until `done` holds (checked after every frame) or `seconds` have passed.
  bool runUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& eachFrame = {}) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) {
      world.step(kFrame);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }
};

} // namespace dr::test
