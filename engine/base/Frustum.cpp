/// @file View frustum planes.
#include "engine/base/Frustum.h"

#include <cmath>

namespace engine {

void Frustum::init(const Mat4& vp) {
  // Row r of the matrix is (m[r], m[4 + r], m[8 + r], m[12 + r]). A clip-space point is inside
  // when -w <= x, y, z <= w, so each plane is row 3 plus or minus one of the other rows.
  auto row = [&vp](int r) { return Vec4(vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]); };
  const Vec4 w = row(3);
  for (int i = 0; i < 6; ++i) {
    Vec4 r = row(i / 2);
    float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    Vec4 p(w.x + sign * r.x, w.y + sign * r.y, w.z + sign * r.z, w.w + sign * r.w);
    float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    if (len > 0.0f) p = Vec4(p.x / len, p.y / len, p.z / len, p.w / len);
    m_planes[i].normal = p.xyz();
    m_planes[i].d = p.w;
  }
}

bool Frustum::isOutOfFrustum(const AABB& box) const {
  if (box.isEmpty()) return true;
  for (const Plane& plane : m_planes) {
    // The corner farthest along the plane's inward normal; if even it is outside, all are.
    Vec3 far(plane.normal.x >= 0.0f ? box.max.x : box.min.x,
             plane.normal.y >= 0.0f ? box.max.y : box.min.y,
             plane.normal.z >= 0.0f ? box.max.z : box.min.z);
    if (plane.distance(far) < 0.0f) return true;
  }
  return false;
}

bool Frustum::containsPoint(const Vec3& point) const {
  for (const Plane& plane : m_planes)
    if (plane.distance(point) < 0.0f) return false;
  return true;
}

}  // namespace engine
