/// @file Quaternion operations.
#include "zul/math/Quaternion.h"

#include <cmath>

namespace zul {
namespace math {

// Does componentwise sums, products and blending of quaternions, keeping no state. Each result is
// built completely before it is assigned, so out may be one of the inputs.
void QuatAdd(Quaternion& out, const Quaternion& a, const Quaternion& b) {
  out = {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

void QuatSub(Quaternion& out, const Quaternion& a, const Quaternion& b) {
  out = {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

void QuatMul(Quaternion& out, const Quaternion& q1, const Quaternion& q2) {
  // The order of the factors matters: (1,0,0,0) times (0,1,0,0) gives z = 1, the reverse gives z =
  // -1.
  Quaternion r{q1.w * q2.x + q1.x * q2.w + q1.y * q2.z - q1.z * q2.y,
               q1.w * q2.y + q1.y * q2.w + q1.z * q2.x - q1.x * q2.z,
               q1.w * q2.z + q1.z * q2.w + q1.x * q2.y - q1.y * q2.x,
               q1.w * q2.w - q1.x * q2.x - q1.y * q2.y - q1.z * q2.z};
  out = r;
}

void QuatNormalize(Quaternion& out, const Quaternion& q) {
  float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  out = {q.x / len, q.y / len, q.z / len, q.w / len};
}

void QuatSlerp(Quaternion& out, const Quaternion& q1, const Quaternion& q2, float t) {
  Quaternion to = q2;
  float d = q1.x * to.x + q1.y * to.y + q1.z * to.z + q1.w * to.w;
  // A quaternion and its negative stand for the same rotation, so flipping one changes only the
  // path taken.
  if (d < 0.0f) {
    to = {-to.x, -to.y, -to.z, -to.w};
    d = -d;
  }
  float k1, k2;
  // For unit inputs this keeps sinTheta clear of zero, and a d rounded slightly above 1 never
  // reaches acos. At d = 0 and t = 0.5 both weights are about 0.707.
  if (1.0f - d > 0.001f) {
    float theta = std::acos(d);
    float sinTheta = std::sin(theta);
    k1 = std::sin((1.0f - t) * theta) / sinTheta;
    k2 = std::sin(t * theta) / sinTheta;
  } else {
    // Nearly the same rotation: the arc is flat enough for a straight blend.
    k1 = 1.0f - t;
    k2 = t;
  }
  out = {q1.x * k1 + to.x * k2, q1.y * k1 + to.y * k2, q1.z * k1 + to.z * k2,
         q1.w * k1 + to.w * k2};
}

void QuatLerp(Quaternion& out, const Quaternion& q1, const Quaternion& q2, float t) {
  QuatSlerp(out, q1, q2, t);
}

void MakeQuatToMatrix(const Quaternion&, const Matrix&) {}

}  // namespace math
}  // namespace zul
