// Exact overlap and ray tests between world-space shapes, as tables of small scenes.
#include "platform/physics/Shape.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace dr::test {
namespace {

// Turns about the up axis by an angle in degrees. A yaw of 45 points a box's vertical edges along
// x and z; a yaw of 90 swaps its x and z extents.
Quat yaw(float degrees) { return angleAxis(degrees, kUp); }
// Shape::box takes half sizes, so 0.5 gives sides of length 1 and two unturned boxes one unit
// apart just touch. The default Quat(1, 0, 0, 0) has w first and means no rotation.
Shape unitBox(const Vec3& c, const Quat& r = Quat(1, 0, 0, 0)) { return Shape::box(c, r, Vec3(0.5f)); }
// `height` is the full height, caps included, so the inner segment is pulled in by one radius at
// each end. With radius 0.5 and height 2 it runs from y = 0.5 to y = 1.5 above the base. Keep
// height at 2 * radius or more; below that the segment's ends cross over and the capsule comes out
// taller than asked for.
Shape upright(const Vec3& base, float radius, float height) { // capsule standing on `base`
  return Shape::capsule(base + Vec3(0, radius, 0), base + Vec3(0, height - radius, 0), radius);
}

struct PairCase {
  const char* name;
  Shape a, b;
  bool overlap;
};
// GoogleTest finds this by argument lookup and prints the case's name in failures rather than a
// dump of the struct's bytes.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class ShapePairs : public ::testing::TestWithParam<PairCase> {};

// Each row runs in both argument orders, so an answer that depends on which shape comes first
// fails here. Bounds are checked one way: overlapping shapes must have overlapping bounds, but
// shapes that are apart may have them too. In SphereBesideBoxCorner the sphere's bounds start at
// 0.45 and the box ends at 0.5, yet the shapes do not meet.
TEST_P(ShapePairs, OverlapIsStrictAndSymmetric) {
  const PairCase& c = GetParam();
  EXPECT_EQ(geometry::overlaps(c.a, c.b), c.overlap);
  EXPECT_EQ(geometry::overlaps(c.b, c.a), c.overlap);
  if (c.overlap) {
    // If bounds were too tight, any caller that compares them first to skip the exact test would
    // lose a real overlap.
    EXPECT_TRUE(geometry::bounds(c.a).overlaps(geometry::bounds(c.b))) << "bounds must cover the shape";
  }
}

// About 0.707: how far a unit box turned by 45 degrees reaches from its centre to an edge.
const float kDiag = 0.5f * std::sqrt(2.0f); // half diagonal of a unit square

INSTANTIATE_TEST_SUITE_P(
    Table, ShapePairs,
    ::testing::Values(
        PairCase{"SpheresApart", Shape::sphere({0, 0, 0}, 1), Shape::sphere({2.1f, 0, 0}, 1), false},
        PairCase{"SpheresTouchingDoNotOverlap", Shape::sphere({0, 0, 0}, 1), Shape::sphere({2, 0, 0}, 1), false},
        PairCase{"SpheresOverlap", Shape::sphere({0, 0, 0}, 1), Shape::sphere({1.9f, 0, 0}, 1), true},
        // A box turned 45 degrees reaches its corner out to kDiag along x.
        PairCase{"SphereNearRotatedBoxCorner", unitBox({0, 0, 0}, yaw(45)), Shape::sphere({kDiag + 0.25f, 0, 0}, 0.3f),
                 true},
        PairCase{"SphereBesideBoxCorner", unitBox({0, 0, 0}), Shape::sphere({0.75f, 0, 0.75f}, 0.3f), false},
        PairCase{"SphereInsideBox", Shape::box({0, 0, 0}, yaw(30), Vec3(5)), Shape::sphere({1, 1, 1}, 0.1f), true},
        PairCase{"SphereFacingRotatedBoxSide", unitBox({0, 0, 0}, yaw(45)), Shape::sphere({0.5f, 0, 0.5f}, 0.2f),
                 false}, // along this diagonal the turned face is 0.5 out; the sphere stops 0.007 short
        PairCase{"CapsuleSideMeetsSphere", upright({0, 0, 0}, 0.5f, 2), Shape::sphere({0.9f, 1, 0}, 0.5f), true},
        // Where a flat-topped cylinder would have its rim: the rounded cap is not there.
        PairCase{"CapsuleRoundedCapMissesSphereAtRim", upright({0, 0, 0}, 0.5f, 2),
                 Shape::sphere({0.6f, 2.1f, 0}, 0.2f), false},
        PairCase{"CapsuleCapMeetsSphereAbove", upright({0, 0, 0}, 0.5f, 2), Shape::sphere({0, 2.2f, 0}, 0.3f), true},
        PairCase{"CapsulesCrossing", Shape::capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                 Shape::capsule({0, -2, 0.3f}, {0, 2, 0.3f}, 0.2f), true},
        PairCase{"CapsulesSkew", Shape::capsule({-2, 0, 0}, {2, 0, 0}, 0.2f),
                 Shape::capsule({0, -2, 0.5f}, {0, 2, 0.5f}, 0.2f), false},
        PairCase{"CapsulesParallel", Shape::capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
                 Shape::capsule({0.9f, 1, 0}, {0.9f, 5, 0}, 0.5f), true},
        PairCase{"CapsuleThroughBox", Shape::box({0, 0, 0}, yaw(20), Vec3(0.5f)),
                 Shape::capsule({-3, 0, 0}, {3, 0, 0}, 0.01f), true},
        PairCase{"CapsuleAlongRotatedBoxEdge", unitBox({0, 0, 0}, yaw(45)),
                 Shape::capsule({kDiag + 0.15f, -1, 0}, {kDiag + 0.15f, 1, 0}, 0.1f), false},
        PairCase{"CapsuleReachesRotatedBoxEdge", unitBox({0, 0, 0}, yaw(45)),
                 Shape::capsule({kDiag + 0.15f, -1, 0}, {kDiag + 0.15f, 1, 0}, 0.2f), true},
        PairCase{"CapsuleEndNearBoxCorner", unitBox({0, 0, 0}), Shape::capsule({0.75f, 0.75f, 0.75f}, {3, 3, 3}, 0.5f),
                 true},
        PairCase{"CapsuleEndBeyondBoxCorner", unitBox({0, 0, 0}), Shape::capsule({0.9f, 0.9f, 0.9f}, {3, 3, 3}, 0.5f),
                 false},
        PairCase{"BoxesFaceToFace", unitBox({0, 0, 0}), unitBox({0.99f, 0, 0}), true},
        PairCase{"BoxesTouchingDoNotOverlap", unitBox({0, 0, 0}), unitBox({1, 0, 0}), false},
        // Both turned 45 degrees: along x they reach kDiag each, so at 1.3 apart the corners meet.
        PairCase{"BoxesRotatedCornerToCorner", unitBox({0, 0, 0}, yaw(45)), unitBox({1.3f, 0, 0}, yaw(45)), true},
        PairCase{"BoxesRotatedCornersApart", unitBox({0, 0, 0}, yaw(45)), unitBox({1.5f, 0, 0}, yaw(45)), false},
        // Two ridges crossing at right angles, one above the other: no face axis separates them,
        // only the axis across both edges does.
        PairCase{"BoxRidgesCrossingApart", Shape::box({0, 0, 0}, angleAxis(45, kForward), Vec3(0.5f)),
                 Shape::box({0, 2 * kDiag + 0.05f, 0}, angleAxis(45, kRight), Vec3(0.5f)), false},
        PairCase{"BoxRidgesCrossingInto", Shape::box({0, 0, 0}, angleAxis(45, kForward), Vec3(0.5f)),
                 Shape::box({0, 2 * kDiag - 0.05f, 0}, angleAxis(45, kRight), Vec3(0.5f)), true},
        PairCase{"LongThinBeamAcrossBox", Shape::box({0, 0, 10}, Quat(1, 0, 0, 0), {0.1f, 0.1f, 10}),
                 unitBox({0, 0, 15}, yaw(30)), true},
        PairCase{"PlanesNeverOverlap", Shape::plane({0, 0, 0}, kUp), Shape::sphere({0, 0, 0}, 5), false}));

// These helpers return squared distances, so a gap of 2 is expected as 4. The degenerate row
// matters because a segment of zero length has a squared length of 0, which a closest-point
// formula must not divide by.
TEST(ShapeBuildingBlocks, SegmentDistancesMatchHandWorkedValues) {
  // Skew segments one unit apart, crossing in projection.
  EXPECT_NEAR(geometry::segmentSegmentDistanceSq({-1, 0, 0}, {1, 0, 0}, {0, -1, 1}, {0, 1, 1}), 1.0f, 1e-6f);
  // Collinear, end to end with a gap of 2.
  EXPECT_NEAR(geometry::segmentSegmentDistanceSq({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}), 4.0f, 1e-6f);
  // A degenerate segment (a point) against a segment.
  EXPECT_NEAR(geometry::segmentSegmentDistanceSq({0, 2, 0}, {0, 2, 0}, {-1, 0, 0}, {1, 0, 0}), 4.0f, 1e-6f);
  // Segment passing beside a box corner: the nearest point is mid-segment, not an end.
  Shape box = Shape::box({0, 0, 0}, Quat(1, 0, 0, 0), Vec3(0.5f));
  // The nearest box points lie on the vertical edge at x = z = 0.5, so the squared distance is
  // 0.25 + 0.25 = 0.5. Testing just the segment's ends, at y = -5 and 5, would give 0.25 + 20.25 +
  // 0.25 = 20.75.
  EXPECT_NEAR(geometry::segmentBoxDistanceSq({1, -5, 1}, {1, 5, 1}, box), 0.5f, 1e-4f);
}

// ---- Rays ----------------------------------------------------------------------------------

struct RayCase {
  const char* name;
  Shape shape;
  // The direction may have any length except zero, since the test normalises it before the cast.
  Vec3 origin, direction;
  // The limit is inclusive: a surface at distance 4 is hit with a limit of 4, while 3.9 misses it.
  float maxDistance;
  bool hit;
  float distance; // when hit
  Vec3 normal;    // when hit
};
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class ShapeRays : public ::testing::TestWithParam<RayCase> {};

// ASSERT_EQ stops at a wrong hit or miss, so the distance and normal are compared just for rows
// where a hit was both expected and found. What a miss leaves in `h` is not checked.
TEST_P(ShapeRays, FirstEntryPoint) {
  const RayCase& c = GetParam();
  ShapeHit h;
  // With a unit direction the distance is in world units: the ray from y = 10 along (0, -1, 1)
  // meets the ground after 10 * sqrt(2), not 10.
  const bool hit = geometry::raycast(c.shape, c.origin, glm::normalize(c.direction), c.maxDistance, h);
  ASSERT_EQ(hit, c.hit);
  if (!hit) return;
  EXPECT_NEAR(h.distance, c.distance, 1e-4f);
  // Measuring the difference also catches a normal of the wrong sign, which would be 2 away from
  // the expected one.
  EXPECT_NEAR(glm::distance(h.normal, c.normal), 0.0f, 1e-4f);
}

// A ray that starts inside a sphere, box or capsule does not hit it, while a plane is hit from
// either side with its normal turned towards the ray's origin. In CapsuleFromAboveTheCylinderLine
// the ray is 0.3 off the axis, where the cap rises sqrt(0.25 - 0.09) = 0.4 above its centre at y =
// 2.5; it hits at y = 2.9 after 7.1 units, with normal (0, 0.8, 0.6). The Broken rows hold NaN,
// for which every ordered comparison is false, so a check that merely rejects bad ranges would let
// them through as hits.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeRays,
    ::testing::Values(
        RayCase{"SphereFront", Shape::sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, true, 4, {0, 0, -1}},
        RayCase{"SphereBehind", Shape::sphere({0, 0, -5}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayCase{"SphereBeyondMaxDistance", Shape::sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 3.9f, false, 0, {}},
        RayCase{
            "SphereAtExactlyMaxDistance", Shape::sphere({0, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 4, true, 4, {0, 0, -1}},
        RayCase{"SphereFromInsideIsNotHit", Shape::sphere({0, 0, 0}, 1), {0, 0, 0.5f}, {0, 0, 1}, 100, false, 0, {}},
        // Turned a quarter, the box's long local x axis lies along the ray.
        RayCase{"RotatedBoxUsesItsTurnedExtents",
                Shape::box({0, 0, 5}, yaw(90), {2, 0.5f, 0.25f}),
                {0, 0, 0},
                {0, 0, 1},
                100,
                true,
                3,
                {0, 0, -1}},
        RayCase{"BoxSideFace",
                Shape::box({5, 0, 0}, Quat(1, 0, 0, 0), {1, 2, 3}),
                {0, 1, 0},
                {1, 0, 0},
                100,
                true,
                4,
                {-1, 0, 0}},
        RayCase{"BoxParallelOutsideSlab",
                Shape::box({5, 0, 0}, Quat(1, 0, 0, 0), Vec3(1)),
                {0, 1.5f, 0},
                {1, 0, 0},
                100,
                false,
                0,
                {}},
        RayCase{
            "BoxFromInsideIsNotHit", Shape::box({0, 0, 0}, yaw(10), Vec3(2)), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        RayCase{"GroundFromAbove",
                Shape::plane({0, 0, 0}, kUp),
                {0, 10, -10},
                {0, -1, 1},
                100,
                true,
                10 * std::sqrt(2.0f),
                {0, 1, 0}},
        RayCase{"GroundFromBelowFacesTheRay",
                Shape::plane({0, 0, 0}, kUp),
                {0, -2, 0},
                {0, 1, 0},
                100,
                true,
                2,
                {0, -1, 0}},
        RayCase{"GroundParallel", Shape::plane({0, 0, 0}, kUp), {0, 1, 0}, {1, 0, 0}, 100, false, 0, {}},
        RayCase{"CapsuleSide", upright({0, 0, 5}, 0.5f, 3), {0, 1.5f, 0}, {0, 0, 1}, 100, true, 4.5f, {0, 0, -1}},
        RayCase{"CapsuleTopCap", upright({0, 0, 0}, 0.5f, 3), {0, 10, 0}, {0, -1, 0}, 100, true, 7, {0, 1, 0}},
        RayCase{"CapsuleFromAboveTheCylinderLine",
                upright({0, 0, 0}, 0.5f, 3),
                {0, 10, 0.3f},
                {0, -1, 0},
                100,
                true,
                10 - (2.5f + std::sqrt(0.25f - 0.09f)),
                glm::normalize(Vec3(0, std::sqrt(0.16f), 0.3f))},
        RayCase{"CapsuleMissBeside", upright({0, 0, 5}, 0.5f, 3), {0.6f, 1.5f, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayCase{"BrokenSphereIsNeverHit", Shape::sphere({NAN, 0, 5}, 1), {0, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayCase{"BrokenCapsuleIsNeverHit",
                Shape::capsule({0, NAN, 5}, {0, 1, 5}, 1),
                {0, 0, 0},
                {0, 0, 1},
                100,
                false,
                0,
                {}},
        RayCase{"BrokenPlaneIsNeverHit", Shape::plane({0, NAN, 0}, kUp), {0, 5, 0}, {0, -1, 0}, 100, false, 0, {}},
        RayCase{"CapsuleFromInsideIsNotHit", upright({0, 0, 0}, 0.5f, 3), {0, 1, 0}, {0, 0, 1}, 100, false, 0, {}}));

} // namespace
} // namespace dr::test
