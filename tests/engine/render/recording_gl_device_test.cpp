/*
 * Drives the recording device directly, without a renderer, and reads its lists of calls and
 * draws. One test floods it to show that old entries are dropped and the newest kept; the other
 * shows that a draw stores the matrix current at that moment.
 */
#include "engine/render/null/RecordingGLDevice.h"

#include <gtest/gtest.h>

namespace {

namespace gl = engine::gl;

TEST(RecordingGLDevice, LongRunsKeepTheLatestCallsInBoundedMemory) {
  engine::RecordingGLDevice device;
  for (int i = 0; i < 200000; ++i) {
    device.enable(gl::CULL_FACE);
    device.vertexAttribute("a_position", 3, gl::FLOAT, false, 12, 0);
    device.drawArrays(gl::LINES, 0, i);
  }
  // The loop makes 600000 calls and 200000 draws, so both lists must have dropped old entries to
  // stay within the bound.
  EXPECT_LE(device.calls().size(), 65536u);
  EXPECT_LE(device.draws().size(), 65536u);
  EXPECT_EQ(device.calls().back(), "drawArrays(LINES, 0, 199999)");
  EXPECT_EQ(device.draws().back().count, 199999);
  EXPECT_EQ(device.draws().back().attributes.size(), 1u);  // pointing an input again replaces it
}

TEST(RecordingGLDevice, EachDrawKeepsTheModelMatrixItWasMadeWith) {
  engine::RecordingGLDevice device;
  const uint32_t program = device.createProgram("v", "f", nullptr);
  device.useProgram(program);
  device.drawArrays(gl::TRIANGLES, 0, 3);
  for (float x : {1.0f, 2.0f}) {
    float m[16] = {};
    m[12] = x;
    device.uniform("u_MMatrix", engine::UniformType::Mat4, m, 1);
    device.drawArrays(gl::TRIANGLES, 0, 3);
  }
  ASSERT_EQ(device.draws().size(), 3u);
  // No matrix had been sent before the first draw, so its record is empty rather than an identity
  // matrix.
  EXPECT_TRUE(device.draws()[0].modelMatrix.empty());
  ASSERT_EQ(device.draws()[1].modelMatrix.size(), 16u);
  EXPECT_EQ(device.draws()[1].modelMatrix[12], 1.0f);
  EXPECT_EQ(device.draws()[2].modelMatrix[12], 2.0f);
}

}  // namespace
