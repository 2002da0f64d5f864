/// @file Small float vectors: 2D points and sizes in design units, 3D positions and directions.
#pragma once

#include <cmath>

namespace engine {

// Provides small value types with componentwise arithmetic, from which the lengths, distances and
// products are built. The plain operators return new values, while += and -= change the vector in
// place. A Vec3 can be made from a Vec2 and a z, a Vec4 from a Vec3 and a w; xy and xyz go back by
// dropping the last component.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // s is not tested, so a caller that needs finite components must pass a non-zero value.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact comparison without a tolerance: values that differ only by rounding are unequal, and a
  // NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  // With itself this is the squared length, without a square root: (3, 4) gives 25.
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
};

// Nothing here marks a point or a direction; the caller chooses by using Mat4::transformPoint or
// Mat4::transformVector.
struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}
  constexpr Vec3(const Vec2& v, float az) : x(v.x), y(v.y), z(az) {}

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(const Vec3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(const Vec3& o) const { return !(*this == o); }

  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  float distance(const Vec3& o) const { return (*this - o).length(); }
  constexpr float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  // Right-handed: (1, 0, 0) cross (0, 1, 0) is (0, 0, 1). Swapping the operands flips the sign,
  // and parallel vectors give zero.
  constexpr Vec3 cross(const Vec3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  /// The unit vector; the zero vector stays zero.
  Vec3 normalized() const {
    float len = length();
    // The test avoids dividing 0 by 0. It also fails for a NaN length, so that case returns the
    // zero vector too.
    return len > 0.0f ? *this / len : Vec3();
  }
};

// w defaults to 0, which a matrix treats as a direction; a point needs w = 1 set explicitly.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vec4() = default;
  constexpr Vec4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
  constexpr Vec4(const Vec3& v, float aw) : x(v.x), y(v.y), z(v.z), w(aw) {}

  // Drops w without dividing by it, so a perspective result needs its own divide.
  constexpr Vec3 xyz() const { return {x, y, z}; }
  constexpr bool operator==(const Vec4& o) const {
    return x == o.x && y == o.y && z == o.z && w == o.w;
  }
};

}  // namespace engine
