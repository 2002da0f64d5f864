#include "engine/base/Ray.h"

#include <gtest/gtest.h>

namespace {

using engine::AABB;
using engine::Ray;
using engine::Vec3;

TEST(Ray, DistanceToTheFirstPointInsideTheBox) {
  const AABB box(Vec3(-1, -1, -1), Vec3(1, 1, 1));
  struct Case {
    Vec3 origin;
    Vec3 direction;
    bool hits;
    float distance;
  } cases[] = {
      {Vec3(0, 0, 10), Vec3(0, 0, -3), true, 9.0f},        // straight on; direction normalised
      {Vec3(0, 0, 0), Vec3(1, 0, 0), true, 0.0f},          // starts inside
      {Vec3(0, 0, 10), Vec3(0, 0, 1), false, 0.0f},        // box behind the origin
      {Vec3(2, 0, 10), Vec3(0, 0, -1), false, 0.0f},       // parallel, beside the box
      {Vec3(1, 0, 10), Vec3(0, 0, -1), true, 9.0f},        // grazing a face
      {Vec3(-5, 5, 0), Vec3(1, -1, 0), true, 5.6568542f},  // diagonal into the corner edge
  };
  for (const Case& c : cases) {
    float d = -1.0f;
    EXPECT_EQ(Ray(c.origin, c.direction).intersects(box, &d), c.hits);
    if (c.hits) {
      EXPECT_NEAR(d, c.distance, 1e-4f);
    }
  }
  EXPECT_FALSE(Ray(Vec3(), Vec3(0, 0, -1)).intersects(AABB()));
}

}  // namespace
