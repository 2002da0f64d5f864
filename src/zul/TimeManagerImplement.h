/// @file The time manager: a task that samples a clock once per task-manager step.
#pragma once

#include <cstdint>
#include <functional>

#include "zul/ClassRegistry.h"
#include "zul/Singleton.h"
#include "zul/Task.h"
#include "zul/TimeManager.h"

namespace zul {

/// Created by name ("TimeManagerImplement") after the task manager; it queues itself for
/// activation, so the figures start moving at the task manager's next step.
class TimeManagerImplement : public ManagerImp,
                             public Task,
                             public SingletonImplement<TimeManager> {
 public:
  /// Microseconds on a clock that never goes back.
  using Clock = std::function<std::int64_t()>;
  /// Longest frame time the velocity getters report, seconds.
  static constexpr double kMaxFrameTime = 0.5;

  TimeManagerImplement();
  ~TimeManagerImplement() override;

  /// Replaces the clock (tests); an empty function restores the monotonic system clock. Set it
  /// before activation: the start time is read from it then.
  void setClock(Clock clock);

  void setScale(double scale) override { m_scale = scale; }
  double getScale() const override { return m_scale; }
  double getTotalTime() const override { return m_total; }
  double getFrameVelocity() const override { return m_scale * getFrameVelocityNoScale(); }
  double getFrameVelocityNoScale() const override;
  double getFPS() const override { return 1.0 / m_delta; }
  float getTotalTimeF() const override { return static_cast<float>(getTotalTime()); }
  float getFrameVelocityF() const override { return static_cast<float>(getFrameVelocity()); }
  float getFrameVelocityNoScaleF() const override {
    return static_cast<float>(getFrameVelocityNoScale());
  }

 protected:
  void onActivate() override;
  void onExecute(float) override;

 private:
  std::int64_t now() const;

  Clock m_clock;
  std::int64_t m_start = 0;
  double m_total = 0;
  double m_previousTotal = 0;
  double m_delta = 0;
  double m_scale = 1.0;
};

}  // namespace zul
