/*
 * Checks the time manager's figures against a clock set by the test. The manager runs as a task: a
 * step of the task manager activates it, which reads the clock for the start time, and that same
 * step and later ones update total time, frame time and frame rate. Clock values are microseconds
 * and results are seconds. Pausing the task manager stops the updates.
 */
#include "zul/TimeManagerImplement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "support/ZulFixture.h"
#include "zul/TaskManager.h"

namespace {

zul::TimeManagerImplement* timeImplement() {
  return static_cast<zul::TimeManagerImplement*>(zul::TimeManager::getReference());
}

/// Task manager and time manager created in start-up order, the time manager on a clock the
/// test sets by hand (microseconds).
class TimeManagerTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    // The task manager has to exist first; created the other way round, the time manager is never
    // activated.
    zul::NewClass<zul::ManagerImp>("TaskManagerImplement");
    zul::NewClass<zul::ManagerImp>("TimeManagerImplement");
    tasks = zul::TaskManager::getReference();
    time = zul::TimeManager::getReference();
    ASSERT_NE(tasks, nullptr);
    ASSERT_NE(time, nullptr);
    timeImplement()->setClock([this] { return clock; });
  }
  /// Activates the time manager at clock 1 s.
  void start() {
    clock = 1'000'000;
    tasks->Execute(0);
  }
  /// One step that sees the clock `micros` later.
  void frame(std::int64_t micros) {
    clock += micros;
    tasks->Execute(0.016f);
  }
  zul::TaskManager* tasks = nullptr;
  zul::TimeManager* time = nullptr;
  std::int64_t clock = 0;
};

TEST_F(TimeManagerTest, BeforeTheFirstStepOnlyScaleAndFpsAreNonZero) {
  EXPECT_EQ(time->getTotalTime(), 0.0);
  EXPECT_EQ(time->getFrameVelocity(), 0.0);
  EXPECT_EQ(time->getFrameVelocityNoScale(), 0.0);
  EXPECT_EQ(time->getTotalTimeF(), 0.0f);
  EXPECT_EQ(time->getScale(), 1.0);
  EXPECT_TRUE(std::isinf(time->getFPS()));
  EXPECT_EQ(tasks->size(), 0);  // waiting for activation
}

TEST_F(TimeManagerTest, TotalTimeCountsWholeMillisecondsSinceActivation) {
  auto readings = std::vector<std::int64_t>{1'000'000, 1'016'700};
  std::size_t next = 0;
  // A read past the last entry would index outside the list, so a reading is added before the
  // second Execute.
  timeImplement()->setClock([&] { return readings[next++]; });
  tasks->Execute(5.0f);  // the frame time given to the task manager is not used
  EXPECT_EQ(next, 2u);   // activation, then the first update in the same step
  // 16.7 ms count as 16 whole ms, and 1 / 0.016 gives 62.5 frames per second.
  EXPECT_DOUBLE_EQ(time->getTotalTime(), 0.016);
  EXPECT_DOUBLE_EQ(time->getFrameVelocityNoScale(), 0.016);
  EXPECT_DOUBLE_EQ(time->getFPS(), 62.5);

  // 36.999 ms since activation become 36, which leaves 20 ms for this frame.
  readings.push_back(1'036'999);
  tasks->Execute(0);
  EXPECT_DOUBLE_EQ(time->getTotalTime(), 0.036);
  EXPECT_DOUBLE_EQ(time->getFrameVelocity(), 0.02);
  EXPECT_FLOAT_EQ(time->getTotalTimeF(), 0.036f);
}

TEST_F(TimeManagerTest, LongFramesAreClampedAndOnlyTheScaledGetterIsScaled) {
  struct Case {
    std::int64_t frameMicros;
    double scale;
    double velocity, noScale, fps;
  };
  // Frame time is capped at 0.5 s before scaling, so 2 s at scale 1.5 gives 0.75; the frame rate
  // uses the real 2 s and gives 0.5.
  const Case cases[] = {
      {2'000'000, 1.5, 0.75, 0.5, 0.5},
      {20'000, 0.0, 0.0, 0.02, 50.0},
      {300'000, 2.0, 0.6, 0.3, 1.0 / 0.3},
      {500'000, 1.0, 0.5, 0.5, 2.0},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameMicros);
    time->setScale(c.scale);
    double before = time->getTotalTime();
    frame(c.frameMicros);
    EXPECT_NEAR(time->getTotalTime() - before, c.frameMicros / 1e6, 1e-12);  // never clamped
    EXPECT_DOUBLE_EQ(time->getScale(), c.scale);
    EXPECT_NEAR(time->getFrameVelocity(), c.velocity, 1e-12);
    EXPECT_NEAR(time->getFrameVelocityNoScale(), c.noScale, 1e-12);
    EXPECT_FLOAT_EQ(time->getFrameVelocityF(), static_cast<float>(c.velocity));
    EXPECT_FLOAT_EQ(time->getFrameVelocityNoScaleF(), static_cast<float>(c.noScale));
    EXPECT_NEAR(time->getFPS(), c.fps, 1e-9);
  }
}

TEST_F(TimeManagerTest, PauseFreezesTheFiguresAndTheLongFrameAfterItIsClamped) {
  start();
  frame(20'000);
  tasks->setPause(true);
  frame(3'000'000);
  EXPECT_DOUBLE_EQ(time->getTotalTime(), 0.02);
  EXPECT_DOUBLE_EQ(time->getFrameVelocity(), 0.02);
  tasks->setPause(false);
  // The clock moved 3 s during the pause, so even a frame of 0 sees it: the total is 0.02 + 3, the
  // frame time is capped and the rate is 1 / 3.
  frame(0);
  EXPECT_DOUBLE_EQ(time->getTotalTime(), 3.02);
  EXPECT_DOUBLE_EQ(time->getFrameVelocity(), 0.5);
  EXPECT_DOUBLE_EQ(time->getFPS(), 1.0 / 3.0);
}

TEST_F(TimeManagerTest, AClockGoingBackGivesNoNegativeFrameTime) {
  start();
  frame(100'000);
  frame(-50'000);
  EXPECT_EQ(time->getFrameVelocity(), 0.0);
  EXPECT_EQ(time->getFrameVelocityNoScale(), 0.0);
  // Measured from the lower reading, 50 ms after the start, not from the earlier peak of 100 ms.
  frame(30'000);
  EXPECT_DOUBLE_EQ(time->getFrameVelocity(), 0.03);
}

TEST_F(TimeManagerTest, IsATaskOfItsRegisteredClassAndEndsCleanlyWhenRetired) {
  zul::TimeManagerImplement* impl = timeImplement();
  EXPECT_EQ(impl->id, zul::GetClassId<zul::ManagerImp>("TimeManagerImplement"));
  EXPECT_EQ(impl->name, "TimeManagerImplement");
  start();
  EXPECT_EQ(tasks->size(), 1);
  impl->disActivate();
  // This step destroys the task, which also withdraws the published reference; impl is dangling
  // from here on.
  tasks->Execute(0);
  EXPECT_EQ(tasks->size(), 0);
  EXPECT_EQ(zul::TimeManager::getReference(), nullptr);
}

using TimeManagerStartUpTest = stationtest::ZulTest;

TEST_F(TimeManagerStartUpTest, CreatedBeforeTheTaskManagerItIsNeverActivated) {
  zul::NewClass<zul::ManagerImp>("TimeManagerImplement");
  std::int64_t clock = 0;
  timeImplement()->setClock([&] { return clock; });
  zul::NewClass<zul::ManagerImp>("TaskManagerImplement");
  for (int i = 0; i < 3; ++i) {
    // The clock moves in every round, so a total of 0 means that no update ran.
    clock += 100'000;
    zul::TaskManager::getReference()->Execute(0.1f);
  }
  EXPECT_EQ(zul::TimeManager::getReference()->getTotalTime(), 0.0);
  EXPECT_EQ(zul::TaskManager::getReference()->size(), 0);
}

}  // namespace
