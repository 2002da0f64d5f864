/// @file Interface of the time manager: real time since start-up and the time of the last frame.
#pragma once

#include "zul/Singleton.h"

namespace zul {

class TimeManager : public SingletonInterface<TimeManager> {
 public:
  virtual void setScale(double scale) = 0;
  virtual double getScale() const = 0;
  /// Seconds since activation, in whole milliseconds.
  virtual double getTotalTime() const = 0;
  /// Last frame's seconds, at most 0.5, times the scale.
  virtual double getFrameVelocity() const = 0;
  /// Last frame's seconds, at most 0.5.
  virtual double getFrameVelocityNoScale() const = 0;
  /// 1 / last frame's seconds (infinite when no time passed).
  virtual double getFPS() const = 0;
  virtual float getTotalTimeF() const = 0;
  virtual float getFrameVelocityF() const = 0;
  virtual float getFrameVelocityNoScaleF() const = 0;
};

}  // namespace zul
