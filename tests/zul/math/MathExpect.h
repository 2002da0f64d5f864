/// @file Comparison helpers for the math tests.
#pragma once

#include <gtest/gtest.h>

#include "zul/math/Matrix.h"

namespace mathtest {

// The tolerance is absolute and applies to each component; 0 demands exact equality.
inline void expectNear(const zul::math::Vector3& actual, const zul::math::Vector3& expected,
                       float tol = 1e-6f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

// Compares in storage order, and a failure names the element that differs.
inline void expectNear(const zul::math::Matrix& actual, const zul::math::Matrix& expected,
                       float tol = 1e-6f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tol) << "element " << i;
}

inline zul::math::Vector3 apply(const zul::math::Matrix& m, const zul::math::Vector3& p) {
  zul::math::Vector3 out;
  zul::math::MulMatrix(out, p, m);
  return out;
}

// Fills the elements in storage order without checking the count, so callers must pass no more
// than sixteen values.
inline zul::math::Matrix matrixOf(std::initializer_list<float> values) {
  zul::math::Matrix m;
  int i = 0;
  for (float v : values) m.m[i++] = v;
  return m;
}

}  // namespace mathtest
