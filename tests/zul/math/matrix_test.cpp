/*
 * Checks the 4x4 matrix functions against results worked out by hand. Most tests build a matrix,
 * send a point through it with the shared apply helper and compare where it lands; others read
 * single elements of the flat 16-float array. Points are row vectors, so the left matrix of a
 * product acts first, and the builders extend the matrix they are given in the same way. Several
 * tests also pass one object as both source and result, which the functions have to support.
 */
#include "zul/math/Matrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MathExpect.h"
#include "support/InverseCases.h"

namespace {

using mathtest::apply;
using mathtest::expectNear;
using mathtest::matrixOf;
using zul::math::Matrix;
using zul::math::Vector3;

// Rounded to float, so its cosine is a tiny non-zero number. Points turned by it are therefore
// compared with a tolerance.
constexpr float kHalfPi = 1.5707964f;

// Starting from the identity leaves a pure move, with the offsets in m[12] to m[14].
Matrix translation(const Vector3& t) {
  Matrix m;
  zul::math::TransMatrix(m, t, Matrix::IDENTITY());
  return m;
}

TEST(Matrix, ConstantsAndDefault) {
  Matrix def;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(def.m[i], 0.0f);
    EXPECT_EQ(Matrix::ZERO().m[i], 0.0f);
    // Steps of five walk the diagonal: 0, 5, 10 and 15.
    EXPECT_EQ(Matrix::IDENTITY().m[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
  }
  // Comparing addresses shows that both calls hand out one shared object, not equal copies.
  EXPECT_EQ(&Matrix::IDENTITY(), &Matrix::IDENTITY());
}

TEST(Matrix, PointIsRowVectorWithTranslationInTwelveToFourteen) {
  // The 100s sit in the four places that must not count; one leaking into a sum would swamp the
  // expected 22, 35 or 48 - 3 * 0 totals.
  Matrix m = matrixOf({1, 2, 3, 100, 4, 5, 6, 100, 7, 8, 9, 100, 10, 20, 30, 100});
  // x' = x*m0 + y*m4 + z*m8 + m12 ...; the fourth column and m15 take no part.
  Vector3 p = apply(m, {1, 1, 1});
  EXPECT_EQ(p.x, 1 + 4 + 7 + 10.0f);
  EXPECT_EQ(p.y, 2 + 5 + 8 + 20.0f);
  EXPECT_EQ(p.z, 3 + 6 + 9 + 30.0f);
}

TEST(Matrix, ProductAppliesSecondArgumentFirst) {
  Matrix rot, product;
  zul::math::RotMatrixZ(rot, Matrix::IDENTITY(), kHalfPi);
  // The origin first moves to (1, 0, 0) and the quarter turn then carries it to (0, 1, 0). With
  // the factors swapped below, the turn leaves the origin where it is and only the move shows.
  zul::math::MulMatrix(product, translation({1, 0, 0}), rot);
  expectNear(apply(product, {0, 0, 0}), {0, 1, 0});
  zul::math::MulMatrix(product, rot, translation({1, 0, 0}));
  expectNear(apply(product, {0, 0, 0}), {1, 0, 0});
}

TEST(Matrix, ProductElementsAndAliasing) {
  Matrix a = matrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  // A diagonal of 2, 3, 4 plus a bottom row of ones, so each output element is one scaled term
  // plus the fourth element of a's row. For out[6] that is 7 * 4 + 8 * 1 = 36.
  Matrix b = matrixOf({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 1, 1, 1});
  Matrix out;
  zul::math::MulMatrix(out, a, b);
  // out[4i + j] = sum_k a[4i + k] * b[4k + j]
  EXPECT_EQ(out.m[0], 1 * 2 + 4 * 1.0f);
  EXPECT_EQ(out.m[1], 2 * 3 + 4 * 1.0f);
  EXPECT_EQ(out.m[6], 7 * 4 + 8 * 1.0f);
  EXPECT_EQ(out.m[15], 16.0f);
  // Writing results straight into an input would feed finished elements into later sums. Both
  // positions are tried, since the left and right operands are read in different patterns.
  Matrix inPlace = a;
  zul::math::MulMatrix(inPlace, inPlace, b);
  expectNear(inPlace, out, 0.0f);
  Matrix right = b;
  zul::math::MulMatrix(right, a, right);
  expectNear(right, out, 0.0f);
}

TEST(Matrix, ElementWiseOperations) {
  Matrix a = matrixOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  Matrix b = matrixOf({16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  Matrix out;
  zul::math::SubMatrix(out, a, b);  // the third argument minus the second
  EXPECT_EQ(out.m[0], 15.0f);
  EXPECT_EQ(out.m[15], -15.0f);
  zul::math::AddMatrix(out, a, b);
  EXPECT_EQ(out.m[3], 17.0f);
  zul::math::MulMatrix(out, a, 0.5f);
  EXPECT_EQ(out.m[9], 5.0f);
  zul::math::TransposeMatrix(out, a);
  EXPECT_EQ(out.m[1], 5.0f);
  EXPECT_EQ(out.m[4], 2.0f);
  EXPECT_EQ(out.m[14], 12.0f);
  // In place, each mirrored pair has to be swapped through a copy, or one of its two values is
  // lost.
  zul::math::TransposeMatrix(a, a);
  expectNear(a, out, 0.0f);
  zul::math::ZeroMatrix(out);
  expectNear(out, Matrix::ZERO(), 0.0f);
  zul::math::IdentityMatrix(out);
  expectNear(out, Matrix::IDENTITY(), 0.0f);
}

TEST(Matrix, ElementaryRotationsAreRightHanded) {
  struct Case {
    // The axis builders share this signature, so one loop can run them all. The expected turns are
    // cyclic: y to z, z to x, x to y.
    void (*rotate)(Matrix&, const Matrix&, float);
    Vector3 from, to;
  } cases[] = {
      {zul::math::RotMatrixX, {0, 1, 0}, {0, 0, 1}},
      {zul::math::RotMatrixY, {0, 0, 1}, {1, 0, 0}},
      {zul::math::RotMatrixZ, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    Matrix m;
    c.rotate(m, Matrix::IDENTITY(), kHalfPi);
    expectNear(apply(m, c.from), c.to);
  }
  Matrix x;
  zul::math::RotMatrixX(x, Matrix::IDENTITY(), 0.5f);
  // Pins the sign layout: with row vectors the positive sine sits above the diagonal at m[6] and
  // the negative one below it at m[9].
  EXPECT_EQ(x.m[5], std::cos(0.5f));
  EXPECT_EQ(x.m[6], std::sin(0.5f));
  EXPECT_EQ(x.m[9], -std::sin(0.5f));
}

TEST(Matrix, BuildersFollowTheGivenMatrix) {
  Matrix scale, then;
  zul::math::ScaleMatrix(scale, {2, 3, 4}, Matrix::IDENTITY());
  EXPECT_EQ(scale.m[0], 2.0f);
  EXPECT_EQ(scale.m[5], 3.0f);
  EXPECT_EQ(scale.m[10], 4.0f);
  // The given matrix acts first: (1, 1, 1) scales to (2, 3, 4) and then moves to (3, 3, 4). In the
  // opposite order below it moves to (2, 1, 1) and then scales to (4, 3, 4).
  zul::math::TransMatrix(then, {1, 0, 0}, scale);  // scale, then move
  expectNear(apply(then, {1, 1, 1}), {3, 3, 4}, 0.0f);
  zul::math::ScaleMatrix(then, {2, 3, 4}, translation({1, 0, 0}));  // move, then scale
  expectNear(apply(then, {1, 1, 1}), {4, 3, 4}, 0.0f);
  zul::math::RotMatrixZ(then, translation({1, 0, 0}), kHalfPi);  // move, then turn
  expectNear(apply(then, {0, 0, 0}), {0, 1, 0});
}

TEST(Matrix, RotateXYZTurnsAboutXThenYThenZ) {
  struct Case {
    Vector3 angles, from, to;
  } cases[] = {
      {{0, 0, kHalfPi}, {1, 0, 0}, {0, 1, 0}},
      {{kHalfPi, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, kHalfPi, 0}, {0, 0, 1}, {1, 0, 0}},
      // X first takes +y to +z, which Y then takes to +x (Y first would leave +y for X: +z).
      {{kHalfPi, kHalfPi, 0}, {0, 1, 0}, {1, 0, 0}},
      // X takes +y to +z, which Z leaves alone (Z first would give -x).
      {{kHalfPi, 0, kHalfPi}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // Filled with nines so that any element the call fails to overwrite spoils the result.
    Matrix m = matrixOf({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    m.makeFromRotateXYZ(c.angles);
    expectNear(apply(m, c.from), c.to);
    EXPECT_EQ(m.m[12], 0.0f);
    EXPECT_EQ(m.m[13], 0.0f);
    EXPECT_EQ(m.m[14], 0.0f);
    EXPECT_EQ(m.m[15], 1.0f);
  }
}

TEST(Matrix, AxisRotationHasTheOppositeSense) {
  for (float angle : {0.3f, -1.2f, 2.5f}) {
    Matrix axis, x;
    // The same angle turns the other way than in RotMatrixX, so the comparison matrix is built
    // with the angle negated.
    zul::math::RotMatrixAxis(axis, {1, 0, 0}, angle);
    zul::math::RotMatrixX(x, Matrix::IDENTITY(), -angle);
    expectNear(axis, x);
  }
  Matrix z;
  zul::math::RotMatrixAxis(z, {0, 0, 1}, kHalfPi);
  expectNear(apply(z, {1, 0, 0}), {0, -1, 0});
  Matrix any;
  const float k = 1.0f - std::cos(1.0f), s = std::sin(1.0f);
  // A unit axis, as 0.36 + 0.64 = 1. Its zero y removes one term from each off-diagonal element
  // checked below, leaving either the k product or a single sine term.
  const Vector3 a{0.6f, 0.0f, 0.8f};
  zul::math::RotMatrixAxis(any, a, 1.0f);
  EXPECT_FLOAT_EQ(any.m[2], k * a.x * a.z);
  EXPECT_FLOAT_EQ(any.m[4], s * a.z);
  EXPECT_FLOAT_EQ(any.m[6], -s * a.x);
  EXPECT_EQ(any.m[15], 1.0f);
  EXPECT_EQ(any.m[12], 0.0f);
}

TEST(Matrix, InverseOfEachSharedCaseIsExact) {
  for (const auto& c : stationtest::kInverseCases) {
    Matrix m, inv;
    std::copy(c.matrix, c.matrix + 16, m.m);
    zul::math::InversMatrix(inv, m);
    // The case name and element index are printed, because a bare number from this loop would not
    // show which matrix failed.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(inv.m[i], c.inverse[i], 1e-6f) << c.name << " " << i;
  }
}

TEST(Matrix, InverseUndoesTheTransform) {
  Matrix m;
  // Turn, uneven scale and move together, so neither a transpose nor a negated offset alone would
  // pass as the inverse. The builders also reuse m as source and result.
  m.makeFromRotateXYZ({0.3f, -0.7f, 1.1f});
  zul::math::ScaleMatrix(m, {2, 0.5f, 3}, m);
  zul::math::TransMatrix(m, {4, -5, 6}, m);
  Matrix inv, both;
  zul::math::InversMatrix(inv, m);
  zul::math::MulMatrix(both, m, inv);
  expectNear(both, Matrix::IDENTITY(), 1e-5f);
  zul::math::InversMatrix(inv, translation({1, 2, 3}));
  expectNear(apply(inv, {0, 0, 0}), {-1, -2, -3}, 0.0f);
  // Inverts in place, then multiplies in the other order from above: the inverse has to work from
  // both sides.
  Matrix self = m;
  zul::math::InversMatrix(self, self);
  zul::math::MulMatrix(both, self, m);
  expectNear(both, Matrix::IDENTITY(), 1e-5f);
}

TEST(Matrix, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
  Matrix view;
  // The eye already looks down -z with y up, so the view needs no turn, only a move by -5.
  zul::math::RotMatrixLookAt(view, {0, 0, 5}, {0, 0, 0}, {0, 1, 0});
  expectNear(view, translation({0, 0, -5}));
  const Vector3 eye{1, 2, 3}, target{4, -2, 3};
  zul::math::RotMatrixLookAt(view, eye, target, {0, 1, 0});
  expectNear(apply(view, eye), {0, 0, 0}, 1e-6f);
  expectNear(apply(view, target), {0, 0, -5}, 1e-5f);  // |target - eye| = 5
  EXPECT_EQ(view.m[3], 0.0f);
  EXPECT_EQ(view.m[15], 1.0f);
  // Camera right is (up × z): z = (-0.6, 0.8, 0), so x = (0, 0, 0.6) normalised = +z.
  EXPECT_NEAR(view.m[8], 1.0f, 1e-6f);
}

}  // namespace
