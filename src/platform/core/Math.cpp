/*
 * Builds and takes apart rotations, using radians inside and degrees at its interface. eulerToQuat
 * and quatToEuler rely on the same order, yaw * pitch * roll, so changing one means changing the
 * other. The functions hold no state.
 */
#include "platform/core/Math.hpp"

#include <cmath>

namespace dr {

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat angleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat eulerToQuat(const Vec3& d) { return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward); }

float wrapDegrees(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r = 0.0f; // fmod of a value just below 0 can round to 360
  return r;
}

Vec3 quatToEuler(const Quat& q) {
  // R = Ry * Rx * Rz; read the angles back from its entries (row, column).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int r, int c) { return m[c][r]; };
  // The clamp stops rounding slightly beyond 1 from making asin return NaN.
  float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else { // looking straight up or down: fold roll into yaw
    // At pitch 90 only yaw minus roll can be recovered: yaw 50 with roll 20 reads back as yaw 30,
    // roll 0.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1, 0, 0, 0);
  Vec3 z = forward / len;
  Vec3 x = glm::cross(up, z);
  // With `up` parallel to forward the cross product vanishes, so another axis that cannot be
  // parallel stands in.
  if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.9f ? kUp : kForward, z);
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation; abs picks the shorter way between them.
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float angleBetween(const Vec3& a, const Vec3& b) {
  float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  // At 90 degrees apart, a maxDegrees of 30 gives t = 1/3.
  return glm::slerp(from, to, maxDegrees / angle);
}

} // namespace dr
