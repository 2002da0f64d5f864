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
  EXPECT_LE(device.calls().size(), 65536u);
  EXPECT_LE(device.draws().size(), 65536u);
  EXPECT_EQ(device.calls().back(), "drawArrays(LINES, 0, 199999)");
  EXPECT_EQ(device.draws().back().count, 199999);
  EXPECT_EQ(device.draws().back().attributes.size(), 1u);  // pointing an input again replaces it
}

}  // namespace
