/*
 * Sets the look point, distance and angles of the camera manager and checks where the 3D camera
 * ends up, how limits apply and which ground point a tap meets. The setters only store their
 * values. update() wraps the azimuth, clamps the values to the limit boxes and moves the camera at
 * once, while updateAnime() lets it glide there over the following frames without clamping. A test
 * therefore calls one of the two before it reads the camera.
 */
#include "game/scene/CameraManagerImplement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/FrameBuffer.h"
#include "game/StationObjectFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class CameraManagerTest : public stationtest::StationObjectTest {
 protected:
  engine::Camera* camera() { return cameras->get3DCamera(); }
  // The tolerance holds for each axis by itself, not for the distance between the points.
  static void expectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
  }
};

TEST_F(CameraManagerTest, InitStandsTheCameraOnTheOrbitLookingAtTheLookPoint) {
  ASSERT_EQ(camera(), manager->get3DCamera());
  EXPECT_EQ(cameras->getLookLen(), 20.0f);
  EXPECT_EQ(cameras->getLookPos(), Vec3(0.0f, 0.0f, -2.5f));
  EXPECT_EQ(cameras->getLookRot(), Vec3(30.0f, 40.0f, 0.0f));
  // Length 20 at 30 degrees up gives a height of 10 and a ground distance of 17.32. Turned by 40
  // degrees, that is 11.13 along x and 13.27 along z, to which the look point's z of -2.5 is
  // added.
  expectNear(camera()->getPosition3D(), Vec3(11.1334f, 10.0f, 13.2683f - 2.5f));
  // Looking at it: the look point is at the centre of the screen, and so is the ground point
  // under the centre.
  const Vec2 centre = camera()->project(cameras->getLookPos());
  // The screen is 960 by 640 here, so its centre is 480, 320.
  EXPECT_NEAR(centre.x, 480.0f, 0.01f);
  EXPECT_NEAR(centre.y, 320.0f, 0.01f);
  const auto ground = cameras->getTouch2Dto3D(Vec2(480.0f, 320.0f));
  ASSERT_TRUE(ground.has_value());
  expectNear(*ground, cameras->getLookPos());
}

// One update adds or takes off at most one turn, so 800 needs two: 440, then 80. Exactly 360 is
// not above the limit and stays 360, not 0.
TEST_F(CameraManagerTest, AzimuthWrapsOneTurnPerUpdate) {
  struct Case {
    float set, first, second;
  };
  const Case cases[] = {{370.0f, 10.0f, 10.0f},
                        {-30.0f, 330.0f, 330.0f},
                        {800.0f, 440.0f, 80.0f},
                        {360.0f, 360.0f, 360.0f},
                        {0.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    cameras->setLookRot(30.0f, c.set, 0.0f);
    cameras->update();
    EXPECT_EQ(cameras->getLookRot().y, c.first);
    cameras->update();
    EXPECT_EQ(cameras->getLookRot().y, c.second);
  }
}

TEST_F(CameraManagerTest, LimitsClampAtUpdateAndSurviveSwitchingOff) {
  // The first corner is the minimum and the second the maximum, for each axis.
  cameras->limitLookPos(Vec3(0.0f, 0.0f, -2.5f), Vec3(5.0f, 0.0f, 0.0f));
  cameras->limitLookRot(Vec3(1.5f, 0.0f, 0.0f), Vec3(90.0f, 360.0f, 0.0f));
  cameras->setLookPos(4.0f, 0.0f, -1.0f);
  // Added to the stored point: 4 + 3, 0 + 2 and -1 - 9 give 7, 2, -10, outside the box on every
  // axis.
  cameras->addLookPos(3.0f, 2.0f, -9.0f);
  EXPECT_EQ(cameras->getLookPos(), Vec3(7.0f, 2.0f, -10.0f));  // stored as given until update
  cameras->setLookRot(120.0f, 10.0f, 5.0f);
  cameras->update();
  // Each axis is clamped alone: 7 goes down to 5, 2 down to 0 and -10 up to -2.5.
  EXPECT_EQ(cameras->getLookPos(), Vec3(5.0f, 0.0f, -2.5f));
  EXPECT_EQ(cameras->getLookRot(), Vec3(90.0f, 10.0f, 0.0f));

  // Switching off only stops the clamping; the boxes are kept and apply again at the first update
  // after switching on.
  cameras->setLimitEnable(false);
  cameras->setLookPos(-3.0f, 1.0f, 4.0f);
  cameras->update();
  EXPECT_EQ(cameras->getLookPos(), Vec3(-3.0f, 1.0f, 4.0f));
  cameras->setLimitEnable(true);
  cameras->update();
  EXPECT_EQ(cameras->getLookPos(), Vec3(0.0f, 0.0f, 0.0f));

  // An upside-down box gives its maximum.
  cameras->limitLookPos(Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f));
  // With 3 as minimum and 1 as maximum, x = 0 is first raised to 3 and then lowered to 1, so the
  // maximum wins.
  cameras->update();
  EXPECT_EQ(cameras->getLookPos().x, 1.0f);

  // A new scene's camera opens the boxes again but keeps the switch.
  cameras->setLimitEnable(false);
  cameras->init(camera());
  cameras->setLimitEnable(true);
  // Far outside the boxes set above; it stays as given only because init() opened them.
  cameras->setLookPos(500.0f, 0.0f, 0.0f);
  cameras->update();
  EXPECT_EQ(cameras->getLookPos().x, 500.0f);
}

TEST_F(CameraManagerTest, UpdateAnimeGlidesToTheUnclampedPose) {
  cameras->limitLookPos(Vec3(0.0f, 0.0f, -2.5f), Vec3(5.0f, 0.0f, 0.0f));
  cameras->setLookPos(8.0f, 0.0f, -2.5f);
  cameras->setLookRot(80.0f, 0.0f, 0.0f);
  const Vec3 start = camera()->getPosition3D();
  // The goal comes from the stored look values, so x = 8 counts in full although the box ends at
  // 5.
  const Vec3 target = static_cast<game::CameraManagerImplement*>(cameras)->cameraPosition();
  cameras->updateAnime(1.0f);
  expectNear(camera()->getPosition3D(), start);  // nothing moves before the first frame

  float lastDistance = camera()->getPosition3D().distance(target);
  // Four frames of 0.25 make up the 1 second of the glide, and each must bring the camera nearer.
  for (int i = 0; i < 4; ++i) {
    frame(0.25f);
    const float distance = camera()->getPosition3D().distance(target);
    EXPECT_LT(distance, lastDistance);
    lastDistance = distance;
  }
  expectNear(camera()->getPosition3D(), target);
  // A look angle of 80 degrees from above becomes a pitch of -80, since the camera is turned
  // downwards.
  expectNear(camera()->getRotation3D(), Vec3(-80.0f, 0.0f, 0.0f), 0.01f);
  EXPECT_EQ(cameras->getLookPos().x, 8.0f);
  // The glide left x at 8; the next plain update clamps it to 5, so calling update() after a glide
  // can shift the view.
  cameras->update();
  EXPECT_EQ(cameras->getLookPos().x, 5.0f);
}

TEST_F(CameraManagerTest, GroundPointOnlyWhereTheSightComesDownAhead) {
  cameras->setLookRot(30.0f, 0.0f, 0.0f);
  cameras->update();
  // The lower left corner, the centre and a point at the right edge above the centre, all of which
  // see the ground at this angle.
  for (const Vec2 p : {Vec2(0.0f, 639.0f), Vec2(480.0f, 320.0f), Vec2(959.0f, 200.0f)}) {
    const auto ground = cameras->getTouch2Dto3D(p);
    ASSERT_TRUE(ground.has_value());
    EXPECT_EQ(ground->y, 0.0f);
    // The point is where the tap is.
    const Vec2 back = camera()->project(*ground);
    // Projecting the ground point back has to land on the tapped pixel, which tests both
    // directions against each other.
    EXPECT_NEAR(back.x, p.x, 0.05f);
    EXPECT_NEAR(back.y, p.y, 0.05f);
  }
  // Nearly level, the top of the screen looks over the horizon; from below the ground nothing
  // is ahead either.
  cameras->setLookRot(1.5f, 0.0f, 0.0f);
  cameras->update();
  EXPECT_FALSE(cameras->getTouch2Dto3D(Vec2(480.0f, 0.0f)).has_value());
  EXPECT_TRUE(cameras->getTouch2Dto3D(Vec2(480.0f, 639.0f)).has_value());
  // Limits are switched off so that no box can hold the angle back from -30.
  cameras->setLimitEnable(false);
  cameras->setLookRot(-30.0f, 0.0f, 0.0f);
  cameras->update();
  EXPECT_FALSE(cameras->getTouch2Dto3D(Vec2(480.0f, 320.0f)).has_value());
}

TEST_F(CameraManagerTest, FrameBufferTakesTheCameraOffScreen) {
  // Both are null until createFbo() is called, so users have to check for null.
  EXPECT_EQ(cameras->getFbo(), nullptr);
  EXPECT_EQ(cameras->getRenderScreen(), nullptr);
  cameras->createFbo(320.0f, 200.0f);
  engine::FrameBuffer* fbo = cameras->getFbo();
  ASSERT_NE(fbo, nullptr);
  EXPECT_EQ(fbo->getFid(), 1);
  EXPECT_EQ(fbo->getWidth(), 320u);
  EXPECT_EQ(fbo->getHeight(), 200u);
  ASSERT_NE(fbo->getRenderTarget(), nullptr);
  ASSERT_NE(fbo->getDepthStencilTarget(), nullptr);
  // createFbo() also hands the buffer to the camera, which stays a perspective one.
  EXPECT_EQ(camera()->getFrameBufferObject(), fbo);
  EXPECT_EQ(camera()->getType(), engine::Camera::Type::Perspective);
}

}  // namespace
