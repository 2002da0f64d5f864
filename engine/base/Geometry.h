/// @file Sizes and axis-aligned rectangles in design units (origin at the bottom left, y up).
#pragma once

#include <algorithm>

#include "engine/base/Vec.h"

namespace engine {

// Describes areas by an origin and a size, with the far edges and centres computed on demand. The
// rectangle tests and the union work on those edges, so they expect sizes that are not negative.
// Equality compares floats exactly, without a tolerance.
struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}

  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

  /// Edges count as inside.
  constexpr bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& r) const {
    // Two rectangles miss each other only when one ends strictly before the other begins on some
    // axis. Spans 0 to 10 and 10 to 15 therefore still meet, since 10 < 10 is false.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  /// The smallest rectangle holding both.
  Rect unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    // Far edges are turned back into a size: x spans 0 to 10 and 20 to 25 give a width of 25, gap
    // included. A zero-sized rectangle is not skipped and still pulls the result to its origin.
    return Rect(minX, minY, maxX - minX, maxY - minY);
  }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

}  // namespace engine
