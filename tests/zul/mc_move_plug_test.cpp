/*
 * Checks the plug-in that moves and turns a MatrixControl over time. An order such as movePos,
 * setTarget or targetRot stores rates and goals and raises flag bits; each control update then
 * advances the pose, and a bit drops once its goal is reached. Most tests step the control by hand
 * and compare the pose after each step, so they also fix in which update an order ends. Steps are
 * often chosen to be exact in binary, which allows equality without a tolerance.
 */
#include "zul/McMovePlug.h"

#include <gtest/gtest.h>

#include <cmath>

#include "math/MathExpect.h"
#include "zul/MatrixControl.h"

namespace {

using mathtest::expectNear;
using zul::McMovePlug;
using zul::math::Vector3;

// Joins a control and its plug-in for one test. Both know each other by address, so a Mover must
// stay where it was built. The control is declared first and therefore outlives the plug-in.
struct Mover {
  Mover() { control.addPlug(&plug); }
  zul::MatrixControl control;
  McMovePlug plug;
};

TEST(McMovePlug, SpeedsConvertFromKilometresPerHour) {
  struct Case {
    // The mode is a factor as well as a switch: 0 takes the speed as given, and other values
    // convert and multiply. 5 becomes about 1.39 in mode 1 and 2.78 in mode 2.
    float mode, given, speed;
  } cases[] = {
      {0.0f, 5.0f, 5.0f},
      {1.0f, 5.0f, 5.0f * 1000.0f / 3600.0f},
      {2.0f, 5.0f, 5.0f * 1000.0f / 3600.0f * 2.0f},
  };
  for (const Case& c : cases) {
    Mover m;
    m.plug.setSpeedMode(c.mode);
    m.plug.movePos(c.given);
    EXPECT_EQ(m.plug.speed, c.speed);
    m.control.update(1.0f);
    // One second along the untouched forward axis, so z equals the speed.
    expectNear(*m.control.getPos(), {0, 0, c.speed}, 0.0f);
  }
  EXPECT_NEAR(5.0f * 1000.0f / 3600.0f, 1.3889f, 1e-4f);

  Mover m;
  m.plug.movePos(0);
  EXPECT_FALSE(m.plug.isMove());
  m.plug.movePos(2);
  m.plug.movePos(0);  // a zero speed leaves the bit as it was
  EXPECT_EQ(m.plug.flags, McMovePlug::MOVE_POS);
  m.plug.reset();
  EXPECT_FALSE(m.plug.isMove());
}

TEST(McMovePlug, DiffRotTakesTheShortWayAcrossTheSeam) {
  struct Case {
    // From 3 to -3 the target is lifted by a full turn, giving about 0.28 instead of -6. From 0.1
    // to -0.1 the lift gives about 6.08, more than half a turn, so it is taken off again and
    // leaves -0.2. The expected values repeat these operations in order because the comparison is
    // exact.
    float current, target, diff;
  } cases[] = {
      {0.0f, 0.5f, 0.5f},
      {3.0f, -3.0f, (-3.0f + 6.2831855f) - 3.0f},
      {-3.0f, 3.0f, (3.0f - 6.2831855f) + 3.0f},
      {0.1f, -0.1f, (-0.1f + 6.2831855f) - 0.1f - 6.2831855f},
      {1.0f, 1.00005f, 0.0f},  // below 1e-4 counts as reached
  };
  for (const Case& c : cases) {
    Mover m;
    m.control.setRot(c.current, c.current, 7.0f);
    Vector3 d = m.plug.getDiffRot({c.target, c.target, 1.0f});
    EXPECT_EQ(d.x, c.diff) << c.current << " -> " << c.target;
    EXPECT_EQ(d.y, c.diff) << c.current << " -> " << c.target;
    // Roll takes no part, even with 7 against 1.
    EXPECT_EQ(d.z, 0.0f);
  }
}

TEST(McMovePlug, TargetAtFacesThePointAndFastTurnsSnap) {
  Mover m;
  m.plug.targetAt({3, 0, 4}, 360.0f, 0.0f);
  expectNear(m.plug.turnTo, {0, std::atan2(3.0f, 4.0f), 0}, 0.0f);
  EXPECT_EQ(m.plug.flags, McMovePlug::MOVE_TARGET_ROT | McMovePlug::MOVE_LR_ROT);
  // The step of 360 / 60 = 6 radians far exceeds the 0.64 needed, so the yaw lands on the target
  // in one update and both bits drop.
  m.control.update(1.0f / 60.0f);
  EXPECT_EQ(m.control.getRot()->y, std::atan2(3.0f, 4.0f));
  EXPECT_EQ(m.plug.flags, 0);

  Mover up;
  up.plug.targetAt({0, 3, 4}, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(up.plug.turnTo.x, -std::atan2(3.0f, 4.0f));  // looking up is a negative pitch
  Mover same;
  // The mover's own position gives no direction to face; the goal stays at zero.
  same.plug.targetAt({0, 0, 0}, 1.0f, 1.0f);
  expectNear(same.plug.turnTo, {0, 0, 0}, 0.0f);
}

TEST(McMovePlug, TurnStepsTowardTheTargetAndEndsThere) {
  struct Case {
    float target;
    // Four steps of 0.125 reach 0.5, yet the order is still active then. The fifth update finds no
    // difference left and clears the bits, hence the repeated last value.
    float yaws[5];
  } cases[] = {
      {0.5f, {0.125f, 0.25f, 0.375f, 0.5f, 0.5f}},
      {-0.5f, {-0.125f, -0.25f, -0.375f, -0.5f, -0.5f}},  // the rate's sign follows the difference
  };
  for (const Case& c : cases) {
    Mover m;
    m.plug.targetRot({0, c.target, 0}, 1.0f, 0.0f);
    for (float yaw : c.yaws) {
      EXPECT_TRUE(m.plug.isMove());
      m.control.update(0.125f);
      EXPECT_EQ(m.control.getRot()->y, yaw);
    }
    EXPECT_EQ(m.plug.flags, 0);
  }
}

TEST(McMovePlug, TurnThatOvershootsSnapsToTheTarget) {
  Mover m;
  m.plug.targetRot({0.2f, 0.5f, 0}, 0.01f, 0.01f);
  // The stored rates still point upwards from the old pose. A step is only 0.01 * 0.125 = 0.00125,
  // so the snap back comes from having passed the target, not from a step large enough to cover
  // the gap.
  m.control.setRot(0.3f, 0.7f, 0);  // now past the target on both axes
  m.control.update(0.125f);
  EXPECT_EQ(m.control.getRot()->x, 0.2f);
  EXPECT_EQ(m.control.getRot()->y, 0.5f);
  EXPECT_EQ(m.plug.flags, 0);
}

TEST(McMovePlug, TargetMoveStopsExactlyOnTheTarget) {
  Mover m;
  m.plug.setTarget({0, 0, 2.5f}, 1.0f);
  // The last step could cover 1.0 but only 0.5 is left, so it is cut short.
  const float zs[] = {1.0f, 2.0f, 2.5f};
  for (float z : zs) {
    EXPECT_TRUE(m.plug.flags & McMovePlug::MOVE_TARGET);
    m.control.update(1.0f);
    expectNear(*m.control.getPos(), {0, 0, z}, 0.0f);
  }
  EXPECT_EQ(m.plug.flags, 0);

  m.plug.setTarget({0, 0, 2.5f}, 1.0f);  // already there
  EXPECT_EQ(m.plug.flags, 0);
  m.plug.setTargetTime({0, 0, 2.5f}, 1.0f);
  EXPECT_EQ(m.plug.flags, 0);

  Mover timed;
  timed.plug.setSpeedMode(1.0f);
  // The distance 5 over 2 seconds gives 2.5; a conversion in mode 1 would have made it about 0.69.
  timed.plug.setTargetTime({3, 0, 4}, 2.0f);
  EXPECT_EQ(timed.plug.speed, 2.5f);  // never converted
  EXPECT_EQ(timed.plug.flags, McMovePlug::MOVE_TARGET);
}

TEST(McMovePlug, LengthMoveEndsWithTheExactRemainder) {
  Mover m;
  // The direction is reduced to unit length, so its size of 10 affects neither speed nor distance.
  m.plug.setLengthMove({0, 0, 10}, 1.0f, 2.5f);
  expectNear(m.plug.moveDir, {0, 0, 1}, 0.0f);
  const float zs[] = {1.0f, 2.0f, 2.5f};
  for (float z : zs) {
    EXPECT_TRUE(m.plug.flags & McMovePlug::MOVE_LENGTH);
    m.control.update(1.0f);
    expectNear(*m.control.getPos(), {0, 0, z}, 0.0f);
  }
  EXPECT_EQ(m.plug.flags, 0);
  m.control.update(1.0f);
  expectNear(*m.control.getPos(), {0, 0, 2.5f}, 0.0f);
}

TEST(McMovePlug, BrakingToZeroEndsTheForwardMoveToo) {
  Mover m;
  m.plug.setSpeedMode(1.0f);
  m.plug.movePos(100);
  const float v = 100.0f * 1000.0f / 3600.0f;
  // The rate comes from v² = 2 * a * s: from 27.78 to 0 within 50 gives -771.6 / 100.
  m.plug.accMovePos(0, 50);
  EXPECT_FLOAT_EQ(m.plug.accel, -(v * v) / 100.0f);
  EXPECT_NEAR(m.plug.accel, -7.716f, 1e-3f);
  float z = 0, speed = v;
  for (int step = 0; step < 3; ++step) {
    m.control.update(1.0f);
    z += speed;  // the forward step uses the speed from before this step's acceleration
    speed += m.plug.accel;
    EXPECT_FLOAT_EQ(m.control.getPos()->z, z);
    EXPECT_FLOAT_EQ(m.plug.speed, speed);
    EXPECT_EQ(m.plug.flags, McMovePlug::MOVE_POS | McMovePlug::MOVE_ACC);
  }
  // The speed has gone 27.78, 20.06, 12.35, 4.63. One more step would make it negative, so it is
  // held at 0 and the forward bit drops together with the acceleration bit.
  m.control.update(1.0f);
  EXPECT_EQ(m.plug.speed, 0.0f);
  EXPECT_EQ(m.plug.flags, 0);
  const float stopped = m.control.getPos()->z;
  m.control.update(1.0f);
  EXPECT_EQ(m.control.getPos()->z, stopped);
}

TEST(McMovePlug, AcceleratingEndsAtTheTargetSpeed) {
  struct Case {
    // In mode 1, 36 becomes 10, and 10² / (2 * 25) = 2. In mode 2 it becomes 20, and 20² / (2 * 25
    // * 2) = 4.
    float mode, target, length, accel;
  } cases[] = {
      {0.0f, 10.0f, 25.0f, 2.0f},
      {1.0f, 36.0f, 25.0f, 10.0f * 10.0f / 50.0f},
      {2.0f, 36.0f, 25.0f, 20.0f * 20.0f / 100.0f},  // the factor divides once more
  };
  for (const Case& c : cases) {
    Mover m;
    m.plug.setSpeedMode(c.mode);
    m.plug.accMovePos(c.target, c.length);
    EXPECT_FLOAT_EQ(m.plug.accel, c.accel);
    // The cap makes an order that never ends fail the checks below instead of hanging the run;
    // these cases need about ten steps.
    for (int i = 0; i < 100 && m.plug.isMove(); ++i) m.control.update(0.5f);
    EXPECT_EQ(m.plug.speed, m.plug.targetSpeed);
    EXPECT_EQ(m.plug.flags, 0);
  }
}

}  // namespace
