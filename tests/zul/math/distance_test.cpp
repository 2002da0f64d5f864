/*
 * Pins the results of the distance functions between points, rays, segments, planes, spheres and
 * boxes, using cases small enough to work out by hand. The results are squared distances, except
 * that distSqPointToLine returns the plain distance despite its name. Rays count as whole lines,
 * so their parameters may be negative, while segments stop at their ends. Optional outputs report
 * the closest point or the parameters along the shapes.
 */
#include "zul/math/Distance.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MathExpect.h"

namespace {

using namespace zul::math;
using mathtest::expectNear;

TEST(Distance, PointToSegmentReturnsTheDistanceNotItsSquare) {
  struct Case {
    Vector3 p;
    // The parameter t is not clamped but the closest point is: (3, 1, 0) projects to 3 / 2 = 1.5,
    // yet the closest point is the end (2, 0, 0), sqrt(2) away.
    float distance, t;
    Vector3 closest;
  } cases[] = {
      {{0, 1, 0}, 1.0f, 0.0f, {0, 0, 0}},
      {{3, 1, 0}, std::sqrt(2.0f), 1.5f, {2, 0, 0}},
      {{-2, 0, 0}, 2.0f, -1.0f, {0, 0, 0}},
      {{1, 3, 4}, 5.0f, 0.5f, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    // The nines are markers that no case expects, so an output left unwritten would fail.
    Vector3 closest{9, 9, 9};
    float t = 9;
    EXPECT_FLOAT_EQ(distSqPointToLine(c.p, {0, 0, 0}, {2, 0, 0}, &closest, &t), c.distance);
    EXPECT_FLOAT_EQ(t, c.t);
    expectNear(closest, c.closest, 0.0f);
    EXPECT_FLOAT_EQ(distSqPointToLine(c.p, Line{{0, 0, 0}, {2, 0, 0}}, nullptr, nullptr),
                    c.distance);
  }
}

TEST(Distance, PointToRayPlaneAndBox) {
  float t = 0;
  EXPECT_FLOAT_EQ(distSqPointToRay({-3, 2, 0}, Ray{{0, 0, 0}, {1, 0, 0}}, &t), 4.0f);
  EXPECT_FLOAT_EQ(t, -3.0f);  // not clamped to the ray's start

  // The last number is the offset in y - 1 = 0, so the plane lies at height 1. The point at y = -2
  // is 3 below it, giving 9.
  const Plane floorAt1{0, 1, 0, -1};
  Vector3 foot;
  EXPECT_FLOAT_EQ(distSqPointToPlane({2, -2, 5}, floorAt1, &foot), 9.0f);
  expectNear(foot, {2, 1, 5}, 0.0f);

  const Aabb box{{0, 0, 0}, {1, 2, 3}};
  Vector3 closest;
  // A point inside the box is its own closest point, at distance 0.
  EXPECT_EQ(distSqPointToAabb({0.5f, 1, 1}, box, &closest), 0.0f);
  expectNear(closest, {0.5f, 1, 1}, 0.0f);
  // Each axis is clamped on its own: x is 1 outside and y is 2 outside, so 1 + 4 = 5.
  EXPECT_FLOAT_EQ(distSqPointToAabb({-1, 4, 1}, box, &closest), 5.0f);
  expectNear(closest, {0, 2, 1}, 0.0f);
}

TEST(Distance, SphereToPlaneIsTheGapOutsideOnly) {
  const Plane ground{0, 1, 0, 0};
  // The centre is 5 away and the radius 2, so the gap is 3 and its square 9, on either side of the
  // plane. Cutting or just touching gives 0.
  EXPECT_FLOAT_EQ(distSqSphereToPlane({{0, 5, 0}, 2}, ground), 9.0f);
  EXPECT_FLOAT_EQ(distSqSphereToPlane({{0, -5, 0}, 2}, ground), 9.0f);
  EXPECT_EQ(distSqSphereToPlane({{0, 1, 0}, 2}, ground), 0.0f);
  EXPECT_EQ(distSqSphereToPlane({{0, -2, 0}, 2}, ground), 0.0f);
}

TEST(Distance, RayToRay) {
  float t1 = 0, t2 = 0;
  // Skew lines: the x axis and a line parallel to y through (2, 5, 3).
  EXPECT_FLOAT_EQ(distSqRayToRay({{0, 0, 0}, {1, 0, 0}}, {{2, 5, 3}, {0, 1, 0}}, &t1, &t2), 9.0f);
  EXPECT_FLOAT_EQ(t1, 2.0f);
  // Going back 5 from (2, 5, 3) reaches (2, 0, 3), which is 3 away from (2, 0, 0) on the first
  // line.
  EXPECT_FLOAT_EQ(t2, -5.0f);
  // Parallel: first parameter 0, and the distance is the lines' gap, not the origins'.
  EXPECT_FLOAT_EQ(distSqRayToRay({{0, 0, 0}, {1, 0, 0}}, {{3, 4, 0}, {1, 0, 0}}, &t1, &t2), 16.0f);
  EXPECT_EQ(t1, 0.0f);
  // With the first point held at the origin, the second line must step back from x = 3 to x = 0.
  EXPECT_FLOAT_EQ(t2, -3.0f);
}

TEST(Distance, SegmentToSegment) {
  struct Case {
    Line a, b;
    // Both parameters run from 0 to 1. In the fourth case s is clamped to 0, and the closest point
    // of b is then its start (-1, 1, 0), giving 1 + 1 = 2. For the parallel pair t stays 0 and s
    // is 0.5 / 2 = 0.25.
    float distSq, s, t;
  } cases[] = {
      {{{0, 0, 0}, {2, 0, 0}}, {{1, -1, 1}, {1, 1, 1}}, 1.0f, 0.5f, 0.5f},   // crossing above
      {{{0, 0, 0}, {2, 0, 0}}, {{4, -1, 0}, {4, 1, 0}}, 4.0f, 1.0f, 0.5f},   // beyond a's end
      {{{0, 0, 0}, {2, 0, 0}}, {{1, 2, 0}, {1, 3, 0}}, 4.0f, 0.5f, 0.0f},    // before b's start
      {{{0, 0, 0}, {2, 0, 0}}, {{-1, 1, 0}, {-1, 3, 0}}, 2.0f, 0.0f, 0.0f},  // both clamp to starts
      {{{0, 0, 0}, {2, 0, 0}}, {{0.5f, 1, 0}, {1.5f, 1, 0}}, 1.0f, 0.25f, 0.0f},  // parallel
  };
  for (const Case& c : cases) {
    float s = 9, t = 9;
    EXPECT_FLOAT_EQ(distSqLineToLine(c.a, c.b, &s, &t), c.distSq);
    EXPECT_FLOAT_EQ(s, c.s);
    EXPECT_FLOAT_EQ(t, c.t);
  }
  EXPECT_FLOAT_EQ(distSqLineToLine(cases[0].a, cases[0].b, nullptr, nullptr), 1.0f);
}

TEST(Distance, RayToSegment) {
  struct Case {
    Ray ray;
    Line line;
    // Only s, on the segment, is clamped. In the second case it stops at the start (3, 1, 2), so
    // the result is 1 + 4 = 5. In the parallel case the segment end nearer the origin is taken,
    // which puts t at -1.
    float distSq, t, s;
  } cases[] = {
      {{{0, 0, 0}, {1, 0, 0}}, {{3, -1, 2}, {3, 1, 2}}, 4.0f, 3.0f, 0.5f},   // within the segment
      {{{0, 0, 0}, {1, 0, 0}}, {{3, 1, 2}, {3, 4, 2}}, 5.0f, 3.0f, 0.0f},    // clamps to its start
      {{{0, 0, 0}, {1, 0, 0}}, {{3, -4, 0}, {3, -1, 0}}, 1.0f, 3.0f, 1.0f},  // clamps to its end
      {{{0, 0, 0}, {1, 0, 0}},
       {{-5, 2, 0}, {-1, 2, 0}},
       4.0f,
       -1.0f,
       1.0f},  // parallel, origin beyond
  };
  for (const Case& c : cases) {
    float t = 9, s = 9;
    EXPECT_FLOAT_EQ(distSqRayToLine(c.ray, c.line, &t, &s), c.distSq);
    EXPECT_FLOAT_EQ(t, c.t);
    EXPECT_FLOAT_EQ(s, c.s);
  }
}

}  // namespace
