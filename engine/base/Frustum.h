/// @file The six planes a view-projection matrix sees through, for culling boxes.
#pragma once

#include "engine/base/AABB.h"
#include "engine/base/Mat4.h"

namespace engine {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProjection) { init(viewProjection); }

  /// Planes in world space (the space the matrix maps from).
  void init(const Mat4& viewProjection);

  /// True when the box lies wholly outside one of the planes (or is empty); a box straddling an
  /// edge of the frustum is in.
  bool isOutOfFrustum(const AABB& box) const;
  bool containsPoint(const Vec3& point) const;

 private:
  struct Plane {
    Vec3 normal;  // pointing inwards
    float d = 0.0f;
    float distance(const Vec3& p) const { return normal.dot(p) + d; }
  };
  Plane m_planes[6];
};

}  // namespace engine
