#include "engine/three/MeshBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using engine::Mat4;
using engine::MeshBatch;
using engine::MeshData;
using engine::Vec3;

/// One triangle in the x-y plane facing +z (its first corner's normal leaning to +x+y, so that
/// a squash shows which matrix maps normals): position and normal, then a colour that must be
/// copied as it is.
MeshData triangle() {
  MeshData m;
  m.vertexFloats = 10;
  m.hasNormals = true;
  m.attributes = {{"a_position", 3, 0}, {"a_normal", 3, 12}, {"a_color", 4, 24}};
  m.vertices = {0, 0, 0, 1, 1, 0, 0.1f, 0.2f, 0.3f, 1,  //
                1, 0, 0, 0, 0, 1, 0.1f, 0.2f, 0.3f, 1,  //
                0, 1, 0, 0, 0, 1, 0.1f, 0.2f, 0.3f, 1};
  const uint16_t indices[] = {0, 1, 2};
  m.indexBytes.resize(sizeof indices);
  std::memcpy(m.indexBytes.data(), indices, sizeof indices);
  return m;
}

Vec3 at(const MeshData& m, size_t vertex, size_t offset = 0) {
  const float* v = &m.vertices[vertex * m.vertexFloats + offset];
  return Vec3(v[0], v[1], v[2]);
}

uint32_t indexAt(const MeshData& m, size_t i) {
  if (m.indexSize() == 4) {
    uint32_t v = 0;
    std::memcpy(&v, &m.indexBytes[i * 4], 4);
    return v;
  }
  uint16_t v = 0;
  std::memcpy(&v, &m.indexBytes[i * 2], 2);
  return v;
}

void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(MeshBatch, CopiesAreMappedToWorldSpaceWithTheirNormalsAndIndices) {
  const MeshData mesh = triangle();
  // A move, and a squash along x under a quarter turn about y: the normal must follow the
  // inverse transpose, not the transform itself.
  const std::vector<Mat4> places = {Mat4::translation(Vec3(10, 0, 0)),
                                    Mat4::rotationY(1.5707963f) * Mat4::scale(Vec3(2, 1, 1))};
  MeshBatch batch;
  ASSERT_TRUE(batch.set(mesh, places));
  const MeshData& g = batch.getGeometry();
  ASSERT_EQ(g.vertexCount(), 6u);
  ASSERT_EQ(g.indexCount(), 6u);
  EXPECT_EQ(g.vertexFloats, mesh.vertexFloats);
  for (size_t v = 0; v < 6; ++v) {
    const Mat4& m = places[v / 3];
    expectNear(at(g, v), m.transformPoint(at(mesh, v % 3)));
    // The colour comes along untouched.
    EXPECT_FLOAT_EQ(g.vertices[v * g.vertexFloats + 7], 0.2f);
  }
  expectNear(at(g, 0, 3), Vec3(1, 1, 0));
  expectNear(at(g, 1, 3), Vec3(0, 0, 1));
  // Squashed along x, the leaning normal leans less (the transform itself would make it lean
  // more), then turns with the quarter turn.
  expectNear(at(g, 3, 3), Vec3(0, 1, -0.5f));
  // +z turned a quarter about y points along +x.
  expectNear(at(g, 4, 3), Vec3(1, 0, 0));
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(indexAt(g, i), (i / 3) * 3 + i % 3);
  expectNear(g.aabb.min, Vec3(0, 0, -2));
  expectNear(g.aabb.max, Vec3(11, 1, 0));
}

TEST(MeshBatch, GeometryIsMadeAgainOnlyWhenThePlacesChange) {
  const MeshData mesh = triangle();
  std::vector<Mat4> places = {Mat4::translation(Vec3(1, 0, 0))};
  MeshBatch batch;
  EXPECT_TRUE(batch.set(mesh, places));
  EXPECT_FALSE(batch.set(mesh, places));
  places.push_back(Mat4::translation(Vec3(2, 0, 0)));
  EXPECT_TRUE(batch.set(mesh, places));
  EXPECT_EQ(batch.getCopyCount(), 2u);
  places[1] = Mat4::translation(Vec3(3, 0, 0));
  EXPECT_TRUE(batch.set(mesh, places));
  expectNear(at(batch.getGeometry(), 3), Vec3(3, 0, 0));
  EXPECT_TRUE(batch.set(mesh, {}));
  EXPECT_EQ(batch.getGeometry().indexCount(), 0u);
}

TEST(MeshBatch, CopiesPastSixteenBitIndicesUseThirtyTwo) {
  const MeshData mesh = triangle();
  const std::vector<Mat4> places(30000, Mat4::IDENTITY);  // 90,000 vertices
  MeshBatch batch;
  ASSERT_TRUE(batch.set(mesh, places));
  const MeshData& g = batch.getGeometry();
  EXPECT_EQ(g.indexSize(), 4u);
  EXPECT_EQ(indexAt(g, g.indexCount() - 1), 89999u);
}

}  // namespace
