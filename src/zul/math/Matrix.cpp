/// @file Matrix builders and products.
#include "zul/math/Matrix.h"

#include <cmath>

#include "engine/base/Mat4.h"

namespace zul {
namespace math {

namespace {

// Builds and combines matrices for row vectors, so a product applies its left factor first. The
// functions that append a scale, translation or rotation make a small matrix and pass it as the
// right factor here, which makes it act after whatever the given matrix already does. Results are
// collected in a local matrix before being assigned wherever an element depends on several inputs,
// so callers may pass the same matrix as input and output.
Matrix product(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[4 * i + k] * b.m[4 * k + j];
      r.m[4 * i + j] = sum;
    }
  }
  return r;
}

/// A turn by angle in the plane of axes a and b (0 x, 1 y, 2 z), from a towards b.
Matrix planeRotation(int a, int b, float angle) {
  Matrix r = Matrix::IDENTITY();
  float c = std::cos(angle), s = std::sin(angle);
  r.m[4 * a + a] = c;
  r.m[4 * a + b] = s;
  r.m[4 * b + a] = -s;
  r.m[4 * b + b] = c;
  return r;
}

Matrix rotationX(float angle) { return planeRotation(1, 2, angle); }
// The axes go in as z, then x, because a positive turn about Y carries +z toward +x; swapping them
// would reverse the sense.
Matrix rotationY(float angle) { return planeRotation(2, 0, angle); }
Matrix rotationZ(float angle) { return planeRotation(0, 1, angle); }

}  // namespace

const Matrix& Matrix::ZERO() {
  static const Matrix zero;
  return zero;
}

const Matrix& Matrix::IDENTITY() {
  static const Matrix identity = [] {
    Matrix r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }();
  return identity;
}

void Matrix::makeFromRotateXYZ(const Vector3& r) {
  Matrix& self = *this;
  // Each step multiplies on the right, so X acts first. With r.x and r.y a quarter turn and r.z =
  // 0, +y goes to +z and then to +x; another order would give another rotation.
  IdentityMatrix(self);
  MulMatrix(self, self, rotationX(r.x));
  MulMatrix(self, self, rotationY(r.y));
  MulMatrix(self, self, rotationZ(r.z));
}

void ZeroMatrix(Matrix& out) { out = Matrix::ZERO(); }

void IdentityMatrix(Matrix& out) { out = Matrix::IDENTITY(); }

void TransposeMatrix(Matrix& out, const Matrix& a) {
  // Writing straight into out would overwrite elements still to be read when out is a.
  Matrix r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) r.m[4 * i + j] = a.m[4 * j + i];
  }
  out = r;
}

void InversMatrix(Matrix& out, const Matrix& a) {
  Matrix r;
  const float det = engine::adjugate4(a.m, r.m);
  // adjugate4 fills r and returns the determinant, so one division per element completes the
  // inverse.
  for (float& v : r.m) v /= det;
  out = r;
}

void AddMatrix(Matrix& out, const Matrix& a, const Matrix& b) {
  for (int i = 0; i < 16; ++i) out.m[i] = a.m[i] + b.m[i];
}

void SubMatrix(Matrix& out, const Matrix& a, const Matrix& b) {
  for (int i = 0; i < 16; ++i) out.m[i] = b.m[i] - a.m[i];
}

void MulMatrix(Matrix& out, const Matrix& a, float s) {
  for (int i = 0; i < 16; ++i) out.m[i] = a.m[i] * s;
}

void MulMatrix(Matrix& out, const Matrix& a, const Matrix& b) { out = product(a, b); }

void MulMatrix(Vector3& out, const Vector3& p, const Matrix& m) {
  // The point counts as having w = 1, which brings in m[12..14] whole; the fourth column is not
  // read.
  Vector3 r{p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
            p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
            p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]};
  out = r;
}

void ScaleMatrix(Matrix& out, const Vector3& s, const Matrix& m) {
  Matrix scale = Matrix::IDENTITY();
  scale.m[0] = s.x;
  scale.m[5] = s.y;
  scale.m[10] = s.z;
  // With the scale on the right, the translation held in m is scaled too: an x offset of 3 with
  // s.x = 2 becomes 6.
  out = product(m, scale);
}

void TransMatrix(Matrix& out, const Vector3& t, const Matrix& m) {
  Matrix trans = Matrix::IDENTITY();
  trans.m[12] = t.x;
  trans.m[13] = t.y;
  trans.m[14] = t.z;
  // The offset is added after m has acted, so m's own rotation or scale does not affect t.
  out = product(m, trans);
}

void RotMatrixX(Matrix& out, const Matrix& m, float angle) { out = product(m, rotationX(angle)); }
void RotMatrixY(Matrix& out, const Matrix& m, float angle) { out = product(m, rotationY(angle)); }
void RotMatrixZ(Matrix& out, const Matrix& m, float angle) { out = product(m, rotationZ(angle)); }

void RotMatrixAxis(Matrix& out, const Vector3& axis, float angle) {
  // Rodrigues' formula, valid for a unit axis only. About z by a quarter turn, m[1] is -1, so the
  // row vector +x goes to -y. Elements not assigned below keep the zero of a new Matrix.
  float c = std::cos(angle), s = std::sin(angle), k = 1.0f - c;
  float x = axis.x, y = axis.y, z = axis.z;
  Matrix r;
  r.m[0] = c + k * x * x;
  r.m[1] = k * x * y - s * z;
  r.m[2] = k * x * z + s * y;
  r.m[4] = k * x * y + s * z;
  r.m[5] = c + k * y * y;
  r.m[6] = k * y * z - s * x;
  r.m[8] = k * x * z - s * y;
  r.m[9] = k * y * z + s * x;
  r.m[10] = c + k * z * z;
  r.m[15] = 1.0f;
  out = r;
}

void RotMatrixLookAt(Matrix& out, const Vector3& eye, const Vector3& target, const Vector3& up) {
  Vector3 z = (eye - target).normalized();
  // up must not be parallel to the line of sight, nor eye equal to target, or a zero vector is
  // normalised. y needs no normalising, being the product of two perpendicular unit vectors.
  Vector3 x = up.cross(z).normalized();
  Vector3 y = z.cross(x);
  Matrix r;
  r.m[0] = x.x;
  r.m[4] = x.y;
  r.m[8] = x.z;
  r.m[1] = y.x;
  r.m[5] = y.y;
  r.m[9] = y.z;
  r.m[2] = z.x;
  r.m[6] = z.y;
  r.m[10] = z.z;
  // Moves the eye to the origin in the new axes: for an eye at (0,0,5) looking at the origin with
  // +y up, m[14] is -5 and the target lands at z = -5.
  r.m[12] = -eye.dot(x);
  r.m[13] = -eye.dot(y);
  r.m[14] = -eye.dot(z);
  r.m[15] = 1.0f;
  out = r;
}

}  // namespace math
}  // namespace zul
