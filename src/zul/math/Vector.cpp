/// @file Named vector constants, each built on first use.
#include "zul/math/Vector.h"

#include <type_traits>

namespace zul {
namespace math {

// Provides shared constants through functions that each hold their own static object. Because the
// object is built on the first call, a constant can be used while other globals are still being
// initialised, whatever the order of the source files. The assertion stops the build if Vector3
// gains another member, padding or a virtual function.
static_assert(sizeof(Vector3) == 3 * sizeof(float) && std::is_standard_layout_v<Vector3>,
              "Vector3 must stay three packed floats");

const Vector2& Vector2::ZERO() {
  // The language guarantees a single initialisation even if several threads arrive first together;
  // callers then share this one read-only object.
  static const Vector2 v{0.0f, 0.0f};
  return v;
}
const Vector2& Vector2::ONE() {
  static const Vector2 v{1.0f, 1.0f};
  return v;
}
const Vector2& Vector2::UNIT_X() {
  static const Vector2 v{1.0f, 0.0f};
  return v;
}
const Vector2& Vector2::UNIT_Y() {
  static const Vector2 v{0.0f, 1.0f};
  return v;
}

const Vector3& Vector3::ZERO() {
  static const Vector3 v{0.0f, 0.0f, 0.0f};
  return v;
}
const Vector3& Vector3::ONE() {
  static const Vector3 v{1.0f, 1.0f, 1.0f};
  return v;
}
const Vector3& Vector3::UNIT_X() {
  static const Vector3 v{1.0f, 0.0f, 0.0f};
  return v;
}
const Vector3& Vector3::UNIT_Y() {
  static const Vector3 v{0.0f, 1.0f, 0.0f};
  return v;
}
const Vector3& Vector3::UNIT_Z() {
  static const Vector3 v{0.0f, 0.0f, 1.0f};
  return v;
}

const Vector4& Vector4::ZERO() {
  static const Vector4 v{0.0f, 0.0f, 0.0f, 0.0f};
  return v;
}
// w is 1 as well, unlike in the x, y and z unit vectors, which leave it 0.
const Vector4& Vector4::ONE() {
  static const Vector4 v{1.0f, 1.0f, 1.0f, 1.0f};
  return v;
}
const Vector4& Vector4::UNIT_X() {
  static const Vector4 v{1.0f, 0.0f, 0.0f, 0.0f};
  return v;
}
const Vector4& Vector4::UNIT_Y() {
  static const Vector4 v{0.0f, 1.0f, 0.0f, 0.0f};
  return v;
}
const Vector4& Vector4::UNIT_Z() {
  static const Vector4 v{0.0f, 0.0f, 1.0f, 0.0f};
  return v;
}
const Vector4& Vector4::UNIT_W() {
  static const Vector4 v{0.0f, 0.0f, 0.0f, 1.0f};
  return v;
}

}  // namespace math
}  // namespace zul
