/// @file Motion plug-in for walking and driving.
#include "zul/McMovePlug.h"

#include <cmath>

#include "zul/MatrixControl.h"

namespace zul {

namespace {

// Moves a control by combining independent movements, each switched on by a flag bit. Setters
// store speeds and targets and set bits; update runs the active parts, and those with an end clear
// their own bits. The parts share state: target, length and forward moves use one speed, and a
// turn toward a target steers the yaw and pitch rates that later steps apply. The plug-in must
// belong to a control before a target, length move or turn is set, because those read the current
// pose.
float finiteOrZero(float v) { return std::isfinite(v) ? v : 0.0f; }

/// Difference of one angle, taken the short way round across the +-pi seam.
float diffAngle(float current, float target) {
  float a = target;
  // From 3.0 to -3.0 the target becomes 3.283, giving a turn of 0.283 instead of -6.0.
  if (current > 0.0f && a < 0.0f) {
    a += MatrixControl::kTwoPi;
  } else if (current < 0.0f && a > 0.0f) {
    a -= MatrixControl::kTwoPi;
  }
  float d = a - current;
  // Undoes a shift that made the way longer: from 1.0 to -1.0 the difference is 4.283 at this
  // point and ends as -2.0.
  if (d > MatrixControl::kPi) {
    d -= MatrixControl::kTwoPi;
  } else if (d < -MatrixControl::kPi) {
    d += MatrixControl::kTwoPi;
  }
  return std::fabs(d) < 1e-4f ? 0.0f : d;
}

/// One axis of a turn: true once it is complete (the difference reached or crossed zero, or the
/// next step would pass it); otherwise the rate is pointed toward the target.
bool turnAxisDone(float startDiff, float diff, float& rate, float dt) {
  // A starting difference of 0 passes one of these tests whichever sign diff has, so an axis that
  // was already aligned ends at once.
  if ((startDiff <= 0.0f && diff >= 0.0f) || (startDiff >= 0.0f && diff <= 0.0f) ||
      std::fabs(rate * dt) > std::fabs(diff)) {
    return true;
  }
  // The caller's sign does not matter: a rate of 1.0 with a difference of -0.5 becomes -1.0.
  rate = std::copysign(rate, diff);
  return false;
}

}  // namespace

McMovePlug::McMovePlug() { setClass<McMovePlug>("McMovePlug"); }

void McMovePlug::init(MatrixControl* c) { control = c; }

float McMovePlug::convert(float v) const {
  if (speedMode == 0.0f) return v;
  // With factor 1, 36 km/h becomes 10 units per second.
  return v * 1000.0f / 3600.0f * speedMode;
}

void McMovePlug::movePos(float s) {
  speed = convert(s);
  if (speed != 0.0f) flags |= MOVE_POS;
}

void McMovePlug::moveLRRot(float rate) {
  lrRotSpeed = rate;
  if (rate != 0.0f) flags |= MOVE_LR_ROT;
}

void McMovePlug::moveUDRot(float rate) {
  udRotSpeed = rate;
  if (rate != 0.0f) flags |= MOVE_UD_ROT;
}

void McMovePlug::setTarget(const math::Vector3& point, float s) {
  speed = convert(s);
  if (speed != 0.0f) flags |= MOVE_TARGET;
  moveFrom = *control->getPos();
  moveTo = point;
  // A zero-length path must not start, since exeTarget divides by its squared length.
  if (point == moveFrom) flags &= ~MOVE_TARGET;
}

void McMovePlug::setTargetTime(const math::Vector3& point, float time) {
  moveFrom = *control->getPos();
  moveTo = point;
  if (point == moveFrom) {
    flags &= ~MOVE_TARGET;
    return;
  }
  flags |= MOVE_TARGET;
  speed = (point - moveFrom).length() / time;
}

void McMovePlug::setLengthMove(const math::Vector3& toward, float s, float length) {
  speed = convert(s);
  if (speed != 0.0f) flags |= MOVE_LENGTH;
  remainLength = length;
  moveDir = control->getDir(toward);
}

void McMovePlug::startTurn(float lrRate, float udRate) {
  lrRotSpeed = lrRate;
  udRotSpeed = udRate;
  flags |= MOVE_TARGET_ROT;
  if (lrRate != 0.0f) flags |= MOVE_LR_ROT;
  if (udRate != 0.0f) flags |= MOVE_UD_ROT;
  startDiffRot = getDiffRot(turnTo);
}

void McMovePlug::targetAt(const math::Vector3& point, float lrRate, float udRate) {
  math::Vector3 d = point - *control->getPos();
  // A point at offset (1, 1, 0) gives pitch -pi/4 and yaw pi/2.
  turnTo = {finiteOrZero(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z))),
            finiteOrZero(std::atan2(d.x, d.z)), 0.0f};
  startTurn(lrRate, udRate);
}

void McMovePlug::targetRot(const math::Vector3& rot, float lrRate, float udRate) {
  turnTo = rot;
  startTurn(lrRate, udRate);
}

void McMovePlug::accMovePos(float target, float length) {
  targetSpeed = convert(target);
  float f = speedMode != 0.0f ? speedMode : 1.0f;
  // From rest to 10 over a length of 25, with f = 1, this is 100 / 50 = 2, so the speed is reached
  // after 5 seconds.
  accel = (targetSpeed * targetSpeed - speed * speed) / (2.0f * length * f);
  flags |= MOVE_POS | MOVE_ACC;
}

math::Vector3 McMovePlug::getDiffRot(const math::Vector3& target) const {
  const math::Vector3& rot = *control->getRot();
  return {diffAngle(rot.x, target.x), diffAngle(rot.y, target.y), 0.0f};
}

void McMovePlug::changeRotPi(math::Vector3& rot) { MatrixControl::roundRot(rot); }

void McMovePlug::update(float dt) {
  if (flags & MOVE_TARGET) exeTarget(dt);
  if (flags & MOVE_LENGTH) exeLengthMove(dt);
  // Must run before the two rotation steps: it corrects their rates and clears the bit of a
  // finished axis, which would otherwise be turned past its target.
  if (flags & MOVE_TARGET_ROT) exeTargetRot(dt);
  if (flags & MOVE_POS) exeMovePos(dt);
  if (flags & MOVE_LR_ROT) exeMoveLRRot(dt);
  if (flags & MOVE_UD_ROT) exeMoveUDRot(dt);
  if (flags & MOVE_ACC) exeAccPos(dt);
}

void McMovePlug::exeTarget(float dt) {
  math::Vector3& pos = *control->getPos();
  moveDir = control->getDir(moveTo);
  pos += moveDir * (speed * dt);
  math::Vector3 span = moveTo - moveFrom;
  // Fraction of the path covered: going from x = 0 to x = 10, a position of 10.5 gives 105 / 100 =
  // 1.05, so the move ends and snaps to the target.
  if ((pos - moveFrom).dot(span) / span.lengthSq() >= 1.0f) {
    flags &= ~MOVE_TARGET;
    pos = moveTo;
  }
}

void McMovePlug::exeLengthMove(float dt) {
  float step = speed * dt;
  float move;
  // A step that uses up the length exactly leaves the bit set; the next positive step then moves 0
  // and clears it.
  if (step <= remainLength) {
    remainLength -= step;
    move = step;
  } else {
    flags &= ~MOVE_LENGTH;
    move = remainLength;
  }
  *control->getPos() += moveDir * move;
}

void McMovePlug::exeTargetRot(float dt) {
  math::Vector3 d = getDiffRot(turnTo);
  math::Vector3& rot = *control->getRot();
  if ((flags & MOVE_UD_ROT) && turnAxisDone(startDiffRot.x, d.x, udRotSpeed, dt)) {
    rot.x = turnTo.x;
    flags &= ~MOVE_UD_ROT;
  }
  if ((flags & MOVE_LR_ROT) && turnAxisDone(startDiffRot.y, d.y, lrRotSpeed, dt)) {
    rot.y = turnTo.y;
    flags &= ~MOVE_LR_ROT;
  }
  if (!(flags & (MOVE_LR_ROT | MOVE_UD_ROT))) flags &= ~MOVE_TARGET_ROT;
  MatrixControl::roundRot(rot);
}

void McMovePlug::exeMovePos(float dt) {
  const float* m = control->getMtx()->m;
  *control->getPos() += math::Vector3{m[8], m[9], m[10]} * (speed * dt);
}

void McMovePlug::exeMoveLRRot(float dt) { control->getRot()->y += lrRotSpeed * dt; }

void McMovePlug::exeMoveUDRot(float dt) { control->getRot()->x += udRotSpeed * dt; }

void McMovePlug::exeAccPos(float dt) {
  // Runs after the forward move, so each update travels at the speed held before this change.
  speed += accel * dt;
  if ((accel > 0.0f && speed > targetSpeed) || (accel <= 0.0f && speed < targetSpeed)) {
    speed = targetSpeed;
    flags &= ~(MOVE_ACC | MOVE_POS);
  }
}

}  // namespace zul
