/// @file 4x4 float matrix for node transforms and projections.
///
/// Column-major, as the GL backend uploads it: element (row r, column c) is m[c * 4 + r], the
/// translation sits in m[12..14], and vectors are columns, so (A * B) applies B first.
#pragma once

#include "engine/base/Vec.h"

namespace engine {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static const Mat4 IDENTITY;

  Mat4 operator*(const Mat4& o) const;
  bool operator==(const Mat4& o) const;
  bool operator!=(const Mat4& o) const { return !(*this == o); }

  /// The point with w = 1, no perspective divide.
  Vec3 transformPoint(const Vec3& p) const;
  /// The direction with w = 0: translation is ignored.
  Vec3 transformVector(const Vec3& v) const;
  Vec4 transform(const Vec4& v) const;
  Vec3 getTranslation() const { return {m[12], m[13], m[14]}; }

  /// False (and out untouched) when the matrix is singular.
  bool inverse(Mat4& out) const;
  /// The inverse, or the identity when the matrix is singular.
  Mat4 getInversed() const;

  static Mat4 translation(const Vec3& t);
  static Mat4 scale(const Vec3& s);
  static Mat4 rotationX(float radians);
  static Mat4 rotationY(float radians);
  static Mat4 rotationZ(float radians);
  /// Euler angles in degrees, applied about x first, then y, then z (right-handed).
  static Mat4 rotationEulerXYZ(const Vec3& degrees);
  /// Maps [left, right] x [bottom, top] x [-near, -far] onto the unit cube.
  static Mat4 orthographic(float left, float right, float bottom, float top, float zNear,
                           float zFar);
  /// Vertical field of view in degrees.
  static Mat4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
};

constexpr float degreesToRadians(float d) { return d * 0.017453292519943295f; }
constexpr float radiansToDegrees(float r) { return r * 57.29577951308232f; }

/// The adjugate of the column-major 4 x 4 matrix a into inv (16 floats); returns the
/// determinant of a.
float adjugate4(const float* a, float* inv);

}  // namespace engine
