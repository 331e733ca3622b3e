#pragma once
// World-space shapes and the exact tests between them. Colliders turn their local description
// (centre, size, the object's transform) into a Shape each physics tick and for each ray cast;
// everything here is plain geometry with no knowledge of scene objects.
//
// Overlap is strict, like every range test in the game: shapes that only touch do not overlap.
// A ray never hits a shape that contains its origin (a cast from inside a volume sees past it).
#include "platform/core/Math.hpp"

namespace dr {

enum class ShapeKind { Sphere, Capsule, Box, Plane };

struct Aabb {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  bool overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
};

struct Shape {
  ShapeKind kind = ShapeKind::Sphere;
  Vec3 center{0, 0, 0}; // sphere, box: centre; plane: a point on it
  float radius = 0;     // sphere, capsule
  Vec3 segA{0, 0, 0};   // capsule: the two ends of its core segment
  Vec3 segB{0, 0, 0};
  Vec3 axes[3] = {kRight, kUp, kForward}; // box: unit axes in world space
  Vec3 halfExtents{0, 0, 0};              // box: half size along each axis
  Vec3 normal{0, 1, 0};                   // plane: unit normal

  static Shape sphere(const Vec3& center, float radius);
  static Shape capsule(const Vec3& a, const Vec3& b, float radius);
  static Shape box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
  static Shape plane(const Vec3& point, const Vec3& normal);
};

// Where a ray meets a shape.
struct ShapeHit {
  float distance = 0;
  Vec3 normal{0, 1, 0}; // unit, facing the ray
};

namespace geometry {

// Bounding box; a plane has none and returns an unbounded box.
Aabb bounds(const Shape& s);
// Strict overlap of two bounded shapes (planes never overlap anything here).
bool overlaps(const Shape& a, const Shape& b);
// First point where the ray enters the shape, at most maxDistance along it. `direction` must be
// unit length.
bool raycast(const Shape& s, const Vec3& origin, const Vec3& direction, float maxDistance, ShapeHit& out);

// Building blocks, exposed for tests.
Vec3 closestPointOnSegment(const Vec3& p, const Vec3& a, const Vec3& b);
// Squared distance between segments [p1,q1] and [p2,q2].
float segmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);
Vec3 closestPointOnBox(const Vec3& p, const Shape& box);
float segmentBoxDistanceSq(const Vec3& a, const Vec3& b, const Shape& box);

} // namespace geometry
} // namespace dr
