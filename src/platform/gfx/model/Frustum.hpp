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

  // Whether any of the shadow of a caster's bounding sphere can fall inside: the sphere that holds
  // the caster and the light's path below it down to the ground (y = 0) must meet the frustum.
  // `lightDir` is the way the light travels, normalised; a light within a few degrees of the
  // horizon casts too far to bound, and always counts.
  bool mayHoldShadowOf(const Vec3& centre, float radius, const Vec3& lightDir) const;

  // The bounding sphere of a unit mesh of radius `meshRadius` drawn with this model matrix.
  static void boundingSphere(const Mat4& model, float meshRadius, Vec3& centre, float& radius);

private:
  Vec4 planes_[6]{};
};

} // namespace dr
