/*
 * Checks axis-aligned boxes under transforms, merging, intersection and point containment. A
 * default-made box is empty, and that case runs through the tests: it stays empty when moved, adds
 * nothing to a merge and meets no other box.
 */
#include "engine/base/AABB.h"

#include <gtest/gtest.h>

namespace {

using engine::AABB;
using engine::Mat4;
using engine::Vec3;

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(AABB, TransformedBoxHoldsAllEightTurnedCorners) {
  AABB box(Vec3(0, 0, 0), Vec3(4, 1, 2));
  // A quarter turn about y sends x to -z and z to x; then move by (10, 0, 0).
  AABB out =
      box.transformed(Mat4::translation(Vec3(10, 0, 0)) * Mat4::rotationEulerXYZ(Vec3(0, 90, 0)));
  // The x range 0..4 becomes z -4..0, and the z range 0..2 becomes x 0..2, which the move shifts
  // to 10..12. The corners trade places as minimum and maximum, so turning only min and max
  // without sorting them again would give a wrong box.
  expectNear(out.min, Vec3(10, 0, -4));
  expectNear(out.max, Vec3(12, 1, 0));
  EXPECT_TRUE(AABB().transformed(Mat4::translation(Vec3(1, 1, 1))).isEmpty());
}

TEST(AABB, EmptyBoxMergesAsNothingAndHoldsNothing) {
  AABB empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.getSize(), Vec3());
  EXPECT_FALSE(empty.containsPoint(Vec3()));
  AABB box(Vec3(-1, -1, -1), Vec3(1, 1, 1));
  box.merge(empty);
  EXPECT_EQ(box.min, Vec3(-1, -1, -1));
  // Merging into an empty box must take over the other box's bounds as they are.
  empty.merge(box);
  EXPECT_EQ(empty.max, Vec3(1, 1, 1));
}

TEST(AABB, TouchingCountsForIntersectionAndContainment) {
  AABB a(Vec3(0, 0, 0), Vec3(1, 1, 1));
  struct Case {
    AABB other;
    bool hits;
  } cases[] = {
      {AABB(Vec3(1, 0, 0), Vec3(2, 1, 1)), true},                    // shares a face
      {AABB(Vec3(1, 1, 1), Vec3(2, 2, 2)), true},                    // shares a corner
      {AABB(Vec3(1.01f, 0, 0), Vec3(2, 1, 1)), false},               // a gap on x
      {AABB(Vec3(0.2f, 0.2f, 0.2f), Vec3(0.3f, 0.3f, 0.3f)), true},  // inside
      {AABB(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.intersects(c.other), c.hits);
    // Asked both ways round, since the answer must not depend on which box is the receiver.
    EXPECT_EQ(c.other.intersects(a), c.hits);
  }
  EXPECT_TRUE(a.containsPoint(Vec3(1, 0.5f, 0)));
  EXPECT_FALSE(a.containsPoint(Vec3(1.001f, 0.5f, 0)));
}

}  // namespace
