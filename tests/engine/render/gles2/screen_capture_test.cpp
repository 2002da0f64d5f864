/*
 * Checks that a requested screen capture is taken from the next frame, written to a file and
 * reported once through its callback. The order of steps matters: the request comes before the
 * frame, the write is waited for after it, and the main-thread queue is drained last because that
 * is where the callback runs. Failures must travel the same path and report false.
 */
#include "engine/render/ScreenCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/MainThreadQueue.h"
#include "engine/render/Image.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "support/StationTest.h"

namespace {

// Counts the calls, so that a missing callback and a repeated one both show.
struct Result {
  int calls = 0;
  bool ok = false;
  std::string path;
};

// The callback keeps a reference, so the Result must live until the queue has been drained.
engine::ScreenCapture::Callback into(Result& r) {
  return [&r](bool ok, const std::string& path) {
    ++r.calls;
    r.ok = ok;
    r.path = path;
  };
}

class ScreenCaptureTest : public enginetest::Gles2Test {
 protected:
  /// Left half opaque red, right half green at half opacity, over a transparent clear.
  void halfAndHalf() {
    renderer().setClearColor(engine::Color4F(0, 0, 0, 0));
    engine::Scene* scene = runScene();
    auto* left = engine::ui::Layout::create();
    left->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    left->setBackGroundColor(engine::Color3B(255, 0, 0));
    left->setContentSize(engine::Size(48, 64));
    scene->addChild(left);
    auto* right = engine::ui::Layout::create();
    right->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    right->setBackGroundColor(engine::Color3B(0, 255, 0));
    // Over the transparent clear this leaves an alpha of 128, about one half, for the file to
    // keep.
    right->setBackGroundColorOpacity(128);
    right->setContentSize(engine::Size(48, 64));
    right->setPosition(48, 0);
    scene->addChild(right);
  }
  // Waits first, so that finished writes have queued their callbacks before the drain; the other
  // way round the drain could find nothing.
  static void settle() {
    renderer().getScreenCapture().waitForWrites();
    engine::MainThreadQueue::instance().drain();
  }
};

TEST_F(ScreenCaptureTest, NextFrameGoesToAPngWithItsAlphaAndTheCallbackRunsOnTheMainThread) {
  halfAndHalf();
  Result r;
  engine::captureScreen(into(r), "shot.png");
  frame();
  renderer().getScreenCapture().waitForWrites();
  EXPECT_EQ(r.calls, 0) << "called back before the main-thread queue ran";
  engine::MainThreadQueue::instance().drain();
  ASSERT_EQ(r.calls, 1);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.path, stationtest::writableDir() + "shot.png");

  engine::Image shot;
  ASSERT_TRUE(shot.initWithFile(r.path));
  ASSERT_EQ(shot.getWidth(), 96);
  ASSERT_EQ(shot.getHeight(), 64);
  // Row 10, column 10 of a 96 pixel wide RGBA image, byte 3880, well inside the red half. Column
  // 80 below lies in the green half.
  const unsigned char* red = &shot.getData()[(10 * 96 + 10) * 4];
  EXPECT_EQ(std::vector<int>(red, red + 4), (std::vector<int>{255, 0, 0, 255}));
  const unsigned char* green = &shot.getData()[(10 * 96 + 80) * 4];
  EXPECT_EQ(green[0], 0);
  EXPECT_NEAR(green[1], 255, 2) << "stored with straight alpha";
  EXPECT_NEAR(green[3], 128, 1);

  // Only the next frame is captured.
  frame();
  settle();
  EXPECT_EQ(r.calls, 1);
}

// Three requests share one frame, and each must answer through its own callback, so one failure
// may not swallow the others.
TEST_F(ScreenCaptureTest, JpegAndFailures) {
  halfAndHalf();
  Result jpeg, badFolder, badName;
  engine::captureScreen(into(jpeg), "shot.JPG");
  engine::captureScreen(into(badFolder), stationtest::writableDir() + "missing/shot.png");
  engine::captureScreen(into(badName), "shot.bmp");
  frame();
  settle();
  ASSERT_EQ(jpeg.calls, 1);
  EXPECT_TRUE(jpeg.ok);
  engine::Image shot;
  ASSERT_TRUE(shot.initWithFile(jpeg.path));
  const unsigned char* red = &shot.getData()[(10 * 96 + 10) * 4];
  // JPEG is lossy, so the red is checked against limits and not for exact values.
  EXPECT_GT(red[0], 240);
  EXPECT_LT(red[1], 16);

  ASSERT_EQ(badFolder.calls, 1);
  EXPECT_FALSE(badFolder.ok);
  ASSERT_EQ(badName.calls, 1);
  EXPECT_FALSE(badName.ok);
  EXPECT_FALSE(engine::FileUtils::instance().isFileExist(badName.path));
}

TEST_F(ScreenCaptureTest, ABackendWithoutPixelsFailsTheCapture) {
  renderer().setBackend(nullptr);  // the null backend
  runScene();
  Result r;
  // The request is still accepted here; the failure arrives through the callback after the frame.
  engine::captureScreen(into(r), "shot.png");
  frame();
  settle();
  ASSERT_EQ(r.calls, 1);
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(engine::FileUtils::instance().isFileExist(r.path));
}

}  // namespace
