/// @file Euler angles from a look direction.
#include "engine/base/LookRotation.h"

#include <cmath>

#include "engine/base/Mat4.h"

namespace engine {

bool lookRotation(const Vec3& forward, const Vec3& up, Vec3* outDegrees) {
  Vec3 back = (-forward).normalized();
  Vec3 right = up.cross(back).normalized();
  if (back == Vec3() || right == Vec3() || !outDegrees) return false;
  Vec3 trueUp = back.cross(right);
  // The rotation's columns are right, up and back; split it into the angles a node applies as
  // Rz * Ry * Rx (element at row r, column c).
  const float r00 = right.x, r10 = right.y, r20 = right.z;
  const float r01 = trueUp.x, r11 = trueUp.y, r21 = trueUp.z;
  const float r22 = back.z;
  float x, y, z;
  float sy = -r20;
  if (std::fabs(sy) < 0.99999f) {
    y = std::asin(sy);
    x = std::atan2(r21, r22);
    z = std::atan2(r10, r00);
  } else {
    // Looking along the world y axis turned on its side: only x + z is fixed, put it in z.
    y = sy > 0.0f ? 1.5707964f : -1.5707964f;
    x = 0.0f;
    z = std::atan2(-r01, r11);
  }
  *outDegrees = Vec3(radiansToDegrees(x), radiansToDegrees(y), radiansToDegrees(z));
  return true;
}

}  // namespace engine
