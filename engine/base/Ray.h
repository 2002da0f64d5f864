/// @file A ray from a point along a direction: touch picking against bounding boxes.
#pragma once

#include "engine/base/AABB.h"
#include "engine/base/Vec.h"

namespace engine {

struct Ray {
  Vec3 origin;
  /// Kept normalised.
  Vec3 direction{0.0f, 0.0f, -1.0f};

  Ray() = default;
  Ray(const Vec3& from, const Vec3& dir) : origin(from), direction(dir.normalized()) {}

  /// Whether the ray meets the box ahead of its origin. The distance along the ray to the first
  /// point inside the box goes to distance (0 when the origin is inside it).
  bool intersects(const AABB& box, float* distance = nullptr) const;
};

}  // namespace engine
