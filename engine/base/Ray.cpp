/// @file A ray against bounding boxes.
#include "engine/base/Ray.h"

#include <algorithm>
#include <limits>

namespace engine {

bool Ray::intersects(const AABB& box, float* distance) const {
  if (box.isEmpty()) return false;
  float tNear = 0.0f;
  float tFar = std::numeric_limits<float>::max();
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == 0.0f) {
      // Parallel to this pair of faces: inside the slab or never.
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t1 = (lo[axis] - o[axis]) / d[axis];
    float t2 = (hi[axis] - o[axis]) / d[axis];
    if (t1 > t2) std::swap(t1, t2);
    tNear = std::max(tNear, t1);
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (distance) *distance = tNear;
  return true;
}

}  // namespace engine
