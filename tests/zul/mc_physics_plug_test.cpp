/*
 * Checks a plug-in that moves a control by the laws of uniform acceleration. A drive along one
 * direction combines speed, power, friction and a speed limit, while gravity acts on each axis
 * separately. Setters change the motion, and each control update adds the distance covered in that
 * step to the position.
 */
#include "zul/McPhysicsPlug.h"

#include <gtest/gtest.h>

#include "math/MathExpect.h"
#include "zul/MatrixControl.h"

namespace {

using mathtest::expectNear;
using zul::McPhysicsPlug;

// Mass 2 halves every force: a power of 4 gives an acceleration of 2 along x.
struct Body {
  Body() {
    control.addPlug(&plug);
    plug.setMass(2);
    plug.setDir({1, 0, 0});
  }
  zul::MatrixControl control;
  McPhysicsPlug plug;
};

TEST(McPhysicsPlug, Formulas) {
  EXPECT_EQ(McPhysicsPlug::prSpeedGet(2, 3, 4), 14.0f);
  EXPECT_EQ(McPhysicsPlug::prSpeedStepGet(1500), 1.5f);
  // Distance from start speed 2, acceleration 3 and time 4: 2 * 4 + 3 * 16 / 2 = 32.
  EXPECT_EQ(McPhysicsPlug::prAccPosGet(2, 3, 4), 32.0f);
  EXPECT_EQ(McPhysicsPlug::prAccGetMassPower(2, 8), 4.0f);
  EXPECT_EQ(McPhysicsPlug::prPowerGetMassAcc(2, 8), 16.0f);
  // Distance and time to a stop from speed 4 at a rate of 2: 16 / 4 = 4, and 4 / 2 = 2.
  EXPECT_EQ(McPhysicsPlug::prPos0GetInitSpeedAcc(4, 2), 4.0f);
  EXPECT_EQ(McPhysicsPlug::prTime0GetInitSpeedAcc(4, 2), 2.0f);
}

TEST(McPhysicsPlug, DriveMovesByTheExactDistanceOfEachStep) {
  Body b;
  b.plug.setSpeed(2);
  b.control.update(0.5f);
  EXPECT_EQ(b.plug.getNowAddMove(), 1.0f);
  b.plug.setPower(4);  // acceleration 2 from here on, a new phase from speed 2
  EXPECT_EQ(b.plug.getNowPower(), 4.0f);
  // Distances since the phase began are 3, 8 and 15; each step moves by the difference.
  const float moves[] = {3.0f, 5.0f, 7.0f};  // 2t + t², step by step
  float x = 1.0f;
  for (float move : moves) {
    b.control.update(1.0f);
    x += move;
    EXPECT_EQ(b.plug.getNowAddMove(), move);
    EXPECT_EQ(b.control.getPos()->x, x);
  }
  EXPECT_EQ(b.plug.getNowSpeed(), 8.0f);
  EXPECT_TRUE(b.plug.isMove());
  b.plug.resetSpeed();
  EXPECT_EQ(b.plug.getNowSpeed(), 0.0f);
}

TEST(McPhysicsPlug, FrictionStopsTheDriveWithoutPushingBack) {
  Body b;
  b.plug.setSpeed(3);
  b.plug.setFricative(-4);  // |-4 / 2|
  EXPECT_EQ(b.plug.drive.friction, 2.0f);
  b.control.update(1.0f);
  EXPECT_EQ(b.plug.getNowSpeed(), 1.0f);
  EXPECT_EQ(b.plug.getNowAddMove(), 2.0f);
  // The sign now opposes the forward motion. Another full step would take the speed from 1 to -1,
  // so the drive stops at 0 and that step adds no distance.
  EXPECT_EQ(b.plug.drive.friction, -2.0f);
  b.control.update(1.0f);
  EXPECT_EQ(b.plug.getNowSpeed(), 0.0f);
  EXPECT_EQ(b.plug.getNowAddMove(), 0.0f);
  EXPECT_FALSE(b.plug.isMove());
  b.control.update(1.0f);
  EXPECT_EQ(b.control.getPos()->x, 2.0f);
}

TEST(McPhysicsPlug, GravityFallsPerAxisAndRestartsOnRequest) {
  Body b;
  b.plug.setGravity({0, -10, 0});
  b.control.update(1.0f);
  b.control.update(1.0f);
  expectNear(*b.control.getPos(), {0, -20, 0}, 0.0f);
  EXPECT_EQ(b.plug.getNowAddMove(), 0.0f);  // the drive did not move
  b.plug.setGravity0(false, true, false);
  // A fall from rest covers 5 in the first second. Without the restart the third second would
  // cover 25 and end at -45.
  b.control.update(1.0f);  // falls again as from rest
  EXPECT_EQ(b.control.getPos()->y, -25.0f);
  EXPECT_EQ(b.plug.gravity[1].speed, -10.0f);
}

TEST(McPhysicsPlug, SpeedLimitMakesTheStepUniform) {
  Body b;
  b.plug.drive.speedLimit = 3;
  b.plug.setPower(4);
  b.control.update(1.0f);
  EXPECT_EQ(b.plug.getNowAddMove(), 1.0f);
  b.control.update(1.0f);  // would reach 4
  EXPECT_EQ(b.plug.getNowSpeed(), 3.0f);
  // The limited speed counts for the whole step, 3 * 1. The limit holds in both directions, as the
  // negative case below shows.
  EXPECT_EQ(b.plug.getNowAddMove(), 3.0f);
  b.plug.setPower(-8);
  b.plug.setSpeed(-1);
  b.control.update(1.0f);  // would reach -5
  EXPECT_EQ(b.plug.getNowSpeed(), -3.0f);
  EXPECT_EQ(b.plug.getNowAddMove(), -3.0f);
}

}  // namespace
