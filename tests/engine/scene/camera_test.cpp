/*
 * Checks a perspective camera three ways: mapping between view and world points, aiming and
 * culling, and drawing into a frame buffer. The geometry tests build cameras without a running
 * scene and compare results with values worked out by hand. The frame buffer test needs a running
 * scene and a rendered frame, because the pass a node is drawn in is known only while the renderer
 * executes its command. A probe node records that pass, and the test reads the record after the
 * frame.
 */
#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/FrameBuffer.h"

namespace {

using engine::AABB;
using engine::Camera;
using engine::Vec2;
using engine::Vec3;
using enginetest::EngineTest;

// The tolerance is absolute and applies to each axis, so checks on points far from the origin pass
// a wider one.
void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The station view: 45 degrees over the 960 x 640 test view, orbiting (0, 0, -2.5) at 20 units,
// 30 degrees up and 40 degrees round.
Camera* stationCamera() {
  Camera* camera = Camera::createPerspective(45.0f, 960.0f / 640.0f, 0.1f, 300.0f);
  const float rx = engine::degreesToRadians(30.0f), ry = engine::degreesToRadians(40.0f);
  Vec3 look(0, 0, -2.5f);
  // The offset is a unit direction scaled by 20: about (0.557, 0.5, 0.663) gives (11.1, 10, 13.3),
  // which puts the eye near (11.1, 10, 10.8). The position is set before lookAt, which aims from
  // wherever the camera stands.
  camera->setPosition3D(
      look + Vec3(std::cos(rx) * std::sin(ry), std::sin(rx), std::cos(rx) * std::cos(ry)) * 20.0f);
  camera->lookAt(look);
  return camera;
}

using CameraTest = EngineTest;

TEST_F(CameraTest, UnprojectAtBothDepthsProjectsBackToTheTouch) {
  Camera* camera = stationCamera();
  const Vec2 touches[] = {{480, 320}, {0, 0}, {959, 639}, {100, 500}, {700, 40}};
  for (const Vec2& t : touches) {
    // The third component picks the depth: -1 is the near plane and 1 the far plane.
    Vec3 nearPoint = camera->unproject(Vec3(t.x, t.y, -1.0f));
    Vec3 farPoint = camera->unproject(Vec3(t.x, t.y, 1.0f));
    Vec2 a = camera->project(nearPoint), b = camera->project(farPoint);
    // Single-precision inverse of a 0.1 to 300 projection: a twentieth of a unit.
    EXPECT_NEAR(a.x, t.x, 0.05f);
    EXPECT_NEAR(a.y, t.y, 0.05f);
    EXPECT_NEAR(b.x, t.x, 0.05f);
    EXPECT_NEAR(b.y, t.y, 0.05f);
    // The far point lies 3000 times farther along the same line of sight.
    Vec3 eye = camera->getPosition3D();
    // Normalising leaves only direction, so the very different distances do not matter. A dot
    // product above 0.99999 allows about a quarter of a degree between the two lines.
    Vec3 d1 = (nearPoint - eye).normalized(), d2 = (farPoint - eye).normalized();
    EXPECT_GT(d1.dot(d2), 0.99999f);
  }
  // The look point is at the centre of the view.
  Vec2 centre = camera->project(Vec3(0, 0, -2.5f));
  EXPECT_NEAR(centre.x, 480.0f, 0.01f);
  EXPECT_NEAR(centre.y, 320.0f, 0.01f);
}

TEST_F(CameraTest, ViewCoordinatesRunDownFromTheTopLeft) {
  // With 90 degrees of vertical view the half height at distance 1 is tan 45 = 1, and the aspect
  // of 1.5 makes the half width 1.5.
  Camera* camera = Camera::createPerspective(90.0f, 1.5f, 1.0f, 100.0f);
  // Unturned at the origin: the top left corner of the near plane is (-1.5, 1, -1).
  expectNear(camera->unproject(Vec3(0, 0, -1)), Vec3(-1.5f, 1.0f, -1.0f));
  expectNear(camera->unproject(Vec3(960, 640, -1)), Vec3(1.5f, -1.0f, -1.0f));
  expectNear(camera->unproject(Vec3(480, 320, 1)), Vec3(0, 0, -100.0f), 0.05f);
  // At distance 1 the top edge is at y = 1, so 0.5 lies halfway up from the centre: 320 - 160 =
  // 160. An upward y axis would give 480 instead.
  Vec2 above = camera->project(Vec3(0, 0.5f, -1));
  EXPECT_NEAR(above.y, 160.0f, 0.01f);
}

TEST_F(CameraTest, LookAtLeavesEulerAnglesThatAimTheCamera) {
  Camera* camera = stationCamera();
  // The pitch is negative because the eye stands 30 degrees above its target and looks down; the
  // yaw equals the orbit angle.
  expectNear(camera->getRotation3D(), Vec3(-30.0f, 40.0f, 0.0f), 1e-3f);
  // A camera looks along its own negative z axis, and transformVector turns that axis without
  // adding the position.
  Vec3 forward = camera->getNodeToWorldTransform().transformVector(Vec3(0, 0, -1));
  expectNear(forward, (Vec3(0, 0, -2.5f) - camera->getPosition3D()).normalized(), 1e-5f);
  // Straight down: the up vector alone cannot fix the roll, the view must still aim down.
  Camera* top = Camera::createPerspective(45.0f, 1.5f, 0.1f, 300.0f);
  top->setPosition3D(Vec3(22, 88, 22));
  // The target is 88 below and 1 to the side, so the view is only about 0.65 degrees off vertical,
  // almost parallel to the up vector.
  top->lookAt(Vec3(22, 0, 23));
  forward = top->getNodeToWorldTransform().transformVector(Vec3(0, 0, -1));
  expectNear(forward, Vec3(0, -88, 1).normalized(), 1e-5f);
  Vec3 before = top->getRotation3D();
  top->lookAt(top->getPosition3D());  // degenerate: nothing changes
  EXPECT_EQ(top->getRotation3D(), before);
}

TEST_F(CameraTest, FrustumTestOfWorldBoxes) {
  Camera* camera = stationCamera();
  EXPECT_TRUE(camera->isVisibleInFrustum(AABB(Vec3(-1, -1, -3.5f), Vec3(1, 1, -1.5f))));
  // Behind the camera, and far off to one side.
  Vec3 behind = camera->getPosition3D() * 2.0f;
  // Doubling the position moves the box centre about 18 units behind the eye, so a box reaching 1
  // unit each way stays wholly behind it.
  EXPECT_FALSE(camera->isVisibleInFrustum(AABB(behind - Vec3(1, 1, 1), behind + Vec3(1, 1, 1))));
  EXPECT_FALSE(camera->isVisibleInFrustum(AABB(Vec3(200, 0, 0), Vec3(201, 1, 1))));
}

/// Records the pass each of its draws ran in.
class PassProbe : public engine::Node {
 public:
  static PassProbe* create() { return engine::makeAutoreleased<PassProbe>(); }
  std::vector<engine::RenderPassInfo> seen;
  void draw(engine::Renderer* renderer, const engine::Mat4& t, uint32_t flags) override {
    m_command.init(0.0f, t, flags);
    // The pass is read when the renderer runs the command, not when draw queues it. The renderer
    // gets a pointer to the command, so it is a member that outlives draw, and the probe must live
    // until the frame is rendered.
    m_command.func = [this] {
      seen.push_back(*engine::Director::instance().getRenderer().getCurrentPass());
    };
    renderer->addCommand(&m_command);
  }

 private:
  engine::CustomCommand m_command;
};

TEST_F(CameraTest, CameraWithAFrameBufferDrawsIntoItWithItsClearColour) {
  engine::Scene* scene = runScene();
  engine::FrameBuffer* fb = engine::FrameBuffer::create(1, 480, 640);
  ASSERT_NE(fb, nullptr);
  ASSERT_TRUE(fb->attachRenderTarget(engine::RenderTarget::create(480, 640)));
  ASSERT_TRUE(fb->attachDepthStencilTarget(engine::RenderTargetDepthStencil::create(480, 640)));
  // The height differs from the buffer's 640, so this target is refused.
  EXPECT_FALSE(fb->attachRenderTarget(engine::RenderTarget::create(480, 320)));
  EXPECT_NE(fb->getRenderTarget()->getTexture(), nullptr);
  fb->setClearColor(engine::Color4F(0, 0, 0.5f, 1));

  Camera* camera = Camera::createPerspective(45.0f, 0.75f, 0.1f, 300.0f);
  camera->setCameraFlag(engine::CameraFlag::USER1);
  camera->setFrameBufferObject(fb);
  scene->addChild(camera);
  PassProbe* probe = PassProbe::create();
  // Only the USER1 bit is set, which keeps the probe out of other cameras' passes and makes one
  // record per frame the expected count.
  probe->setCameraMask(static_cast<uint16_t>(engine::CameraFlag::USER1));
  scene->addChild(probe);
  frame();
  ASSERT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(probe->seen[0].target, fb);
  EXPECT_TRUE(probe->seen[0].clearColorBuffer);
  EXPECT_EQ(probe->seen[0].clearColor, engine::Color4F(0, 0, 0.5f, 1));

  camera->setFrameBufferObject(nullptr);
  // Records pile up over frames, so the first frame's entry must go before the count is checked
  // again.
  probe->seen.clear();
  frame();
  ASSERT_EQ(probe->seen.size(), 1u);
  EXPECT_EQ(probe->seen[0].target, nullptr);
}

}  // namespace
