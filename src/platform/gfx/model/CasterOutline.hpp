#pragma once
// CasterOutline: a cheaper shape for a convex mesh in a depth pass under an orthographic light.
// Seen from the light, a convex mesh covers a convex polygon whose corners are corners of the
// mesh (its outline: the edges between the faces toward the light and the rest). A fan over
// that loop covers the same texels as the faces toward the light, with fewer triangles, and
// every point of it lies inside the mesh: anything behind the mesh is still behind the fan, and
// the mesh's own lit faces lie in front of it. Non-convex or open meshes have no outline.
#include "platform/core/Math.hpp"
#include "platform/gfx/model/ProceduralMesh.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace dr {

class CasterOutline {
public:
  CasterOutline() = default;
  // For a mesh whose corners are shared between its triangles (ProceduralMesh::welded).
  explicit CasterOutline(const MeshData& welded);

  // Closed (every edge between exactly two triangles, wound alike) and convex.
  bool usable() const { return usable_; }
  // The outline of the mesh placed at `placed` (its vertices in the light's world), for light
  // travelling along `lightDir`: the corners' indices in order, wound as the faces toward the
  // light are. `mirrored` when the placement flips handedness. False (and `loop` empty) when the
  // mesh has none or the faces toward the light do not make one loop (a face exactly edge-on can
  // break it), and the caller draws those faces instead.
  bool outline(const std::vector<Vec3>& placed, size_t firstVertex, const Vec3& lightDir, bool mirrored,
               std::vector<uint32_t>& loop) const;

  // The outline's fan, appended to `triangles` as corner indices plus `base`: from the corner
  // nearest the light, which keeps it close to the faces it stands for. False (nothing added)
  // when there is no outline.
  bool appendFan(const std::vector<Vec3>& placed, size_t firstVertex, const Vec3& lightDir, bool mirrored,
                 uint32_t base, std::vector<uint32_t>& triangles) const;

private:
  // Each edge once: its corners a, b and the triangle that runs a to b, then the one that runs
  // b to a.
  struct Edge {
    uint32_t a, b, ab, ba;
  };
  std::vector<uint16_t> indices_;
  std::vector<Edge> edges_;
  size_t vertexCount_ = 0;
  bool usable_ = false;
  mutable std::vector<uint8_t> toLight_; // per triangle, reused between calls
  mutable std::vector<uint32_t> next_;   // per corner: the next corner of the outline
  mutable std::vector<uint32_t> loop_;   // appendFan's outline
};

} // namespace dr
