#pragma once
// What a navigation mesh is built from: walkable ground (rectangles and loose triangles) and the
// boxes that block it, plus the build's tuning. Scenes fill one of these directly or declare the
// same shapes with NavGround / NavObstacle components.
#include "platform/core/Math.hpp"

#include <vector>

namespace dr {

// A flat walkable rectangle centred on `center`, turned about the vertical axis by `yaw`.
struct NavGroundRect {
  Vec3 center{0, 0, 0};
  Vec2 size{10, 10}; // extent along local x and z, units, > 0
  float yaw = 0;     // degrees
};

// A box that nothing walks through, turned about the vertical axis by `yaw`.
struct NavObstacleBox {
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1}; // units, > 0
  float yaw = 0;      // degrees
};

struct NavBuildSettings {
  float cellSize = 0.2f;       // horizontal voxel size, units, > 0
  float cellHeight = 0.1f;     // vertical voxel size, units, > 0
  float agentRadius = 0.5f;    // clearance kept from walls and obstacles, units, >= 0
  float agentHeight = 2.0f;    // headroom an agent needs, units, > 0
  float agentClimb = 0.4f;     // highest step an agent walks up, units, >= 0
  float maxSlope = 45.0f;      // steepest walkable ground, degrees, 0..90
  int maxAgents = 2048;        // crowd capacity, >= 1
  float maxAgentRadius = 2.0f; // largest agent radius the crowd plans for (wider agents count as this), units, > 0
};

struct NavBuildInput {
  std::vector<NavGroundRect> grounds;
  std::vector<Vec3> triangles; // loose walkable triangles, three points each
  std::vector<NavObstacleBox> obstacles;
  NavBuildSettings settings;
};

} // namespace dr
