#include "engine/base/Frustum.h"

#include <gtest/gtest.h>

namespace {

using engine::AABB;
using engine::Frustum;
using engine::Mat4;
using engine::Vec3;

TEST(Frustum, BoxesOutsideAPlaneAreOutAndStraddlingOnesIn) {
  // Eye at the origin looking down -z, 90 degrees wide and high, near 1, far 100.
  Frustum f(Mat4::perspective(90.0f, 1.0f, 1.0f, 100.0f));
  struct Case {
    AABB box;
    bool out;
  } cases[] = {
      {AABB(Vec3(-1, -1, -11), Vec3(1, 1, -9)), false},      // ahead
      {AABB(Vec3(-1, -1, 9), Vec3(1, 1, 11)), true},         // behind the eye
      {AABB(Vec3(20, -1, -11), Vec3(22, 1, -9)), true},      // right of the right plane
      {AABB(Vec3(9, -1, -11), Vec3(12, 1, -9)), false},      // across the right plane
      {AABB(Vec3(-1, -1, -120), Vec3(1, 1, -110)), true},    // beyond the far plane
      {AABB(Vec3(-1, -1, -0.5f), Vec3(1, 1, -0.2f)), true},  // before the near plane
      {AABB(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(f.isOutOfFrustum(c.box), c.out);
  EXPECT_TRUE(f.containsPoint(Vec3(0, 0, -50)));
  EXPECT_FALSE(f.containsPoint(Vec3(0, 60, -50)));
}

}  // namespace
