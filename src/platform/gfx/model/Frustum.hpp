#pragma once
// Frustum: the six planes of a view-projection matrix, for culling instances by bounding sphere
// before they reach the GPU (the software rasteriser pays for every vertex it is sent).
#include "platform/core/Math.hpp"

namespace dr {

class Frustum {
public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProjection);

  // False only when the sphere lies wholly outside one plane.
  bool intersectsSphere(const Vec3& centre, float radius) const;

  // The bounding sphere of a unit mesh of radius `meshRadius` drawn with this model matrix.
  static void boundingSphere(const Mat4& model, float meshRadius, Vec3& centre, float& radius);

private:
  Vec4 planes_[6]{};
};

} // namespace dr
