/// @file The frame-buffer test scene: what it builds, the one-finger camera drag, and a picture.
#include <gtest/gtest.h>

#include "devtools/FrameBufferScene.h"
#include "devtools/RenderSceneFixture.h"
#include "engine/render/FrameBuffer.h"
#include "engine/scene/Camera.h"
#include "gc/Model.h"

namespace {

using game::FrameBufferScene;

class FrameBufferSceneTest : public rendertest::RenderSceneTest {
 protected:
  void SetUp() override {
    RenderSceneTest::SetUp();
    loadAllLists();
    scene = start<FrameBufferScene>("game::FrameBufferScene");
    ASSERT_NE(scene, nullptr);
    frame(kStep);
  }

  /// Fingers down at from, then one move of them all by delta, in a frame of dt.
  void drag(std::vector<engine::Touch>& fingers, engine::Vec2 delta, float dt) {
    // The frame runs before the touches, so dt is the latest frame time when the move arrives.
    frame(dt);
    std::vector<engine::Touch*> touches;
    for (size_t i = 0; i < fingers.size(); ++i) {
      // Fingers lie 100 apart: the first at (400, 300), the second at (500, 300).
      engine::Vec2 at(400.0f + 100.0f * i, 300.0f);
      fingers[i].reset();
      // The last argument is the same point with y counted from the other edge of the 720 high
      // surface: 300 becomes 420.
      fingers[i].setTouchInfo(static_cast<int>(i), at, engine::Vec2(at.x, 720.0f - at.y));
      // The list points into the caller's vector, which must not grow until the last dispatch is
      // done.
      touches.push_back(&fingers[i]);
    }
    dispatch(engine::EventTouch::Code::Began, touches);
    for (size_t i = 0; i < fingers.size(); ++i) {
      engine::Vec2 at = fingers[i].getLocation() + delta;
      fingers[i].setTouchInfo(static_cast<int>(i), at, engine::Vec2(at.x, 720.0f - at.y));
    }
    dispatch(engine::EventTouch::Code::Moved, touches);
    dispatch(engine::EventTouch::Code::Ended, touches);
  }
  static void dispatch(engine::EventTouch::Code code, const std::vector<engine::Touch*>& touches) {
    engine::EventTouch event(code, touches);
    director().getEventDispatcher().dispatchTouchEvent(event);
  }
  /// The camera back at its start, looking at the origin.
  void resetCamera() {
    // The start position the two-finger check expects, so a second drag can be measured from the
    // same z of 100.
    scene->getMainCamera()->setPosition3D(engine::Vec3(0, 30, 100));
    scene->getMainCamera()->lookAt(engine::Vec3(0, 0, 0));
  }

  FrameBufferScene* scene = nullptr;
};

TEST_F(FrameBufferSceneTest, BuildsTwoCamerasAndAHalfSizeBuffer) {
  engine::FrameBuffer* buffer = scene->getFrameBuffer();
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->getFid(), 1);
  // Half of the 1280 x 720 surface on each side.
  EXPECT_EQ(buffer->getWidth(), 640u);
  EXPECT_EQ(buffer->getHeight(), 360u);
  EXPECT_EQ(buffer->getClearColor().b, 0.5f);
  EXPECT_EQ(scene->getBufferCamera()->getFrameBufferObject(), buffer);
  EXPECT_EQ(scene->getBufferCamera()->getCameraFlag(), FrameBufferScene::kBufferFlag);
  EXPECT_EQ(scene->getMainCamera()->getCameraFlag(), FrameBufferScene::kMainFlag);
  ASSERT_NE(scene->getMovingModel(), nullptr);
  // Half way out after 7.5 s, back home after 30 s.
  for (int i = 0; i < 75; ++i) frame(0.1f);
  // Covering 100 units in 7.5 s is about 1.3 units per 0.1 s step, so the tolerance of 1.5 allows
  // for roughly one step of rounding in the summed time.
  EXPECT_NEAR(scene->getMovingModel()->getPosition3D().x, 100.0f, 1.5f);
  for (int i = 0; i < 225; ++i) frame(0.1f);
  EXPECT_NEAR(scene->getMovingModel()->getPosition3D().x, 0.0f, 1.5f);
}

TEST_F(FrameBufferSceneTest, OneFingerMovesTheCameraOverTheGroundByTheFrameTime) {
  std::vector<engine::Touch> two(2), one(1);
  // Two fingers must leave the camera alone. This goes first because the one-finger drag below
  // relies on the camera still being at its start.
  drag(two, engine::Vec2(0, -60), 1.0f / 30.0f);
  EXPECT_EQ(scene->getMainCamera()->getPosition3D(), engine::Vec3(0, 30, 100));

  drag(one, engine::Vec2(0, -60), 1.0f / 30.0f);
  // Slow and fast name the frame rate, 30 and 60 frames a second, not the speed of the camera.
  const engine::Vec3 slow = scene->getMainCamera()->getPosition3D();
  resetCamera();
  drag(one, engine::Vec2(0, -60), 1.0f / 60.0f);
  const engine::Vec3 fast = scene->getMainCamera()->getPosition3D();
  // Dragged down, the camera goes forward (toward -z) and keeps its height.
  EXPECT_FLOAT_EQ(slow.y, 30.0f);
  EXPECT_FLOAT_EQ(fast.y, 30.0f);
  // The longer frame carries the camera further, so its z is the smaller one.
  EXPECT_LT(slow.z, fast.z);
  EXPECT_LT(fast.z, 100.0f);
  // The same drag in a frame of 1/30 s must cover twice the way it covers in 1/60 s. The ways are
  // measured back from the starting z of 100, as z falls when the camera goes forward.
  EXPECT_NEAR(100.0f - slow.z, 2.0f * (100.0f - fast.z), 1e-3f);
}

TEST_F(FrameBufferSceneTest, TheSpinningTrainInTheMiddle) {
  // A fixed half second of turning, 30 steps of 1/60 s, so the train stands at the same angle in
  // each run.
  for (int i = 0; i < 30; ++i) frame(1.0f / 60.0f);
  EXPECT_TRUE(enginetest::matchesGolden("frame_buffer_scene", drawFrame(), 8, 2000));
}

}  // namespace
