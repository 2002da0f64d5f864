/// @file The pose of one moving thing, its 4 x 4 matrix, and the motion plug-ins that move it.
///
/// Rotation angles are (x = pitch, y = yaw, z = roll) in radians, turned X then Y then Z, so with
/// no pitch the thing faces +z and a positive yaw turns it toward +x. The local forward axis is
/// the matrix's third row (m[8], m[9], m[10]). During update the plug-ins read the matrix of the
/// previous update and write the pose, which the same update then turns into the new matrix.
#pragma once

#include "zul/McInterface.h"
#include "zul/math/Matrix.h"

namespace zul {

class MatrixControl {
 public:
  static constexpr float kPi = 3.1415927f;
  static constexpr float kTwoPi = 6.2831855f;

  /// Drives its own identity matrix with a zero pose and no plug-ins.
  MatrixControl();
  MatrixControl(const MatrixControl&) = delete;
  MatrixControl& operator=(const MatrixControl&) = delete;
  /// Cuts the list head out; the plug-ins belong to the owner and stay alive.
  ~MatrixControl();

  /// Pose and saved poses back to 0; the own matrix back to the identity.
  void init();
  /// Drives m from now on and takes the pose from it.
  void bindMatrix(math::Matrix* m);
  /// Reads position and pitch and yaw back from the driven matrix (roll is lost).
  void updateMatrix();
  /// Moves the plug-in from any control to the end of this one's list, then calls its init.
  void addPlug(McInterface* plug);
  /// One frame: rebuild if the pose was changed from outside, run the plug-ins, wrap pitch and
  /// yaw, rebuild, then apply parent (own transform first) when given.
  void update(float dt, math::Matrix* parent = nullptr);
  /// Wraps x and y into [-pi, pi] by at most one correction of 2 pi; z is left alone.
  static void roundRot(math::Vector3& rot);

  /// Copies a matrix into the driven one without touching the pose.
  void setMtx(const math::Matrix& m) { *m_mtx = m; }
  void setPos(const math::Vector3& p) { m_pos = p; }
  void setPos(float x, float y, float z) { m_pos = {x, y, z}; }
  void setRot(const math::Vector3& r) { m_rot = r; }
  void setRot(float x, float y, float z) { m_rot = {x, y, z}; }
  void addPos(const math::Vector3& p) { m_pos += p; }
  void addPos(float x, float y, float z) { m_pos += {x, y, z}; }
  void addRot(const math::Vector3& r) { m_rot += r; }
  void addRot(float x, float y, float z) { m_rot += {x, y, z}; }

  math::Matrix* getMtx() { return m_mtx; }
  math::Vector3* getPos() { return &m_pos; }
  math::Vector3* getRot() { return &m_rot; }
  math::Vector3* getPosOld() { return &m_posOld; }
  math::Vector3* getRotOld() { return &m_rotOld; }

  /// Unit vector from the position toward p; zero when p is the position.
  math::Vector3 getDir(const math::Vector3& p) const;
  /// Unit vector of the last update's movement; zero when it did not move.
  math::Vector3 getMoveDir() const;
  float getMoveLength() const;
  /// The position differs from where the last update began.
  bool isMove() const;

 private:
  void rebuild();

  McInterface::Node m_plugs;
  math::Matrix m_ownMtx;
  math::Matrix* m_mtx;
  math::Vector3 m_pos, m_rot;
  math::Vector3 m_prevPos, m_prevRot;
  math::Vector3 m_posOld, m_rotOld;
};

}  // namespace zul
