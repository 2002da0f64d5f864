/*
 * Checks the static screen sizes, matrices and frame fitting of System. These are process-wide
 * values that the setters overwrite, so a test sets the sizes it depends on before reading, and
 * the start values are looked at in a separate process.
 */
#include "zul/System.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>

namespace {

using zul::System;

// Runs first in this file: nothing has written the globals yet.
TEST(System, LoadsEmptyWithDensityOne) {
  // What a program starts with, so looked at in a fresh run of this test alone: the other
  // tests of this process set the same globals.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        bool fresh = System::RENDER_WIDTH == 0.0f && System::VIEW_HEIGHT == 0.0f &&
                     System::PER_WIDTH == 0.0f && System::DENSITY == 1.0f &&
                     System::m_AppInfoMap.empty();
        for (float v : System::PROJ_MTX.m) fresh = fresh && v == 0.0f;
        std::exit(fresh ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  System::m_AppInfoMap["vadu_buildSDK"] = "33";
  EXPECT_EQ(System::m_AppInfoMap.at("vadu_buildSDK"), "33");
  System::m_AppInfoMap.erase("vadu_buildSDK");
}

TEST(System, RenderAndViewSizesWithHalvesAndRatios) {
  System::setRenderSize(1920, 1080);
  System::setViewSize(960, 540);
  EXPECT_EQ(System::RENDER_WIDTH, 1920.0f);
  EXPECT_EQ(System::RENDER_HEIGHT, 1080.0f);
  EXPECT_EQ(System::RENDER_WIDTH2, 960.0f);
  EXPECT_EQ(System::RENDER_HEIGHT2, 540.0f);
  EXPECT_EQ(System::VIEW_WIDTH, 960.0f);
  EXPECT_EQ(System::VIEW_HEIGHT, 540.0f);
  EXPECT_EQ(System::PER_WIDTH, 2.0f);
  EXPECT_EQ(System::PER_HEIGHT, 2.0f);
  // The ratio is render size over view size and follows a new view size at once: 1920 / 1280 =
  // 1.5.
  System::setViewSize(1280, 720);
  EXPECT_FLOAT_EQ(System::PER_WIDTH, 1.5f);
  EXPECT_FLOAT_EQ(System::PER_HEIGHT, 1.5f);
}

TEST(System, PerspectiveGoesToBothMatrices) {
  // A leftover value that the call has to overwrite with 0.
  System::VIEW_MTX.m[15] = 7.0f;
  System::setPerspective(45, 16.0f / 9.0f, 1, 500);
  // Element 5 is 1 / tan(45 / 2 degrees) = 2.4142137, and element 0 is that divided by 16/9.
  // Elements 10 and 14 are -(far + near) / (far - near) and -2 * far * near / (far - near).
  const float expected[16] = {
      1.3579951f,        0, 0, 0, 0, 2.4142137f, 0, 0, 0, 0, -501.0f / 499.0f, -1, 0, 0,
      -1000.0f / 499.0f, 0};
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(System::PROJ_MTX.m[i], expected[i], 1e-5f) << i;
    EXPECT_EQ(System::VIEW_MTX.m[i], System::PROJ_MTX.m[i]) << i;
  }
}

TEST(System, OrthoKeepsItsOffsetsInThreeAndSeven) {
  System::setOrtho2D(0, 1920, 0, 1080);
  const zul::math::Matrix& m = System::ORTHO2D_MTX;
  EXPECT_FLOAT_EQ(m.m[0], 2.0f / 1920);
  // The negative scale with offset 1 turns y over: y = 0 gives 1 and y = 1080 gives -1.
  EXPECT_FLOAT_EQ(m.m[5], -2.0f / 1080);
  EXPECT_EQ(m.m[3], -1.0f);
  EXPECT_EQ(m.m[7], 1.0f);
  EXPECT_EQ(m.m[10], 1.0f);
  EXPECT_EQ(m.m[15], 1.0f);
  EXPECT_EQ(m.m[12], 0.0f);
  EXPECT_EQ(m.m[13], 0.0f);
  // With left equal to right the width is zero: the scale becomes infinite, while the offset is
  // set to 0.
  System::setOrtho2D(5, 5, 0, 1080);
  EXPECT_EQ(System::ORTHO2D_MTX.m[3], 0.0f);
  EXPECT_TRUE(std::isinf(System::ORTHO2D_MTX.m[0]));
}

TEST(System, FrameFitKeepsTheDesignRatio) {
  System::setRenderSize(1920, 1080);
  struct Case {
    float w, h, fitW, fitH;
  } cases[] = {
      {2000, 1000, 1000.0f * 1920 / 1080, 1000},  // too wide: width shrinks
      {1000, 1000, 1000, 562.5f},                 // too tall: height shrinks
      {1920, 1080, 1920, 1080},                   // already fits
  };
  for (const Case& c : cases) {
    // changeFrameSize writes the fitted size back into its arguments.
    float w = c.w, h = c.h;
    System::changeFrameSize(w, h);
    EXPECT_FLOAT_EQ(w, c.fitW);
    EXPECT_FLOAT_EQ(h, c.fitH);
  }
}

}  // namespace
