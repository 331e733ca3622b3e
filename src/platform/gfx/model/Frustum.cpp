/*
 * Tests spheres against six inward-facing planes taken from a matrix.
 */
#include "platform/gfx/model/Frustum.hpp"

#include <algorithm>

namespace dr {

Frustum::Frustum(const Mat4& m) {
  // Rows of the matrix combined (Gribb and Hartmann's extraction); glm is column-major.
  auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A clip-space point is inside when -w <= x <= w, so row 3 plus or minus another row gives a
  // value that is >= 0 inside.
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
  for (Vec4& p : planes_) {
    const float len = glm::length(Vec3(p));
    // A unit normal turns the dot product into a true distance, comparable with a radius.
    if (len > 0) p /= len;
  }
}

bool Frustum::intersectsSphere(const Vec3& c, float r) const {
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), c) + p.w < -r) return false;
  return true;
}

bool Frustum::mayHoldShadowOf(const Vec3& c, float r, const Vec3& lightDir) const {
  if (lightDir.y > -0.05f) return true;
  // With lightDir (0.6, -0.8, 0), c.y = 3 and r = 1, drop is 4 / 0.8 = 5, so the centre moves 2.5
  // along the light and the radius becomes 3.5.
  const float drop = std::max(0.0f, c.y + r) / -lightDir.y;
  return intersectsSphere(c + lightDir * (drop * 0.5f), r + drop * 0.5f);
}

void Frustum::boundingSphere(const Mat4& model, float meshRadius, Vec3& centre, float& radius) {
  centre = Vec3(model[3]);
  const float sx = glm::length(Vec3(model[0])), sy = glm::length(Vec3(model[1])), sz = glm::length(Vec3(model[2]));
  radius = meshRadius * std::max({sx, sy, sz});
}

} // namespace dr
