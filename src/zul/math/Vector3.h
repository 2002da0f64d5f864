/// @file The base library's 3D point and vector value type: exactly three floats.
#pragma once

namespace zul {
namespace math {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3() = default;
  Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

static_assert(sizeof(Vector3) == 3 * sizeof(float), "an array of Vector3 is a plain float array");

}  // namespace math
}  // namespace zul
