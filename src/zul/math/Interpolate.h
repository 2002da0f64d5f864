/// @file Scalar and curve interpolation.
#pragma once

#include "zul/math/Vector.h"

namespace zul {
namespace math {

/// The line through (x0, y0) and (x1, y1) at x, extrapolated beyond the two points.
float Linear(float x0, float y0, float x1, float y1, float x);
/// Cubic Hermite from p0 to p1 over duration; the tangents m0 and m1 are per unit of time.
float Hermite(float p0, float m0, float p1, float m1, float time, float duration);
/// Catmull-Rom between p1 (t = 0) and p2 (t = 1).
Vector3 Catmull(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                float t);
Vector3 Catmull(const Vector3* points, float t);

}  // namespace math
}  // namespace zul
