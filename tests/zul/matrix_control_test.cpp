/*
 * Checks how MatrixControl turns a pose, held as position and angles, into a matrix. Setters
 * change the pose at once; update records the old position, runs the plug-ins in the order they
 * were added, and rebuilds the matrix, with an optional parent applied last. The matrix may belong
 * to the caller, and binding one reads the pose from it. The tests also cover how plug-ins join,
 * move between and leave controls.
 */
#include "zul/MatrixControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math/MathExpect.h"
#include "zul/McMovePlug.h"
#include "zul/McPhysicsPlug.h"

namespace {

using mathtest::expectNear;
using zul::MatrixControl;
using zul::math::Matrix;
using zul::math::Vector3;

constexpr float kHalfPi = 1.5707964f;

TEST(MatrixControl, OutsidePoseChangeReachesTheMatrixOnTheNextUpdate) {
  MatrixControl control;
  expectNear(*control.getMtx(), Matrix::IDENTITY(), 0.0f);
  control.setPos(1, 2, 3);
  control.update(0.1f);
  EXPECT_EQ(control.getMtx()->m[12], 1.0f);
  EXPECT_EQ(control.getMtx()->m[13], 2.0f);
  EXPECT_EQ(control.getMtx()->m[14], 3.0f);
  // posOld is taken at the start of the update, after the outside change.
  EXPECT_FALSE(control.isMove());
  expectNear(*control.getPosOld(), {1, 2, 3}, 0.0f);
  // Made between updates, so the old position is still (1, 2, 3). The difference (3, 0, 4) has
  // length 5, which gives the direction (0.6, 0, 0.8).
  control.addPos(3, 0, 4);
  EXPECT_TRUE(control.isMove());
  EXPECT_FLOAT_EQ(control.getMoveLength(), 5.0f);
  expectNear(control.getMoveDir(), {0.6f, 0, 0.8f});
}

TEST(MatrixControl, PitchAndYawWrapOnceRollNever) {
  // An angle beyond pi gets a single full turn added or subtracted. 3.5 becomes about -2.78, while
  // 10 becomes about 3.72 and stays beyond pi. Pi itself, as a float, is left alone.
  struct Case {
    float in, out;
  } cases[] = {
      {3.5f, 3.5f - 6.2831855f},
      {10.0f, 10.0f - 6.2831855f},  // still above pi: one correction only
      {-3.5f, -3.5f + 6.2831855f},
      {3.1f, 3.1f},
      {-3.1415927f, -3.1415927f},
  };
  for (const Case& c : cases) {
    MatrixControl control;
    control.setRot(c.in, c.in, 10.0f);
    control.update(0.0f);
    EXPECT_EQ(control.getRot()->x, c.out) << c.in;
    EXPECT_EQ(control.getRot()->y, c.out) << c.in;
    EXPECT_EQ(control.getRot()->z, 10.0f);
  }
  EXPECT_NEAR(10.0f - 6.2831855f, 3.72f, 0.01f);
}

TEST(MatrixControl, ForwardAxisComesFromThePreviousMatrix) {
  // Yawing a quarter turn per second while walking one unit per second: each step walks along
  // the heading the previous update ended with.
  MatrixControl control;
  zul::McMovePlug move;
  control.addPlug(&move);
  move.movePos(1);
  move.moveLRRot(kHalfPi);
  const struct {
    Vector3 pos;
    float yaw;
  } steps[] = {
      {{0, 0, 1}, kHalfPi},
      {{1, 0, 1}, 2 * kHalfPi},
      {{1, 0, 0}, 3 * kHalfPi - 6.2831855f},
  };
  // The first step walks along +z of the initial identity, the second along +x and the third along
  // -z, each a quarter turn behind the yaw just reached. The third yaw, about 4.71, wraps to about
  // -1.57.
  for (const auto& s : steps) {
    control.update(1.0f);
    expectNear(*control.getPos(), s.pos, 1e-6f);
    EXPECT_FLOAT_EQ(control.getRot()->y, s.yaw);
  }
}

TEST(MatrixControl, MatrixBuildsFromYawAndPitchAndReadsBack) {
  MatrixControl control;
  control.setRot(0, kHalfPi, 0);  // yaw turns +z toward +x
  control.update(0);
  // Elements 8 to 10 are the image of local +z, which is the forward axis.
  expectNear(Vector3{control.getMtx()->m[8], control.getMtx()->m[9], control.getMtx()->m[10]},
             {1, 0, 0});

  Matrix external;
  external.makeFromRotateXYZ({0.3f, -1.2f, 0});
  external.m[12] = 4;
  external.m[13] = 5;
  external.m[14] = 6;
  // Binding takes the position from m[12] to m[14] and recovers the angles from the rotation part.
  // From here on updates write into the caller's matrix, so it has to stay alive while the control
  // is updated.
  control.bindMatrix(&external);
  expectNear(*control.getPos(), {4, 5, 6}, 0.0f);
  expectNear(*control.getRot(), {0.3f, -1.2f, 0}, 1e-6f);
  EXPECT_EQ(control.getMtx(), &external);
  control.addPos(1, 0, 0);
  control.update(0);
  EXPECT_EQ(external.m[12], 5.0f);
  control.setMtx(Matrix::IDENTITY());
  EXPECT_EQ(external.m[12], 0.0f);
  expectNear(*control.getPos(), {5, 5, 6}, 0.0f);  // the pose is kept

  control.init();
  expectNear(*control.getPos(), {0, 0, 0}, 0.0f);
  expectNear(*control.getRot(), {0, 0, 0}, 0.0f);
}

TEST(MatrixControl, ParentAppliesAfterTheOwnTransform) {
  MatrixControl control;
  control.setPos(1, 0, 0);
  Matrix parent;
  zul::math::RotMatrixZ(parent, Matrix::IDENTITY(), kHalfPi);
  // The own matrix moves to (1, 0, 0) and the parent's quarter turn carries that to (0, 1, 0). The
  // pose stays in local terms, so getPos does not see the parent.
  control.update(0, &parent);
  expectNear(Vector3{control.getMtx()->m[12], control.getMtx()->m[13], control.getMtx()->m[14]},
             {0, 1, 0});
  expectNear(*control.getPos(), {1, 0, 0}, 0.0f);
}

TEST(MatrixControl, DirectionsToPoints) {
  MatrixControl control;
  control.setPos(1, 1, 1);
  // Works from the current position without an update: (3, 4, 0) over its length 5.
  expectNear(control.getDir({4, 5, 1}), {0.6f, 0.8f, 0});
  // A point at the control's own position has no direction; the answer is the zero vector, not a
  // division by zero.
  expectNear(control.getDir({1, 1, 1}), {0, 0, 0}, 0.0f);
  control.update(0);
  expectNear(control.getMoveDir(), {0, 0, 0}, 0.0f);
  EXPECT_EQ(control.getMoveLength(), 0.0f);
}

// A bare plug-in that writes its number to a shared log at each update, so the log shows the
// running order. It overrides neither the name nor the class id, which the last test relies on.
struct Recorder : zul::McInterface {
  explicit Recorder(std::vector<int>& into, int number) : log(into), id(number) {}
  void init(MatrixControl* c) override { control = c; }
  void update(float) override { log.push_back(id); }
  std::vector<int>& log;
  int id;
  MatrixControl* control = nullptr;
};

TEST(MatrixControl, PlugInsRunInOrderAddedAndLeaveOnDestruction) {
  std::vector<int> log;
  // Declared before the recorders and so destroyed after them: a recorder that takes itself off
  // its control finds the control still there.
  MatrixControl first, second;
  Recorder a(log, 1), c(log, 3);
  {
    // The inner scope ends b while the control lives on; the next update must not call it.
    Recorder b(log, 2);
    first.addPlug(&a);
    first.addPlug(&b);
    first.addPlug(&c);
    EXPECT_EQ(a.control, &first);
    first.update(0);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  }
  log.clear();
  first.update(0);
  EXPECT_EQ(log, (std::vector<int>{1, 3}));
  // Had a stayed with the first control as well, the log below would read 1, 3, 1.
  second.addPlug(&a);  // moves it over
  log.clear();
  first.update(0);
  second.update(0);
  EXPECT_EQ(log, (std::vector<int>{3, 1}));
  EXPECT_EQ(a.control, &second);
}

TEST(McInterface, ClassIdsAndNames) {
  zul::McMovePlug move, move2;
  zul::McPhysicsPlug physics;
  EXPECT_EQ(move.getName(), "McMovePlug");
  EXPECT_EQ(physics.getName(), "McPhysicsPlug");
  // The id belongs to the class, so two objects share it.
  EXPECT_EQ(move.getClassId(), move2.getClassId());
  EXPECT_NE(move.getClassId(), physics.getClassId());
  EXPECT_GE(physics.getClassId(), 0);
  std::vector<int> log;
  Recorder plain(log, 0);
  EXPECT_EQ(plain.getName(), "NO NAME");
  EXPECT_EQ(plain.getClassId(), -1);
}

}  // namespace
