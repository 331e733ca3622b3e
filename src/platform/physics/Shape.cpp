#include "platform/physics/Shape.hpp"

#include <cmath>
#include <limits>

namespace dr {

Shape Shape::sphere(const Vec3& center, float radius) {
  Shape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

Shape Shape::capsule(const Vec3& a, const Vec3& b, float radius) {
  Shape s;
  s.kind = ShapeKind::Capsule;
  s.center = (a + b) * 0.5f;
  s.segA = a;
  s.segB = b;
  s.radius = radius;
  return s;
}

Shape Shape::box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents) {
  Shape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  for (int i = 0; i < 3; ++i) s.axes[i] = m[i];
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

Shape Shape::plane(const Vec3& point, const Vec3& normal) {
  Shape s;
  s.kind = ShapeKind::Plane;
  s.center = point;
  const float len = glm::length(normal);
  s.normal = len > 0 ? normal / len : kUp;
  return s;
}

namespace geometry {
namespace {

float lengthSq(const Vec3& v) { return glm::dot(v, v); }

// Separating-axis test for two boxes. Face normals first, then the nine edge-edge axes; an edge
// pair that is (nearly) parallel gives no new axis, the face axes already cover it.
bool boxBox(const Shape& a, const Shape& b) {
  const Vec3 t = b.center - a.center;
  auto separatedOn = [&](const Vec3& axis) {
    float ra = 0, rb = 0;
    for (int k = 0; k < 3; ++k) {
      ra += a.halfExtents[k] * std::abs(glm::dot(a.axes[k], axis));
      rb += b.halfExtents[k] * std::abs(glm::dot(b.axes[k], axis));
    }
    return std::abs(glm::dot(t, axis)) >= ra + rb;
  };
  for (int i = 0; i < 3; ++i)
    if (separatedOn(a.axes[i]) || separatedOn(b.axes[i])) return false;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      Vec3 axis = glm::cross(a.axes[i], b.axes[j]);
      const float len2 = lengthSq(axis);
      if (len2 < 1e-10f) continue;
      if (separatedOn(axis / std::sqrt(len2))) return false;
    }
  return true;
}

// Sphere entry along a unit ray; false when the origin is inside or the sphere is behind.
bool raySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float& t) {
  // Comparisons are written so that a non-finite shape is never hit.
  const Vec3 m = o - c;
  const float cc = lengthSq(m) - r * r;
  if (!(cc > 0)) return false;
  const float b = glm::dot(m, d);
  if (!(b <= 0)) return false;
  const float disc = b * b - cc;
  if (!(disc >= 0)) return false;
  t = -b - std::sqrt(disc);
  return true;
}

bool rayBox(const Shape& box, const Vec3& o, const Vec3& d, float maxDistance, ShapeHit& out) {
  // Slabs in the box's own frame; the entry is the latest of the three slab entries.
  const Vec3 rel = o - box.center;
  float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
  int entryAxis = -1;
  float entrySign = 1;
  for (int i = 0; i < 3; ++i) {
    const float oi = glm::dot(rel, box.axes[i]);
    const float di = glm::dot(d, box.axes[i]);
    const float h = box.halfExtents[i];
    if (std::abs(di) < 1e-12f) {
      if (std::abs(oi) >= h) return false; // parallel to this slab and outside it
      continue;
    }
    float t1 = (-h - oi) / di, t2 = (h - oi) / di;
    float sign = -1; // entering through the -h face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tmin) {
      tmin = t1;
      entryAxis = i;
      entrySign = sign;
    }
    tmax = std::min(tmax, t2);
  }
  // tmin < 0: the origin is inside (or the box is behind it).
  if (entryAxis < 0 || tmin > tmax || tmin < 0 || tmin > maxDistance) return false;
  out.distance = tmin;
  out.normal = box.axes[entryAxis] * entrySign;
  return true;
}

bool rayCapsule(const Shape& c, const Vec3& o, const Vec3& d, float maxDistance, ShapeHit& out) {
  const float r = c.radius;
  if (!(lengthSq(o - closestPointOnSegment(o, c.segA, c.segB)) > r * r)) return false; // origin inside
  float best = std::numeric_limits<float>::infinity();
  // Side of the cylinder between the two ends.
  const Vec3 axis = c.segB - c.segA;
  const float len2 = lengthSq(axis);
  if (len2 > 1e-12f) {
    const Vec3 m = o - c.segA;
    const float md = glm::dot(m, axis), nd = glm::dot(d, axis);
    const float a = len2 - nd * nd;
    const float k = lengthSq(m) - r * r;
    const float b = len2 * glm::dot(m, d) - nd * md;
    const float cc = len2 * k - md * md;
    if (a > 1e-12f) {
      const float disc = b * b - a * cc;
      if (disc >= 0) {
        const float t = (-b - std::sqrt(disc)) / a;
        const float along = md + t * nd;
        if (t >= 0 && along >= 0 && along <= len2) best = t;
      }
    }
  }
  float t;
  if (raySphere(c.segA, r, o, d, t)) best = std::min(best, t);
  if (raySphere(c.segB, r, o, d, t)) best = std::min(best, t);
  if (!(best <= maxDistance)) return false;
  const Vec3 p = o + d * best;
  out.distance = best;
  out.normal = glm::normalize(p - closestPointOnSegment(p, c.segA, c.segB));
  return true;
}

} // namespace

namespace {
// Capsule against box: first reject on the box's own axes (the capsule's extent there against
// the box's), which settles most pairs of a long beam, then measure exactly.
bool capsuleBox(const Shape& c, const Shape& box) {
  const Vec3 ra = c.segA - box.center, rb = c.segB - box.center;
  for (int i = 0; i < 3; ++i) {
    const float pa = glm::dot(ra, box.axes[i]), pb = glm::dot(rb, box.axes[i]);
    const float h = box.halfExtents[i] + c.radius;
    if (std::min(pa, pb) >= h || std::max(pa, pb) <= -h) return false;
  }
  // Quick accept: the segment's point nearest the box centre is already close enough.
  const float r2 = c.radius * c.radius;
  const Vec3 p = closestPointOnSegment(box.center, c.segA, c.segB);
  if (lengthSq(p - closestPointOnBox(p, box)) < r2) return true;
  return segmentBoxDistanceSq(c.segA, c.segB, box) < r2;
}
} // namespace

Vec3 closestPointOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec3 ab = b - a;
  const float len2 = lengthSq(ab);
  if (len2 <= 0) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

float segmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
  // Closest points of two segments, clamping the line-line solution to both ranges.
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = lengthSq(d1), e = lengthSq(d2), f = glm::dot(d2, r);
  constexpr float eps = 1e-12f;
  float s, t;
  if (a <= eps && e <= eps) return lengthSq(r);
  if (a <= eps) {
    s = 0;
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= eps) {
      t = 0;
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return lengthSq((p1 + d1 * s) - (p2 + d2 * t));
}

Vec3 closestPointOnBox(const Vec3& p, const Shape& box) {
  const Vec3 rel = p - box.center;
  Vec3 q = box.center;
  for (int i = 0; i < 3; ++i) {
    const float h = box.halfExtents[i];
    q += box.axes[i] * std::clamp(glm::dot(rel, box.axes[i]), -h, h);
  }
  return q;
}

float segmentBoxDistanceSq(const Vec3& a, const Vec3& b, const Shape& box) {
  // Work in the box's frame, where it is the box -h..h. A segment that passes through the box is
  // at distance 0 (slab clipping). Otherwise the squared distance along the segment is convex in
  // the segment parameter, so a golden-section search finds its minimum.
  Vec3 o, d;
  for (int i = 0; i < 3; ++i) {
    o[i] = glm::dot(a - box.center, box.axes[i]);
    d[i] = glm::dot(b - a, box.axes[i]);
  }
  const Vec3 h = box.halfExtents;
  {
    float t0 = 0, t1 = 1;
    bool hit = true;
    for (int i = 0; i < 3 && hit; ++i) {
      if (std::abs(d[i]) < 1e-12f) {
        hit = std::abs(o[i]) < h[i];
        continue;
      }
      float e0 = (-h[i] - o[i]) / d[i], e1 = (h[i] - o[i]) / d[i];
      if (e0 > e1) std::swap(e0, e1);
      t0 = std::max(t0, e0);
      t1 = std::min(t1, e1);
      hit = t0 < t1;
    }
    if (hit) return 0;
  }
  auto f = [&](float t) {
    const Vec3 p = o + d * t;
    return lengthSq(p - glm::clamp(p, -h, h));
  };
  constexpr float g = 0.6180339887f;
  float lo = 0, hi = 1;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 40; ++i) {
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = f(x2);
    }
  }
  return std::min({f1, f2, f(0), f(1)});
}

Aabb bounds(const Shape& s) {
  switch (s.kind) {
  case ShapeKind::Sphere:
    return {s.center - Vec3(s.radius), s.center + Vec3(s.radius)};
  case ShapeKind::Capsule:
    return {glm::min(s.segA, s.segB) - Vec3(s.radius), glm::max(s.segA, s.segB) + Vec3(s.radius)};
  case ShapeKind::Box: {
    Vec3 e(0);
    for (int i = 0; i < 3; ++i) e += glm::abs(s.axes[i]) * s.halfExtents[i];
    return {s.center - e, s.center + e};
  }
  case ShapeKind::Plane:
    break;
  }
  const float inf = std::numeric_limits<float>::infinity();
  return {Vec3(-inf), Vec3(inf)};
}

bool overlaps(const Shape& a, const Shape& b) {
  // Order the pair so that each combination has one case below.
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return overlaps(b, a);
  if (b.kind == ShapeKind::Plane) return false;
  switch (a.kind) {
  case ShapeKind::Sphere: {
    float r;
    if (b.kind == ShapeKind::Sphere) {
      r = a.radius + b.radius;
      return lengthSq(a.center - b.center) < r * r;
    }
    if (b.kind == ShapeKind::Capsule) {
      r = a.radius + b.radius;
      return lengthSq(a.center - closestPointOnSegment(a.center, b.segA, b.segB)) < r * r;
    }
    return lengthSq(a.center - closestPointOnBox(a.center, b)) < a.radius * a.radius;
  }
  case ShapeKind::Capsule: {
    if (b.kind == ShapeKind::Capsule) {
      const float r = a.radius + b.radius;
      return segmentSegmentDistanceSq(a.segA, a.segB, b.segA, b.segB) < r * r;
    }
    return capsuleBox(a, b);
  }
  case ShapeKind::Box:
    return boxBox(a, b);
  case ShapeKind::Plane:
    break;
  }
  return false;
}

bool raycast(const Shape& s, const Vec3& o, const Vec3& d, float maxDistance, ShapeHit& out) {
  switch (s.kind) {
  case ShapeKind::Sphere: {
    float t;
    if (!raySphere(s.center, s.radius, o, d, t) || t > maxDistance) return false;
    out.distance = t;
    out.normal = glm::normalize(o + d * t - s.center);
    return true;
  }
  case ShapeKind::Capsule:
    return rayCapsule(s, o, d, maxDistance, out);
  case ShapeKind::Box:
    return rayBox(s, o, d, maxDistance, out);
  case ShapeKind::Plane: {
    // Two-sided: the ground is hit from above and a wall from either face.
    const float denom = glm::dot(s.normal, d);
    if (std::abs(denom) < 1e-9f) return false;
    const float t = glm::dot(s.normal, s.center - o) / denom;
    if (!(t >= 0 && t <= maxDistance)) return false;
    out.distance = t;
    out.normal = denom < 0 ? s.normal : -s.normal;
    return true;
  }
  }
  return false;
}

} // namespace geometry
} // namespace dr
