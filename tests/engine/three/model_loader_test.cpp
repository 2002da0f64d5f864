/*
 * Feeds the model loader with files built in memory and compares the meshes, materials and palette
 * it returns. One two-mesh model is written in binary and JSON form, with and without a palette
 * trailer, and has to give the same result each time. The last test damages valid files in single
 * places and expects a refusal with an error text and no meshes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/three/GltfBuilder.h"
#include "engine/three/ModelLoader.h"

namespace {

using engine::ModelData;
using engine::Vec3;
using engine::Vec4;
using enginetest::GltfBuilder;

/// Two meshes: a 2 x 1 x 3 box with normals under a node at (10, 0, 0) whose child node
/// carries a line strip moved by a further (0, 5, 0).
GltfBuilder twoMeshes() {
  GltfBuilder b;
  b.meshes.push_back({GltfBuilder::box(2, 1, 3, true)});
  GltfBuilder::Primitive strip;
  strip.positions = {0, 0, 0, 1, 1, 1, 2, 0, 2};
  // Mode 3 is a line strip in glTF.
  strip.mode = 3;
  b.meshes.push_back({strip});
  b.meshNames = {"body", "wire"};
  GltfBuilder::Node root, child;
  root.mesh = 0;
  root.translation[0] = 10;
  root.children = {1};
  child.mesh = 1;
  child.translation[1] = 5;
  b.nodes = {root, child};
  // Only node 0 is a root; node 1 is reached as its child, which is how it gets both translations.
  b.sceneRoots = {0};
  return b;
}

// A failed ASSERT leaves only this helper, so the calling test carries on after it.
void expectTwoMeshes(const ModelData& m) {
  ASSERT_EQ(m.meshes.size(), 2u);
  const engine::MeshData& body = m.meshes[0];
  EXPECT_EQ(body.name, "body");
  EXPECT_TRUE(body.hasNormals);
  EXPECT_EQ(body.primitiveType, engine::gl::TRIANGLES);
  EXPECT_EQ(body.indexFormat, engine::gl::UNSIGNED_SHORT);
  // Six faces of two triangles need 36 indices, while the eight corners are shared between the
  // faces.
  EXPECT_EQ(body.indexCount(), 36u);
  EXPECT_EQ(body.vertexCount(), 8u);
  // Three floats of position and three of normal.
  EXPECT_EQ(body.vertexFloats, 6);
  EXPECT_NE(body.findAttribute("a_normal"), nullptr);
  // The bounds already include the node's translation: x runs from 0 to 2 in the box and from 10
  // to 12 here.
  EXPECT_EQ(body.aabb.min, Vec3(10, 0, 0));
  EXPECT_EQ(body.aabb.max, Vec3(12, 1, 3));
  const engine::MeshData& wire = m.meshes[1];
  EXPECT_FALSE(wire.hasNormals);
  EXPECT_EQ(wire.primitiveType, engine::gl::LINE_STRIP);
  EXPECT_EQ(wire.indexCount(), 3u);  // made up in vertex order: the file has no indices
  EXPECT_EQ(wire.aabb.min, Vec3(10, 5, 0));
  // The strip's largest corner (2, 1, 2) is moved by the root's 10 on x and the child's 5 on y.
  EXPECT_EQ(wire.aabb.max, Vec3(12, 6, 2));
}

TEST(ModelLoader, BinaryAndJsonFormsGiveTheSameMeshes) {
  GltfBuilder b = twoMeshes();
  // The third form puts white space before the opening brace, so JSON has to be recognised even
  // when the brace is not the first byte.
  for (const std::string& bytes : {b.glb(), b.gltfEmbedded(), "\n  " + b.gltfEmbedded()}) {
    ModelData m;
    std::string error;
    ASSERT_TRUE(engine::loadModel(bytes, "/nonexistent/", m, &error)) << error;
    expectTwoMeshes(m);
    EXPECT_TRUE(m.palette.empty());
  }
}

TEST(ModelLoader, PaletteTrailerAfterEitherForm) {
  GltfBuilder b = twoMeshes();
  // Colour words in file byte order red, green, blue, alpha: 32, 64, 255, 128.
  const std::string trailer = GltfBuilder::paletteTrailer({0x80FF4020u, 0xFF000000u});
  for (const std::string& model : {b.glb(), b.gltfEmbedded()}) {
    ModelData m;
    std::string error;
    ASSERT_TRUE(engine::loadModel(model + trailer, "/", m, &error)) << error;
    expectTwoMeshes(m);
    ASSERT_EQ(m.palette.size(), 2u);
    EXPECT_FLOAT_EQ(m.palette[0].x, 32 / 255.0f);
    EXPECT_FLOAT_EQ(m.palette[0].y, 64 / 255.0f);
    EXPECT_FLOAT_EQ(m.palette[0].z, 1.0f);
    EXPECT_FLOAT_EQ(m.palette[0].w, 128 / 255.0f);
    // The word 0xFF000000 has only its alpha byte set, which gives opaque black.
    EXPECT_EQ(m.palette[1], Vec4(0, 0, 0, 1));
  }
  // A count that points at no second tag, or at nothing: no palette, and the model still loads
  // in either form.
  std::string noSecondTag = trailer;
  // Spoils the tag at the start of the trailer and leaves the count as it was.
  noSecondTag[0] = 'X';
  std::string hugeCount = trailer;
  // The last byte is the high byte of the count, so the count now reaches back past the start of
  // the file.
  hugeCount[hugeCount.size() - 1] = '\x7f';
  for (const std::string& model : {b.glb(), b.gltfEmbedded()})
    for (const std::string& bad : {noSecondTag, hugeCount}) {
      ModelData m;
      std::string error;
      ASSERT_TRUE(engine::loadModel(model + bad, "/", m, &error)) << error;
      expectTwoMeshes(m);
      EXPECT_TRUE(m.palette.empty());
    }
  std::vector<Vec4> palette;
  // The return value is the length of the data in front of the trailer: all 3 bytes when there is
  // none, 0 when the trailer is everything.
  EXPECT_EQ(engine::readPaletteTrailer("PAL", &palette), 3u);
  EXPECT_EQ(engine::readPaletteTrailer(trailer, &palette), 0u);
  EXPECT_EQ(palette.size(), 2u);
}

TEST(ModelLoader, MaterialsGiveColourPictureBlendAndSides) {
  GltfBuilder b;
  GltfBuilder::Primitive p = GltfBuilder::box(1, 1, 1);
  p.material = 0;
  b.meshes.push_back({p});
  GltfBuilder::Material mat;
  mat.baseColor[0] = 0.5f;
  mat.imageUri = "skydome.png";
  mat.blend = true;
  mat.doubleSided = true;
  b.materials = {mat};
  ModelData m;
  std::string error;
  ASSERT_TRUE(engine::loadModel(b.glb(), "/assets/model/bin/", m, &error)) << error;
  ASSERT_EQ(m.meshes.size(), 1u);
  // The image URI is relative to the directory passed to the loader.
  EXPECT_EQ(m.meshes[0].texturePath, "/assets/model/bin/skydome.png");
  EXPECT_FLOAT_EQ(m.meshes[0].baseColor.r, 0.5f);
  EXPECT_TRUE(m.meshes[0].blend);
  EXPECT_TRUE(m.meshes[0].doubleSided);
}

TEST(ModelLoader, BrokenFilesAreRefusedWithAReason) {
  GltfBuilder outOfRange;
  GltfBuilder::Primitive p = GltfBuilder::box(1, 1, 1);
  p.indices.back() = 8;  // one past the last vertex
  outOfRange.meshes.push_back({p});
  std::string truncated = twoMeshes().glb();
  // The length stored in the binary header now exceeds the bytes that are there.
  truncated.resize(truncated.size() - 20);
  std::string shortView = twoMeshes().gltfEmbedded();
  // The 96 bytes hold eight vertices of three floats; with 90, the last vertex, at bytes 84 to 95,
  // runs out of the view.
  shortView.replace(shortView.find("\"byteLength\":96"), 15, "\"byteLength\":90");
  GltfBuilder packed;
  packed.meshes.push_back({GltfBuilder::box(1, 1, 1)});
  packed.meshes[0][0].material = 0;
  packed.materials.resize(1);
  packed.materials[0].packedPng = "\x89PNG";
  std::string longPicture = packed.glb();  // the picture's view is the last one
  // The packed picture is 4 bytes long, so a length of 8 passes the end of the data. The
  // replacement has as many characters as the original, which keeps the file's chunk lengths
  // valid.
  longPicture.replace(longPicture.rfind("\"byteLength\":4}"), 15, "\"byteLength\":8}");
  const std::string cases[] = {
      "",
      "PNG not a model",
      "glTF",
      truncated,
      "{\"asset\":{\"version\":\"2.0\"}",  // unterminated JSON
      outOfRange.glb(),
      shortView,
      longPicture,
      "{\"asset\":{\"version\":\"2.0\"}}",  // a valid file without meshes
  };
  for (const std::string& bytes : cases) {
    ModelData m;
    std::string error;
    EXPECT_FALSE(engine::loadModel(bytes, "/", m, &error));
    EXPECT_FALSE(error.empty());
    // A refused file must not leave some of its meshes behind in the result.
    EXPECT_TRUE(m.meshes.empty());
  }
}

}  // namespace
