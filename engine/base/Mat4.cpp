/// @file 4x4 float matrix for node transforms and projections.
#include "engine/base/Mat4.h"

#include <cmath>

namespace engine {
namespace {

/// A turn by angle in the plane of axes a and b (0 x, 1 y, 2 z), from a towards b.
Mat4 planeRotation(int a, int b, float angle) {
  Mat4 r;
  float c = std::cos(angle), s = std::sin(angle);
  // Elements are stored by column, m[4 * column + row]. For a = 0, b = 1 and a quarter turn, m[1]
  // is 1 and m[4] is -1, so x turns to y and y to -x.
  r.m[4 * a + a] = c;
  r.m[4 * a + b] = s;
  r.m[4 * b + a] = -s;
  r.m[4 * b + b] = c;
  return r;
}

}  // namespace

const Mat4 Mat4::IDENTITY{};

// The product applies o first and this matrix second. Building it in a separate matrix keeps both
// operands intact while they are being read.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[c * 4 + k];
      r.m[c * 4 + row] = sum;
    }
  }
  return r;
}

bool Mat4::operator==(const Mat4& o) const {
  for (int i = 0; i < 16; ++i)
    if (m[i] != o.m[i]) return false;
  return true;
}

// Takes w as 1 and ignores the bottom row, so there is no perspective divide; use transform for
// projections.
Vec3 Mat4::transformPoint(const Vec3& p) const {
  return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
          m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
          m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation, as suits directions: under a move by (5, 0, 0) the zero vector stays
// zero, while transformPoint gives (5, 0, 0).
Vec3 Mat4::transformVector(const Vec3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vec4 Mat4::transform(const Vec4& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
          m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
          m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Writes the transposed cofactors to inv and returns the determinant, so dividing inv by the
// result gives the inverse. The two arrays must not overlap, because a is still read after the
// first entries of inv are written.
float adjugate4(const float* a, float* inv) {
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands the determinant along the first column, reusing four cofactors computed above.
  return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}

bool Mat4::inverse(Mat4& out) const {
  float inv[16];
  const float det = adjugate4(m, inv);
  // Only an exact zero or a non-finite determinant is refused, and out is then left untouched. A
  // nearly singular matrix still passes and may give very large entries.
  if (det == 0.0f || !std::isfinite(det)) return false;
  float invDet = 1.0f / det;
  // The cofactors sit in a local array, so out may be the matrix being inverted.
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] * invDet;
  return true;
}

Mat4 Mat4::getInversed() const {
  Mat4 r;
  // Falls back to the identity, which a caller cannot tell from a real result; call inverse when
  // failure matters.
  if (!inverse(r)) return Mat4();
  return r;
}

Mat4 Mat4::translation(const Vec3& t) {
  Mat4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Mat4 Mat4::scale(const Vec3& s) {
  Mat4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

Mat4 Mat4::rotationX(float a) { return planeRotation(1, 2, a); }
// The axes go from z to x, not x to z, which keeps the cyclic order of the other two; swapping
// them would reverse the turn. All three take radians.
Mat4 Mat4::rotationY(float a) { return planeRotation(2, 0, a); }
Mat4 Mat4::rotationZ(float a) { return planeRotation(0, 1, a); }

Mat4 Mat4::rotationEulerXYZ(const Vec3& d) {
  Mat4 r;
  if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) return r;
  // Multiplying in the order z, y, x means a point is turned about x first and z last, the same
  // order lookRotation splits its angles for. Zero angles skip their trigonometry and product.
  if (d.z != 0.0f) r = rotationZ(degreesToRadians(d.z));
  if (d.y != 0.0f) r = r * rotationY(degreesToRadians(d.y));
  if (d.x != 0.0f) r = r * rotationX(degreesToRadians(d.x));
  return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  Mat4 r;
  // A box with no extent on some axis would divide by zero, so it yields the identity.
  if (right == left || top == bottom || zFar == zNear) return r;
  // Scales and shifts each range to -1..1. With left 0 and right 1280, m[0] is 2/1280 and m[12] is
  // -1, so x = 640 lands on 0. The negative z scale sends z = -zNear to -1 and z = -zFar to 1.
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = -2.0f / (zFar - zNear);
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  Mat4 r;
  // This is the cotangent of half the angle: 90 degrees gives about 1. An angle of zero gives
  // infinity, which the next check turns into the identity.
  float f = 1.0f / std::tan(degreesToRadians(fovYDegrees) * 0.5f);
  if (aspect == 0.0f || zFar == zNear || !std::isfinite(f)) return r;
  r.m[0] = f / aspect;
  r.m[5] = f;
  r.m[10] = (zFar + zNear) / (zNear - zFar);
  // Makes the resulting w equal to -z, so the later divide by w shrinks distant things. For that,
  // m[15] must lose the 1 it has from the identity.
  r.m[11] = -1.0f;
  r.m[14] = 2.0f * zFar * zNear / (zNear - zFar);
  r.m[15] = 0.0f;
  return r;
}

}  // namespace engine
