/// @file Motion plug-in for walking and driving: forward moves, turns, target and length moves,
/// and acceleration toward a speed.
#pragma once

#include "zul/McInterface.h"
#include "zul/math/Vector.h"

namespace zul {

class McMovePlug : public McInterface {
 public:
  /// Active movements in flags; each clears itself when its movement ends.
  enum Flag {
    MOVE_POS = 0x01,         ///< forward along the local forward axis at speed
    MOVE_LR_ROT = 0x02,      ///< yaw at lrRotSpeed
    MOVE_UD_ROT = 0x04,      ///< pitch at udRotSpeed
    MOVE_TARGET = 0x08,      ///< toward moveTo
    MOVE_LENGTH = 0x10,      ///< along moveDir for remainLength
    MOVE_TARGET_ROT = 0x20,  ///< turn toward turnTo, steering and ending the two rates
    MOVE_ACC = 0x40,         ///< accelerate toward targetSpeed
  };

  McMovePlug();

  void init(MatrixControl* control) override;
  /// Runs each part whose bit is set at that moment, in the order of the exe functions below.
  void update(float dt) override;

  void reset() { flags = 0; }
  /// 0: speeds are world units per second. Otherwise they are km/h, converted as
  /// v x 1000 / 3600 x the factor (the game passes 1).
  void setSpeedMode(float factor) { speedMode = factor; }
  /// Forward at a (converted) speed; a zero speed leaves the forward bit as it was.
  void movePos(float speed);
  void moveLRRot(float rate);
  void moveUDRot(float rate);
  void setTarget(const math::Vector3& point, float speed);
  /// Reaches the point in the given time: the speed is the distance over it, never converted.
  void setTargetTime(const math::Vector3& point, float time);
  void setLengthMove(const math::Vector3& toward, float speed, float length);
  /// Turns to face the point with the given yaw and pitch rates (radians per second).
  void targetAt(const math::Vector3& point, float lrRate, float udRate);
  void targetRot(const math::Vector3& rot, float lrRate, float udRate);
  /// Reaches targetSpeed (converted) after length: accel = (target² - speed²) / (2 x length x f),
  /// f the speed mode or 1. Sets the forward bit too; reaching the speed ends both.
  void accMovePos(float targetSpeed, float length);
  /// Shortest signed target - rot for x and y (below 1e-4 counts as 0); z is 0.
  math::Vector3 getDiffRot(const math::Vector3& target) const;
  static void changeRotPi(math::Vector3& rot);
  bool isMove() const { return (flags & 0x7F) != 0; }

  void exeTarget(float dt);
  void exeLengthMove(float dt);
  void exeTargetRot(float dt);
  void exeMovePos(float dt);
  void exeMoveLRRot(float dt);
  void exeMoveUDRot(float dt);
  void exeAccPos(float dt);

  MatrixControl* control = nullptr;
  int flags = 0;
  float speedMode = 0.0f;
  math::Vector3 moveFrom;
  math::Vector3 moveDir;
  math::Vector3 moveTo;
  math::Vector3 turnTo;
  math::Vector3 startDiffRot;
  float remainLength = 0.0f;
  float speed = 0.0f;
  float lrRotSpeed = 0.0f;
  float udRotSpeed = 0.0f;
  float targetSpeed = 0.0f;
  float accel = 0.0f;

 private:
  float convert(float v) const;
  void startTurn(float lrRate, float udRate);
};

}  // namespace zul
