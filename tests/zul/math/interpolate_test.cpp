/*
 * Checks linear, Hermite and Catmull interpolation at points whose values are easy to work out by
 * hand.
 */
#include "zul/math/Interpolate.h"

#include <gtest/gtest.h>

#include "MathExpect.h"

namespace {

using namespace zul::math;
using mathtest::expectNear;

TEST(Interpolate, LinearExtrapolatesAndHermiteScalesTangentsByDuration) {
  EXPECT_FLOAT_EQ(Linear(0, 10, 2, 20, 1), 15.0f);
  EXPECT_FLOAT_EQ(Linear(0, 10, 2, 20, 4), 30.0f);
  EXPECT_FLOAT_EQ(Hermite(0, 0, 1, 0, 1, 2), 0.5f);
  EXPECT_FLOAT_EQ(Hermite(3, 0, 1, 0, 0, 2), 3.0f);
  EXPECT_FLOAT_EQ(Hermite(3, 0, 1, 0, 2, 2), 1.0f);
  EXPECT_FLOAT_EQ(Hermite(0, 1, 0, 0, 0.5f, 1), 0.125f);
  // Halfway through, the start tangent has weight 0.125, and the duration of 2 doubles it to 0.25;
  // with duration 1 above it stays 0.125.
  EXPECT_FLOAT_EQ(Hermite(0, 1, 0, 0, 1, 2), 0.25f);
  EXPECT_FLOAT_EQ(Hermite(0, 0, 0, 1, 1, 2), -0.25f);
}

TEST(Interpolate, CatmullRunsFromTheSecondToTheThirdPoint) {
  const Vector3 p[4] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 2}, {3, 0, 0}};
  // At both ends the curve must meet the points exactly, hence the zero tolerance.
  expectNear(Catmull(p[0], p[1], p[2], p[3], 0), p[1], 0.0f);
  expectNear(Catmull(p[0], p[1], p[2], p[3], 1), p[2], 0.0f);
  // Weights at t = 0.5: p0 -1/16, p1 9/16, p2 9/16, p3 -1/16.
  expectNear(Catmull(p, 0.5f), {0.375f, 0.5625f, 1.125f});
}

}  // namespace
