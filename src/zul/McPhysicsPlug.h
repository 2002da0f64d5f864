/// @file Motion plug-in with mass, driving power, friction and gravity.
#pragma once

#include "zul/McInterface.h"
#include "zul/math/Vector.h"

namespace zul {

/// Uniformly accelerated motion along one axis, in phases: a phase starts whenever the
/// acceleration changes, and speed and distance are then computed from the phase's start.
struct _PHYSICS {
  float startSpeed = 0.0f;
  float accel = 0.0f;
  float speed = 0.0f;
  float speedLimit = 0.0f;  ///< 0: none
  float friction = 0.0f;    ///< signed against the speed once it has acted
  float time = 0.0f;        ///< time in the current phase
  float phaseAccel = 0.0f;  ///< the acceleration the phase was started with
};

class McPhysicsPlug : public McInterface {
 public:
  McPhysicsPlug();

  void init(MatrixControl* control) override;
  /// Moves the position by the drive along dir and by gravity on each axis.
  void update(float dt) override;

  void setMass(float m) { mass = m; }
  void setDir(const math::Vector3& d) { dir = d; }
  /// Drive speed from now on, as the start of a new phase.
  void setSpeed(float v);
  /// Stops the drive, unless its phase has only just begun.
  void resetSpeed();
  /// Drive acceleration power / mass.
  void setPower(float power);
  /// Drive friction |f / mass|; while set, it replaces the drive's acceleration and stops the
  /// drive when the speed would change sign.
  void setFricative(float f);
  void setGravity(const math::Vector3& g);
  /// Restarts the selected gravity axes' phases.
  void setGravity0(bool x, bool y, bool z);
  bool isMove() const { return drive.speed > 0.0f; }
  float getNowSpeed() const { return drive.speed; }
  float getNowPower() const { return mass * drive.accel; }
  float getNowAddMove() const { return nowAddMove; }
  const math::Vector3& getDir() const { return dir; }

  static float prSpeedGet(float startSpeed, float accel, float time) {
    return startSpeed + accel * time;
  }
  static float prSpeedStepGet(float x) { return x / 1000.0f; }
  static float prAccPosGet(float startSpeed, float accel, float time) {
    return startSpeed * time + accel * time * time / 2.0f;
  }
  static float prAccGetMassPower(float m, float power) { return power / m; }
  static float prPowerGetMassAcc(float m, float accel) { return m * accel; }
  static float prPos0GetInitSpeedAcc(float speed, float accel) {
    return speed * speed / (2.0f * accel);
  }
  static float prTime0GetInitSpeedAcc(float speed, float accel) { return speed / accel; }

  MatrixControl* control = nullptr;
  int reserved = 0;  ///< cleared by construction and init; nothing reads it
  float mass = 0.0f;
  _PHYSICS drive;
  _PHYSICS gravity[3];
  math::Vector3 dir;
  float nowAddMove = 0.0f;  ///< the drive's displacement in the last update

 private:
  static float step(_PHYSICS& r, float dt);
};

}  // namespace zul
