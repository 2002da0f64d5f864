/*
 * Checks that a billboard turns towards the camera drawing it while keeping its position and
 * scale. The test moves one camera to several places, draws a frame at each, and reads the
 * resulting transform from the recorded triangles command.
 */
#include "engine/three/BillBoard.h"

#include <gtest/gtest.h>

#include "engine/ThreeDFixture.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/scene/Camera.h"

namespace {

using engine::Vec3;

// Compares by component with a tolerance, since rotated coordinates carry rounding errors.
void expectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class BillBoardTest : public enginetest::ThreeDTest {};

TEST_F(BillBoardTest, FacesTheVisitingCameraFromWhereverItStands) {
  engine::Scene* scene = runScene();
  engine::Camera* camera = engine::Camera::createPerspective(45.0f, 1.5f, 0.1f, 300.0f);
  camera->setCameraFlag(engine::CameraFlag::USER1);
  scene->addChild(camera);
  writePng("model/billbord/lamp.png");
  engine::BillBoard* b = engine::BillBoard::create("model/billbord/lamp.png");
  ASSERT_NE(b, nullptr);
  // The mask matches the camera's flag, so that this camera draws the billboard.
  b->setCameraMask(static_cast<uint16_t>(engine::CameraFlag::USER1));
  b->setPosition3D(Vec3(1, 2, 3));
  b->setRotation3D(Vec3(0, 0, 45));  // replaced: only the camera decides the orientation
  b->setScale(0.5f);
  scene->addChild(b);
  // Seen from the billboard, the eyes lie at (10, 0, 0), (0, 0, 20) and (-6, 8, -7): along x,
  // along z and oblique.
  const Vec3 eyes[] = {Vec3(11, 2, 3), Vec3(1, 2, 23), Vec3(-5, 10, -4)};
  for (const Vec3& eye : eyes) {
    camera->setPosition3D(eye);
    camera->lookAt(Vec3(1, 2, 3));
    frame();
    const engine::TrianglesCommand* drawn = nullptr;
    // Keeps the last triangles command of the frame.
    for (const auto& r : backend().getRecords())
      if (r.kind == engine::NullRenderBackend::Record::Kind::Triangles)
        drawn = static_cast<const engine::TrianglesCommand*>(r.command);
    ASSERT_NE(drawn, nullptr);
    const engine::Mat4& t = drawn->getTransform();
    // Its middle (the anchor) stays at its position, its face points at the eye, its size is
    // kept and its top leans the camera's way up.
    expectNear(t.transformPoint(Vec3(1, 1, 0)), Vec3(1, 2, 3));
    expectNear(t.transformVector(Vec3(0, 0, 1)).normalized(), (eye - Vec3(1, 2, 3)).normalized());
    // A unit vector along x comes out with length 0.5, the scale set above, so turning does not
    // stretch it.
    EXPECT_NEAR(t.transformVector(Vec3(1, 0, 0)).length(), 0.5f, 1e-5f);
    Vec3 cameraUp = camera->getNodeToWorldTransform().transformVector(Vec3(0, 1, 0));
    EXPECT_GT(t.transformVector(Vec3(0, 1, 0)).dot(cameraUp), 0.0f);
  }
}

}  // namespace
