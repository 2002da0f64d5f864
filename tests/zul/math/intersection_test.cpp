/*
 * Checks hit tests between points, rays, segments, planes, spheres, boxes, capsules and triangles,
 * with many cases placed just at or just past contact, since touching counts as a hit. The
 * functions with integer results return 0 for a miss, 2 for one hit, 3 for two crossings, and 1
 * for a ray lying in the plane. A ray is a whole line against planes and capsules, but a box
 * behind its origin is missed. Marker values in the outputs show which calls leave them alone.
 */
#include "zul/math/Intersection.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace {

using namespace zul::math;
using mathtest::expectNear;

// A right triangle in the z = 0 plane. Its long side is x + y = 2, so (2, 2, 0) falls outside
// although each coordinate is within range.
const Vector3 kA{0, 0, 0}, kB{2, 0, 0}, kC{0, 2, 0};

TEST(Intersection, PointInTriangleCountsEdgesAndCorners) {
  EXPECT_TRUE(IntersectionPointTriangle({0.5f, 0.5f, 0}, kA, kB, kC));
  EXPECT_TRUE(IntersectionPointTriangle({1, 0, 0}, kA, kB, kC));
  EXPECT_TRUE(IntersectionPointTriangle(kA, kA, kB, kC));
  EXPECT_FALSE(IntersectionPointTriangle({2, 2, 0}, kA, kB, kC));
  EXPECT_FALSE(IntersectionPointTriangle({-0.1f, 0.5f, 0}, kA, kB, kC));
}

TEST(Intersection, RayAgainstPlane) {
  const Plane ground{0, 1, 0, 0};
  float t = 99;
  Vector3 point{9, 9, 9};
  // A ray inside the plane has no single crossing, so the result is 1 and both outputs keep their
  // markers.
  EXPECT_EQ(IntersectionRay3Plane({{0, 0, 0}, {1, 0, 0}}, ground, &t, &point), 1);
  EXPECT_EQ(t, 99.0f);
  expectNear(point, {9, 9, 9}, 0.0f);
  EXPECT_EQ(IntersectionRay3Plane({{0, 1, 0}, {1, 0, 0}}, ground, &t, &point), 0);
  EXPECT_EQ(IntersectionRay3Plane({{1, 5, 2}, {0, -1, 0}}, ground, &t, &point), 2);
  EXPECT_FLOAT_EQ(t, 5.0f);
  expectNear(point, {1, 0, 2}, 0.0f);
  EXPECT_EQ(IntersectionRay3Plane({{1, 5, 2}, {0, 1, 0}}, ground, &t, nullptr), 2);
  EXPECT_FLOAT_EQ(t, -5.0f);  // behind the origin still counts
}

TEST(Intersection, RayAndSegmentAgainstSphere) {
  const Sphere unit{{0, 0, 0}, 1};
  float t1 = 0, t2 = 0;
  EXPECT_EQ(IntersectionRaySphere({{0, 0, 0}, {0, 0, 1}}, {{0, 0, 0}, 3}, &t1, &t2), 3);
  EXPECT_FLOAT_EQ(t1, -3.0f);
  EXPECT_FLOAT_EQ(t2, 3.0f);
  // The ray grazes the sphere at height 1, so both crossings fall together and count as one.
  EXPECT_EQ(IntersectionRaySphere({{0, 1, -5}, {0, 0, 1}}, unit, &t1, &t2), 2);
  EXPECT_FLOAT_EQ(t1, 5.0f);
  EXPECT_EQ(IntersectionRaySphere({{0, 2, -5}, {0, 0, 1}}, unit, &t1, &t2), 0);

  // For a segment the outputs are fractions of its length: crossings at x = -1 and x = 1 on a path
  // from -2 to 2 give 1/4 and 3/4.
  EXPECT_EQ(IntersectionLineSphere({{-2, 0, 0}, {2, 0, 0}}, unit, &t1, &t2), 3);
  EXPECT_FLOAT_EQ(t1, 0.25f);
  EXPECT_FLOAT_EQ(t2, 0.75f);
  t2 = 42;
  EXPECT_EQ(IntersectionLineSphere({{0, 0, 0}, {2, 0, 0}}, unit, &t1, &t2), 2);
  EXPECT_FLOAT_EQ(t1, 0.5f);  // only the far crossing lies within; it goes to the first output
  EXPECT_EQ(t2, 42.0f);
  // Here the entry is the only crossing within the segment, at x = -1, half of the way from -2 to
  // 0.
  EXPECT_EQ(IntersectionLineSphere({{-2, 0, 0}, {0, 0, 0}}, unit, &t1, &t2), 2);
  EXPECT_FLOAT_EQ(t1, 0.5f);
  EXPECT_EQ(IntersectionLineSphere({{2, 0, 0}, {4, 0, 0}}, unit, &t1, &t2), 0);
}

TEST(Intersection, RayAgainstBox) {
  const Aabb box{{0, 0, 0}, {1, 1, 1}};
  struct Case {
    Ray ray;
    bool hit;
    // The entry is the latest of the slab entries. In the last case x is entered at 0.4 / 0.8 =
    // 0.5 and y at 0.6 / 0.6 = 1, so t is 1. It is compared only when a hit is expected.
    float t;
  } cases[] = {
      {{{-1, 0.5f, 0.5f}, {1, 0, 0}}, true, 1.0f},            // entry
      {{{0.5f, 0.5f, 0.5f}, {1, 0, 0}}, true, 0.5f},          // from inside: exit
      {{{2, 0.5f, 0.5f}, {1, 0, 0}}, false, 0},               // box behind
      {{{-1, 2, 0.5f}, {1, 0, 0}}, false, 0},                 // beside, parallel to y slab
      {{{-0.4f, -0.6f, 0.5f}, {0.8f, 0.6f, 0}}, true, 1.0f},  // the y slab decides the entry
  };
  for (const Case& c : cases) {
    float t = -99;
    EXPECT_EQ(IntersectionRay3AABB(&c.ray, &box, &t), c.hit);
    if (c.hit) {
      EXPECT_FLOAT_EQ(t, c.t);
    }
  }
  float entry = -1e8f, exit = 1e8f;
  // Handles one axis and narrows the interval passed in: from 0 at speed 2, the bounds 2 and 4 are
  // reached at 1 and 2.
  EXPECT_TRUE(IntersectionRay3AABB_(2, 4, 0, 2, entry, exit));
  EXPECT_FLOAT_EQ(entry, 1.0f);
  EXPECT_FLOAT_EQ(exit, 2.0f);
  // With no movement along the axis there is nothing to divide by; the start 5 lies outside 0 to
  // 1, so the box cannot be hit.
  EXPECT_FALSE(IntersectionRay3AABB_(0, 1, 5, 0, entry, exit));
}

TEST(Intersection, VolumesTouchingCounts) {
  const Aabb box{{0, 0, 0}, {1, 1, 1}};
  const Aabb sharedFace{{1, 0, 0}, {2, 1, 1}}, apart{{1.1f, 0, 0}, {2, 1, 1}};
  EXPECT_TRUE(IntersectionAABB(&box, &sharedFace));
  EXPECT_FALSE(IntersectionAABB(&box, &apart));

  // The centre is 1 away from the face at x = 1, so a radius of 1 just touches and 0.99 does not.
  const Sphere touchesBox{{2, 0.5f, 0.5f}, 1}, nearBox{{2, 0.5f, 0.5f}, 0.99f};
  EXPECT_TRUE(IntersectionSphereAABB(&touchesBox, &box));
  EXPECT_FALSE(IntersectionSphereAABB(&nearBox, &box));

  // The centres are 3 apart: radii 1 + 2 reach exactly, 1 + 1.9 fall short.
  const Sphere left{{0, 0, 0}, 1}, right{{3, 0, 0}, 2}, rightSmall{{3, 0, 0}, 1.9f};
  EXPECT_TRUE(IntersectionSphere(&left, &right));
  EXPECT_FALSE(IntersectionSphere(&left, &rightSmall));

  // The diagonal plane gives 0.6 + 0.8 - 1.3 = 0.1 at that corner and -1.3 at the origin, so the
  // box has corners on both sides.
  const Plane atFace{1, 0, 0, -1}, beyond{1, 0, 0, -1.5f}, diagonal{0.6f, 0.8f, 0, -1.3f};
  EXPECT_TRUE(IntersectionPlaneAABB(&atFace, &box));
  EXPECT_FALSE(IntersectionPlaneAABB(&beyond, &box));
  EXPECT_TRUE(IntersectionPlaneAABB(&diagonal, &box));  // cuts off the corner at (1, 1)

  // The axes run 2 apart, which the radii 1 + 1 just cover and 1 + 0.9 do not.
  const Capsule lower{{0, 0, 0}, {4, 0, 0}, 1}, upper{{1, 2, 0}, {3, 2, 0}, 1},
      upperThin{{1, 2, 0}, {3, 2, 0}, 0.9f};
  EXPECT_TRUE(IntersectionCapsule(&lower, &upper));
  EXPECT_FALSE(IntersectionCapsule(&lower, &upperThin));
}

TEST(Intersection, RayAndPlaneAgainstCapsule) {
  const Ray xAxis{{0, 0, 0}, {1, 0, 0}};
  // With both ends equal the capsule is a ball, which covers an axis of zero length.
  const Capsule ball{{5, 1, 0}, {5, 1, 0}, 1}, smallBall{{5, 1.1f, 0}, {5, 1.1f, 0}, 1};
  EXPECT_TRUE(IntersectionRayCapsule(&xAxis, &ball));
  EXPECT_FALSE(IntersectionRayCapsule(&xAxis, &smallBall));
  const Capsule post{{3, -1, 2}, {3, 1, 2}, 2}, thinPost{{3, -1, 2}, {3, 1, 2}, 1.9f},
      behind{{-3, -1, 2}, {-3, 1, 2}, 2};
  EXPECT_TRUE(IntersectionRayCapsule(&xAxis, &post));
  EXPECT_FALSE(IntersectionRayCapsule(&xAxis, &thinPost));
  EXPECT_TRUE(IntersectionRayCapsule(&xAxis, &behind));  // the ray is a whole line

  const Plane ground{0, 1, 0, 0};
  // The crossing capsule has ends farther from the plane than its radius, but on opposite sides.
  // The other two depend on the nearer end: 0.5 away touches, 0.6 away does not.
  const Capsule crossing{{0, -1, 0}, {0, 3, 0}, 0.1f}, hovering{{0, 2, 0}, {0, 0.5f, 0}, 0.5f},
      above{{0, 2, 0}, {0, 0.6f, 0}, 0.5f};
  EXPECT_TRUE(IntersectionPlaneCapsule(&ground, &crossing));
  EXPECT_TRUE(IntersectionPlaneCapsule(&ground, &hovering));
  EXPECT_FALSE(IntersectionPlaneCapsule(&ground, &above));
}

TEST(Intersection, SegmentMeetsOnlyTheFrontFace) {
  const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};  // front face looks along +z
  Vector3 hit{9, 9, 9};
  EXPECT_EQ(InsLineTriangle({0.25f, 0.25f, 1}, {0.25f, 0.25f, -1}, a, b, c, &hit), 2);
  expectNear(hit, {0.25f, 0.25f, 0});
  // Set back to the marker so that the check at the end proves the three misses wrote nothing.
  hit = {9, 9, 9};
  EXPECT_EQ(InsLineTriangle({0.25f, 0.25f, -1}, {0.25f, 0.25f, 1}, a, b, c, &hit), 0);
  // This segment points at the face but stops at z = 0.5, before reaching it.
  EXPECT_EQ(InsLineTriangle({0.25f, 0.25f, 1}, {0.25f, 0.25f, 0.5f}, a, b, c, &hit), 0);
  EXPECT_EQ(InsLineTriangle({2, 2, 1}, {2, 2, -1}, a, b, c, &hit), 0);
  expectNear(hit, {9, 9, 9}, 0.0f);
}

TEST(Intersection, SphereAgainstTriangle) {
  const Vector3 a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
  struct Case {
    Sphere sphere;
    int result;
    // Filled in on a miss too. Beside the edge the centre is sqrt(0.5), about 0.71, from (0.5, 0,
    // 0): radius 1 reaches it and reports the edge point, while radius 0.6 does not and leaves the
    // centre's projection onto the plane.
    Vector3 hit;
  } cases[] = {
      {{{0.25f, 0.25f, 0.5f}, 1}, 2, {0.25f, 0.25f, 0}},     // above the face
      {{{0.25f, 0.25f, 0.5f}, 0.4f}, 0, {0.25f, 0.25f, 0}},  // too far from the plane
      {{{0.5f, -0.5f, 0.5f}, 1}, 2, {0.5f, 0, 0}},           // reaches the edge a-b
      {{{0.5f, -0.5f, 0.5f}, 0.6f}, 0, {0.5f, -0.5f, 0}},    // near the plane, beside the edge
  };
  for (const Case& k : cases) {
    Vector3 hit;
    EXPECT_EQ(InsSphereTriangle(k.sphere, a, b, c, &hit), k.result);
    expectNear(hit, k.hit);
  }
}

}  // namespace
