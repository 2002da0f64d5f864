/// @file Plain 2D, 3D and 4D float vectors and their named constants.
#pragma once

#include <cmath>

namespace zul {
namespace math {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static const Vector2& ZERO();
  static const Vector2& ONE();
  static const Vector2& UNIT_X();
  static const Vector2& UNIT_Y();
};

/// Exactly three floats, so an array of them is a plain float array (path files rely on it).
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  float dot(const Vector3& o) const { return x * o.x + y * o.y + z * o.z; }
  Vector3 cross(const Vector3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  float lengthSq() const { return dot(*this); }
  float length() const { return std::sqrt(lengthSq()); }
  /// Unit vector in the same direction; a zero vector has no direction and yields non-finite
  /// components, so callers that may pass one test for it first.
  Vector3 normalized() const {
    float len = length();
    return {x / len, y / len, z / len};
  }

  Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }

  static const Vector3& ZERO();
  static const Vector3& ONE();
  static const Vector3& UNIT_X();
  static const Vector3& UNIT_Y();
  static const Vector3& UNIT_Z();
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vector3 operator*(float s, const Vector3& a) { return a * s; }
inline bool operator==(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
inline bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static const Vector4& ZERO();
  static const Vector4& ONE();
  static const Vector4& UNIT_X();
  static const Vector4& UNIT_Y();
  static const Vector4& UNIT_Z();
  static const Vector4& UNIT_W();
};

}  // namespace math
}  // namespace zul
