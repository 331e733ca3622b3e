#pragma once
// Voxelises a NavBuildInput with Recast and packs the result into a single-tile Detour mesh.
// Internal to the navigation service; game code never sees Detour types.
#include "platform/nav/NavBuildInput.hpp"

#include <memory>
#include <string>

class dtNavMesh;

namespace dr {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

class NavMeshBuilder {
public:
  // The finished mesh, or null with `error` saying which step failed.
  static NavMeshPtr build(const NavBuildInput& input, std::string& error);
};

} // namespace dr
