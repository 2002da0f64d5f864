/// @file Motion plug-in with mass, driving power, friction and gravity.
#include "zul/McPhysicsPlug.h"

#include <cmath>

#include "zul/MatrixControl.h"

namespace zul {

// Moves a control's position by a drive along dir plus separate gravity on x, y and z. Both go
// through step, which computes speed and displacement from the start of the current
// constant-acceleration phase instead of summing small changes. Setters change an acceleration or
// restart a phase's time. The mass must be set to a non-zero value before power or friction, which
// are divided by it once, when they are set.
McPhysicsPlug::McPhysicsPlug() { setClass<McPhysicsPlug>("McPhysicsPlug"); }

void McPhysicsPlug::init(MatrixControl* c) {
  control = c;
  reserved = 0;
}

void McPhysicsPlug::setSpeed(float v) {
  drive.startSpeed = drive.speed = v;
  drive.time = 0.0f;
}

void McPhysicsPlug::resetSpeed() {
  if (drive.time == 0.0f) return;
  drive.startSpeed = drive.speed = drive.time = 0.0f;
}

void McPhysicsPlug::setPower(float power) {
  drive.accel = power / mass;
  drive.time = 0.0f;
}

void McPhysicsPlug::setFricative(float f) { drive.friction = std::fabs(f / mass); }

void McPhysicsPlug::setGravity(const math::Vector3& g) {
  const float values[3] = {g.x, g.y, g.z};
  for (int i = 0; i < 3; ++i) {
    gravity[i].accel = values[i];
    gravity[i].time = 0.0f;
  }
}

void McPhysicsPlug::setGravity0(bool x, bool y, bool z) {
  const bool selected[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    if (selected[i]) gravity[i].time = 0.0f;
  }
}

float McPhysicsPlug::step(_PHYSICS& r, float dt) {
  if (r.speed == 0.0f && r.accel == 0.0f) return 0.0f;
  // Starting the new phase from the current speed keeps the speed continuous when the acceleration
  // changes.
  if (r.accel != r.phaseAccel) {
    r.time = 0.0f;
    r.startSpeed = r.speed;
    r.phaseAccel = r.accel;
  }
  r.time += dt;
  float a = r.accel;
  if (r.friction != 0.0f) {
    r.friction = r.speed > 0.0f ? -std::fabs(r.friction) : std::fabs(r.friction);
    a = r.friction;
  }
  const float before = r.speed;
  const float after = prSpeedGet(r.startSpeed, a, r.time);
  if (r.friction != 0.0f && ((before > 0.0f && after < 0.0f) || (before < 0.0f && after > 0.0f))) {
    // Friction brings the drive to rest; it never pushes it back the other way.
    r.accel = 0.0f;
    r.speed = 0.0f;
    return 0.0f;
  }
  if (r.speedLimit != 0.0f && std::fabs(after) > r.speedLimit) {
    // At the limit the motion is uniform for the whole step.
    r.speed = std::copysign(r.speedLimit, after);
    return r.speed * dt;
  }
  r.speed = after;
  // Distance at the end of the step minus distance at its beginning: from rest with acceleration
  // 10, time 0.2 and dt 0.1, it is 0.2 - 0.05 = 0.15.
  return prAccPosGet(r.startSpeed, a, r.time) - prAccPosGet(r.startSpeed, a, r.time - dt);
}

void McPhysicsPlug::update(float dt) {
  math::Vector3& pos = *control->getPos();
  nowAddMove = step(drive, dt);
  pos += dir * nowAddMove;
  float* axis[3] = {&pos.x, &pos.y, &pos.z};
  for (int i = 0; i < 3; ++i) {
    if (gravity[i].accel != 0.0f) *axis[i] += step(gravity[i], dt);
  }
}

}  // namespace zul
