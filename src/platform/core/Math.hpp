#pragma once
// Vector types and the small helpers the game uses everywhere. The world is y-up with +z as an
// object's forward and +x as its right; a positive yaw turns forward toward +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace dr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// c with its alpha replaced (fades start from and end at a colour's see-through self).
constexpr Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Whether every channel of a and b differs by less than eps (for fades that ease toward a goal).
inline bool nearlyEqual(const Color& a, const Color& b, float eps) {
  return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
         std::abs(a.a - b.a) < eps;
}

inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// lerp with t clamped to [0, 1].
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
inline Color lerp(const Color& a, const Color& b, float t) {
  t = clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Spherical interpolation with t clamped to [0, 1].
Quat slerp(const Quat& a, const Quat& b, float t);

// A half-line from origin along direction (normalised by whoever casts it).
struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};
  Vec3 at(float distance) const { return origin + direction * distance; }
};

constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees, applied roll (z), then pitch (x), then yaw (y).
Quat eulerToQuat(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 quatToEuler(const Quat& q);
// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation turning `from` toward `to` by at most maxDegrees.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float angleBetween(const Quat& a, const Quat& b); // degrees
float angleBetween(const Vec3& a, const Vec3& b); // degrees
// Angle in [0, 360) read from a degree value of any size.
float wrapDegrees(float degrees);

} // namespace dr
