/// @file The 4 x 4 float matrix and the functions that build and combine matrices.
///
/// Points are row vectors transformed as p' = p·M: p'.x = p.x·m[0] + p.y·m[4] + p.z·m[8] + m[12],
/// and so on, with the translation in m[12..14] and no division by w. Read column-major, the same
/// sixteen floats are the graphics library's matrix for column vectors. MulMatrix(out, A, B)
/// transforms by A first, then by B. Angles are radians; positive rotations are right-handed.
/// Every function reads all of its inputs before writing, so the result may alias an input.
#pragma once

#include "zul/math/Vector.h"

namespace zul {
namespace math {

struct Matrix {
  float m[16] = {};

  /// This matrix becomes a rotation about X by r.x, then Y by r.y, then Z by r.z; translation 0.
  void makeFromRotateXYZ(const Vector3& r);

  static const Matrix& ZERO();
  static const Matrix& IDENTITY();
};

void ZeroMatrix(Matrix& out);
void IdentityMatrix(Matrix& out);
void TransposeMatrix(Matrix& out, const Matrix& a);
/// Cofactors over the determinant; a singular matrix gives non-finite elements.
void InversMatrix(Matrix& out, const Matrix& a);
void AddMatrix(Matrix& out, const Matrix& a, const Matrix& b);
/// Element-wise b - a: the second operand is subtracted from the third.
void SubMatrix(Matrix& out, const Matrix& a, const Matrix& b);
void MulMatrix(Matrix& out, const Matrix& a, float s);
/// out = a·b: transforming by out is transforming by a, then by b.
void MulMatrix(Matrix& out, const Matrix& a, const Matrix& b);
/// The point p transformed by m, translation included.
void MulMatrix(Vector3& out, const Vector3& p, const Matrix& m);
/// m followed by a scale by s.
void ScaleMatrix(Matrix& out, const Vector3& s, const Matrix& m);
/// m followed by a translation by t.
void TransMatrix(Matrix& out, const Vector3& t, const Matrix& m);
/// m followed by a rotation about X (turns +y toward +z).
void RotMatrixX(Matrix& out, const Matrix& m, float angle);
/// m followed by a rotation about Y (turns +z toward +x).
void RotMatrixY(Matrix& out, const Matrix& m, float angle);
/// m followed by a rotation about Z (turns +x toward +y).
void RotMatrixZ(Matrix& out, const Matrix& m, float angle);
/// A rotation about a unit axis, written whole. Its sense is opposite to RotMatrixX/Y/Z: for the
/// x axis it equals RotMatrixX of the identity by -angle.
void RotMatrixAxis(Matrix& out, const Vector3& axis, float angle);
/// View matrix: the camera at eye looks along its -z toward target; the eye maps to the origin.
void RotMatrixLookAt(Matrix& out, const Vector3& eye, const Vector3& target, const Vector3& up);

}  // namespace math
}  // namespace zul
