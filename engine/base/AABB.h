/// @file Axis-aligned bounding boxes of meshes and models, in whatever space their corners are.
#pragma once

#include "engine/base/Mat4.h"
#include "engine/base/Vec.h"

namespace engine {

struct AABB {
  Vec3 min;
  Vec3 max;

  /// Empty: nothing inside, and merging it into another box changes nothing.
  AABB();
  AABB(const Vec3& lo, const Vec3& hi) : min(lo), max(hi) {}

  bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  void reset() { *this = AABB(); }

  Vec3 getCenter() const { return (min + max) * 0.5f; }
  /// Zero for an empty box.
  Vec3 getSize() const;
  /// Order: the four corners at min.z (x, y counter-clockwise from min), then those at max.z.
  void getCorners(Vec3 out[8]) const;

  /// Grows the box to hold the point.
  void updateMinMax(const Vec3& point);
  void merge(const AABB& other);
  /// The box around the eight transformed corners; an empty box stays empty.
  AABB transformed(const Mat4& transform) const;

  /// Points on a face count as inside.
  bool containsPoint(const Vec3& point) const;
  /// Boxes that only touch count as intersecting.
  bool intersects(const AABB& other) const;
};

}  // namespace engine
