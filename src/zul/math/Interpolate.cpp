/// @file Scalar and curve interpolation.
#include "zul/math/Interpolate.h"

namespace zul {
namespace math {

// Evaluates a straight line and two cubic curves as weighted sums of their inputs, keeping no
// state. The line divides by x1 - x0, so the two abscissas must differ.
float Linear(float x0, float y0, float x1, float y1, float x) {
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

float Hermite(float p0, float m0, float p1, float m1, float time, float duration) {
  float s = time / duration;
  float s2 = s * s, s3 = s2 * s;
  // Multiplying by duration turns tangents per unit of time into tangents per unit of s.
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * p0 + (s3 - 2.0f * s2 + s) * duration * m0 +
         (-2.0f * s3 + 3.0f * s2) * p1 + (s3 - s2) * duration * m1;
}

Vector3 Catmull(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                float t) {
  float t2 = t * t, t3 = t2 * t;
  // The weights add up to 2, hence the final half; at t = 0 they are 0, 2, 0, 0, giving p1.
  return (p0 * (-t3 + 2.0f * t2 - t) + p1 * (3.0f * t3 - 5.0f * t2 + 2.0f) +
          p2 * (-3.0f * t3 + 4.0f * t2 + t) + p3 * (t3 - t2)) *
         0.5f;
}

Vector3 Catmull(const Vector3* points, float t) {
  return Catmull(points[0], points[1], points[2], points[3], t);
}

}  // namespace math
}  // namespace zul
