/*
 * Checks the matrix type's rotation order, inverse and projections, mostly by sending known points
 * through a matrix and comparing where they land. Exact inverses come from a table of shared
 * cases, and a matrix without an inverse is tested as the failing case.
 */
#include "engine/base/Mat4.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/InverseCases.h"

namespace {

using engine::Mat4;
using engine::Vec3;

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Mat4, EulerAnglesApplyXThenYThenZ) {
  // (0, 1, 0) turned 90 degrees about x becomes (0, 0, 1); then 90 about y gives (1, 0, 0);
  // then 90 about z gives (0, 1, 0).
  Mat4 r = Mat4::rotationEulerXYZ(Vec3(90, 90, 90));
  expectNear(r.transformPoint(Vec3(0, 1, 0)), Vec3(0, 1, 0));
  expectNear(Mat4::rotationEulerXYZ(Vec3(90, 0, 0)).transformPoint(Vec3(0, 1, 0)), Vec3(0, 0, 1));
  expectNear(Mat4::rotationEulerXYZ(Vec3(0, 90, 0)).transformPoint(Vec3(0, 0, 1)), Vec3(1, 0, 0));
  // A sprite laid flat with -90 about x faces up.
  expectNear(Mat4::rotationEulerXYZ(Vec3(-90, 0, 0)).transformVector(Vec3(0, 0, 1)), Vec3(0, 1, 0));
}

TEST(Mat4, InverseOfEachSharedCaseIsExact) {
  for (const auto& c : stationtest::kInverseCases) {
    Mat4 m, inv;
    std::copy(c.matrix, c.matrix + 16, m.m);
    ASSERT_TRUE(m.inverse(inv)) << c.name;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(inv.m[i], c.inverse[i], 1e-6f) << c.name << " " << i;
  }
}

TEST(Mat4, InverseUndoesACompositeAndRefusesASingularMatrix) {
  // The rightmost factor acts on a point first: scale, then rotation, then translation.
  Mat4 m = Mat4::translation(Vec3(3, -2, 5)) * Mat4::rotationEulerXYZ(Vec3(10, 20, 30)) *
           Mat4::scale(Vec3(2, 0.5f, 4));
  Mat4 inv;
  ASSERT_TRUE(m.inverse(inv));
  // With the point on the right, m moves it and inv brings it back.
  expectNear((inv * m).transformPoint(Vec3(7, 8, 9)), Vec3(7, 8, 9));
  Mat4 flat = Mat4::scale(Vec3(1, 0, 1));
  // A zero scale on y flattens space, so no inverse exists. inverse() reports this by returning
  // false, while getInversed() has no way to report it and gives the identity.
  EXPECT_FALSE(flat.inverse(inv));
  EXPECT_EQ(flat.getInversed(), Mat4::IDENTITY);
}

TEST(Mat4, ProjectionsMapTheirVolumeOntoTheUnitCube) {
  Mat4 ortho = Mat4::orthographic(0, 960, 0, 640, -1024, 1024);
  // The z of 0 lies halfway between -1024 and 1024, so it maps to 0.
  expectNear(ortho.transformPoint(Vec3(0, 0, 0)), Vec3(-1, -1, 0));
  expectNear(ortho.transformPoint(Vec3(960, 640, 0)), Vec3(1, 1, 0));
  Mat4 persp = Mat4::perspective(45, 16.0f / 9.0f, 1, 500);
  // m[5] is 1 / tan(45 / 2 degrees) = 2.4142, and m[0] is that divided by the aspect ratio: 2.4142
  // / (16 / 9) = 1.3580.
  EXPECT_NEAR(persp.m[5], 2.4142f, 1e-4f);
  EXPECT_NEAR(persp.m[0], 1.3580f, 1e-4f);
  engine::Vec4 nearPoint = persp.transform(engine::Vec4(0, 0, -1, 1));
  // The point lies on the near plane, which is -1 only after the division by w.
  EXPECT_NEAR(nearPoint.z / nearPoint.w, -1.0f, 1e-5f);
}

}  // namespace
