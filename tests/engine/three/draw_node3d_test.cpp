/*
 * Checks the drawing of 3D lines by reading back the GL calls and buffer contents that the fixture
 * records. One test gives the node its lines and lets it upload and draw them; the other overrides
 * the node's draw hook and fills the buffer itself. Recorded draws add up over the frames of a
 * test, so each is picked by its index.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/ThreeDFixture.h"
#include "engine/base/AABB.h"
#include "engine/render/GL.h"
#include "engine/three/BuiltinPrograms.h"
#include "engine/three/DrawNode3D.h"

namespace {

namespace gl = engine::gl;
using engine::DrawNode3D;
using engine::Vec3;

class DrawNode3DTest : public enginetest::ThreeDTest {};

TEST_F(DrawNode3DTest, LinesStayAndAreUploadedAsSixteenByteVertices) {
  engine::Scene* scene = runScene();
  DrawNode3D* lines = DrawNode3D::create();
  ASSERT_NE(lines, nullptr);
  Vec3 corners[8];
  engine::AABB(Vec3(0, 0, 0), Vec3(1, 2, 3)).getCorners(corners);
  lines->drawCube(corners, engine::Color4F(1, 0, 0, 1));
  lines->drawLine(Vec3(0, 0.1f, 0), Vec3(5, 0.1f, 0), engine::Color4F(0, 1, 0, 0.5f));
  // A box has 12 edges, so the extra line makes 13, which gives the 26 vertices of the draw below.
  EXPECT_EQ(lines->getLineCount(), 13u);
  scene->addChild(lines);
  frame();
  frame();  // kept: drawn again without being given again
  ASSERT_EQ(gl().draws().size(), 2u);
  const auto& draw = gl().draws()[1];
  EXPECT_EQ(draw.mode, gl::LINES);
  EXPECT_EQ(draw.count, 26);
  ASSERT_EQ(draw.attributes.size(), 2u);
  EXPECT_EQ(draw.attributes[1].name, "a_color");
  EXPECT_EQ(draw.attributes[1].offset, 12u);
  EXPECT_EQ(draw.attributes[1].stride, 16);
  EXPECT_TRUE(draw.attributes[1].normalized);
  const std::vector<unsigned char>& bytes = *gl().bufferContents(draw.attributes[0].buffer);
  ASSERT_EQ(bytes.size(), 26u * 16u);
  // The cube's third edge runs from corner 2 to corner 3; the green line is last.
  float p[3];
  // Each line takes two vertices, so the third edge starts at vertex 4, byte 64.
  std::memcpy(p, &bytes[4 * 16], 12);
  EXPECT_EQ(Vec3(p[0], p[1], p[2]), corners[2]);
  EXPECT_EQ(bytes[12], 255);  // red
  EXPECT_EQ(bytes[25 * 16 + 13], 255);
  // Colour bytes follow the 12 position bytes as red, green, blue, alpha; an alpha of 0.5 is
  // 127.5, rounded up to 128.
  EXPECT_EQ(bytes[25 * 16 + 15], 128);
  EXPECT_TRUE(draw.state.isEnabled(gl::DEPTH_TEST));
  EXPECT_EQ(draw.state.blendSource, gl::SRC_ALPHA);

  lines->clear();
  frame();
  // Still the two earlier draws: a cleared node issues none.
  EXPECT_EQ(gl().draws().size(), 2u);
}

TEST_F(DrawNode3DTest, SubclassesDrawTheirOwnBufferWithTheHelpers) {
  engine::Scene* scene = runScene();
  // Rain: fills the buffer itself every frame and draws part of it.
  struct Rain : public DrawNode3D {
    void onDraw(const engine::Mat4& transform, uint32_t) override {
      useProgram(transform);
      // This has to come before bufferData, which writes to whichever buffer is bound.
      bindVertexBuffer();
      // Two 16-byte vertices: every fourth float fills the four colour bytes, here all zero.
      const float streaks[8] = {0, 10, 0, 0, 0, 9, 0, 0};
      gl::bufferData(gl::ARRAY_BUFFER, sizeof streaks, streaks, gl::STREAM_DRAW);
      bindVertexAttributes();
      gl::drawArrays(gl::LINES, 0, 2);
    }
  };
  auto* rain = engine::makeAutoreleased<Rain>();
  scene->addChild(rain);
  frame();
  ASSERT_EQ(gl().draws().size(), 1u);
  EXPECT_EQ(gl().draws()[0].count, 2);
  uint32_t program = engine::getBuiltinProgram(engine::BuiltinProgram::Line)->getId();
  EXPECT_EQ(gl().draws()[0].state.program, program);
  EXPECT_NE(gl().uniformValues(program, "u_MVPMatrix"), nullptr);
  EXPECT_EQ(gl().bufferContents(gl().draws()[0].attributes[0].buffer)->size(), 32u);
}

}  // namespace
