/*
 * Checks quaternion arithmetic and interpolation on values stored as x, y, z, w, with w the real
 * part. Each function writes into its first argument. The interpolation tests use turns about z,
 * where the right answer is simply the turn by the blended angle.
 */
#include "zul/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using zul::math::Quaternion;

// Compares component by component, so a quaternion and its negation count as different although
// they describe the same rotation.
void expectNear(const Quaternion& a, const Quaternion& b, float tol = 1e-6f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
  EXPECT_NEAR(a.w, b.w, tol);
}

// A rotation quaternion holds half the angle: aboutZ(1.2f) has z = sin(0.6) and w = cos(0.6).
Quaternion aboutZ(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

TEST(Quaternion, ComponentWiseAndHamiltonProduct) {
  Quaternion out;
  zul::math::QuatAdd(out, {1, 2, 3, 4}, {10, 20, 30, 40});
  expectNear(out, {11, 22, 33, 44}, 0.0f);
  zul::math::QuatSub(out, {1, 2, 3, 4}, {10, 20, 30, 40});
  expectNear(out, {-9, -18, -27, -36}, 0.0f);
  const Quaternion i{1, 0, 0, 0}, j{0, 1, 0, 0}, k{0, 0, 1, 0};
  zul::math::QuatMul(out, i, j);
  expectNear(out, k, 0.0f);
  zul::math::QuatMul(out, j, i);
  expectNear(out, {0, 0, -1, 0}, 0.0f);
  // Worked for w: 4 * 8 - (1 * 5 + 2 * 6 + 3 * 7) = 32 - 38 = -6. For x: 4 * 5 + 1 * 8 + 2 * 7 - 3
  // * 6 = 24.
  zul::math::QuatMul(out, {1, 2, 3, 4}, {5, 6, 7, 8});
  expectNear(out, {24, 48, 48, -6}, 0.0f);
  Quaternion q{1, 2, 3, 4};
  zul::math::QuatMul(q, q, q);  // result may alias the inputs
  expectNear(q, {8, 16, 24, 2}, 0.0f);
  zul::math::QuatNormalize(out, {0, 3, 0, 4});
  expectNear(out, {0, 0.6f, 0, 0.8f});
}

TEST(Quaternion, SlerpTakesTheShorterArcUnnormalised) {
  Quaternion out;
  zul::math::QuatSlerp(out, aboutZ(0), aboutZ(1.2f), 0.5f);
  expectNear(out, aboutZ(0.6f));
  // The negated quaternion is the same rotation; interpolation heads for it, not the long way.
  const Quaternion far = aboutZ(1.2f);
  const Quaternion negated{-far.x, -far.y, -far.z, -far.w};
  // The dot product is -cos(0.6), and a negative value is the sign to flip the second input before
  // blending.
  zul::math::QuatSlerp(out, aboutZ(0), negated, 0.5f);
  expectNear(out, aboutZ(0.6f));
  // At t = 0 the first input has to come back, with its own sign and not the flipped one.
  zul::math::QuatSlerp(out, aboutZ(0.4f), negated, 0.0f);
  expectNear(out, aboutZ(0.4f));
  // Dot product exactly -1: the negated second one is the first, whatever t.
  zul::math::QuatSlerp(out, {0, 0, 0, 1}, {0, 0, 0, -1}, 0.7f);
  expectNear(out, {0, 0, 0, 1});
  // Close rotations blend straight, which shortens the result slightly.
  zul::math::QuatSlerp(out, {0, 0, 0, 1}, {1, 0, 0, 0.9999f}, 0.5f);
  expectNear(out, {0.5f, 0, 0, 0.99995f});
  Quaternion lerp;
  zul::math::QuatLerp(lerp, aboutZ(0.2f), aboutZ(2.0f), 0.25f);
  zul::math::QuatSlerp(out, aboutZ(0.2f), aboutZ(2.0f), 0.25f);
  // QuatLerp must match QuatSlerp to the last bit even for turns this far apart, so it follows the
  // arc and is no straight blend.
  expectNear(lerp, out, 0.0f);
}

TEST(Quaternion, ToMatrixLeavesTheMatrixAlone) {
  zul::math::Matrix m = zul::math::Matrix::IDENTITY();
  // Makes the matrix differ from the identity, so a reset to identity would also be noticed.
  m.m[12] = 5;
  zul::math::MakeQuatToMatrix(aboutZ(1.5f), m);
  for (int i = 0; i < 16; ++i)
    EXPECT_EQ(m.m[i], i == 12 ? 5.0f : zul::math::Matrix::IDENTITY().m[i]) << i;
}

}  // namespace
