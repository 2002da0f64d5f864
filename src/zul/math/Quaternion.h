/// @file Rotation quaternions (w the scalar part) and their operations.
#pragma once

#include "zul/math/Matrix.h"

namespace zul {
namespace math {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
};

void QuatAdd(Quaternion& out, const Quaternion& a, const Quaternion& b);
/// a - b.
void QuatSub(Quaternion& out, const Quaternion& a, const Quaternion& b);
/// The Hamilton product q1·q2.
void QuatMul(Quaternion& out, const Quaternion& q1, const Quaternion& q2);
/// q over its length; a zero quaternion gives non-finite components.
void QuatNormalize(Quaternion& out, const Quaternion& q);
/// Along the shorter arc (q2 is negated when the two point apart); not normalised.
void QuatSlerp(Quaternion& out, const Quaternion& q1, const Quaternion& q2, float t);
/// The same interpolation as QuatSlerp.
void QuatLerp(Quaternion& out, const Quaternion& q1, const Quaternion& q2, float t);
/// Does nothing: the matrix is taken read-only, so there is nowhere to put a result.
void MakeQuatToMatrix(const Quaternion& q, const Matrix& m);

}  // namespace math
}  // namespace zul
