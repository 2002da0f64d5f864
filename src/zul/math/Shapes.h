/// @file The geometric primitives of the distance and intersection tests.
#pragma once

#include "zul/math/Vector.h"

namespace zul {
namespace math {

/// An infinite line through origin. The tests assume a unit direction and never clamp the
/// parameter to t >= 0.
struct Ray {
  Vector3 origin;
  Vector3 direction;
};

/// A segment; its parameter runs from 0 at start to 1 at end.
struct Line {
  Vector3 start;
  Vector3 end;
};

/// The points where a·x + b·y + c·z + d = 0. (a, b, c) is taken as a unit normal, so the left side
/// is the signed distance.
struct Plane {
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 0.0f;

  Vector3 normal() const { return {a, b, c}; }
  float signedDistance(const Vector3& p) const { return a * p.x + b * p.y + c * p.z + d; }
};

/// Axis-aligned box, min <= max on every axis.
struct Aabb {
  Vector3 min;
  Vector3 max;
};

struct Sphere {
  Vector3 centre;
  float radius = 0.0f;
};

/// A segment swept by a sphere.
struct Capsule {
  Vector3 start;
  Vector3 end;
  float radius = 0.0f;

  Line line() const { return {start, end}; }
};

}  // namespace math
}  // namespace zul
