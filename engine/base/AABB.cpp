/// @file Axis-aligned bounding boxes.
#include "engine/base/AABB.h"

#include <algorithm>
#include <limits>

namespace engine {

// Grows boxes point by point. An empty box holds min at the largest float and max at its negative,
// so the first point passed to updateMinMax becomes both corners. The merge and transformed
// methods reuse that step, and the isEmpty checks keep those extreme values out of sizes, corners
// and results.
AABB::AABB() {
  const float big = std::numeric_limits<float>::max();
  min = Vec3(big, big, big);
  max = Vec3(-big, -big, -big);
}

Vec3 AABB::getSize() const { return isEmpty() ? Vec3() : max - min; }

void AABB::getCorners(Vec3 out[8]) const {
  out[0] = Vec3(min.x, min.y, min.z);
  out[1] = Vec3(max.x, min.y, min.z);
  out[2] = Vec3(max.x, max.y, min.z);
  out[3] = Vec3(min.x, max.y, min.z);
  out[4] = Vec3(min.x, min.y, max.z);
  out[5] = Vec3(max.x, min.y, max.z);
  out[6] = Vec3(max.x, max.y, max.z);
  out[7] = Vec3(min.x, max.y, max.z);
}

void AABB::updateMinMax(const Vec3& p) {
  min = Vec3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
  max = Vec3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

void AABB::merge(const AABB& other) {
  // Feeding an empty box's corners to updateMinMax would stretch this box to the whole float
  // range.
  if (other.isEmpty()) return;
  updateMinMax(other.min);
  updateMinMax(other.max);
}

AABB AABB::transformed(const Mat4& transform) const {
  AABB out;
  if (isEmpty()) return out;
  Vec3 corners[8];
  getCorners(corners);
  // All eight corners are needed, because after a rotation the images of min and max alone need
  // not bound the box.
  for (const Vec3& c : corners) out.updateMinMax(transform.transformPoint(c));
  return out;
}

bool AABB::containsPoint(const Vec3& p) const {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
         p.z <= max.z;
}

bool AABB::intersects(const AABB& o) const {
  if (isEmpty() || o.isEmpty()) return false;
  return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
         min.z <= o.max.z && o.min.z <= max.z;
}

}  // namespace engine
