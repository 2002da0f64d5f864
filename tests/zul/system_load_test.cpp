#include "zul/SystemLoad.h"

#include <gtest/gtest.h>

#include "TaskProbe.h"
#include "support/ZulFixture.h"
#include "zul/TaskManager.h"
#include "zul/TimeManagerImplement.h"

namespace {

using SystemLoadTest = stationtest::ZulTest;

TEST_F(SystemLoadTest, CreatesTheRegisteredManagersAndRanksTheTimeManagerFirst) {
  zul::SystemLoad();
  zul::TaskManager* tasks = zul::TaskManager::getReference();
  ASSERT_NE(tasks, nullptr);
  ASSERT_NE(zul::TimeManager::getReference(), nullptr);
  EXPECT_EQ(zul::NewClass<zul::ManagerImp>("DeviceManagerImplement"), nullptr);

  // The run list is sorted now, so a task activated later still runs after the time manager:
  // it reads this frame's time.
  tasktest::Log log;
  auto* reader = new tasktest::Probe<>("reader", log);
  reader->setActivate(true);
  auto* time = static_cast<zul::TimeManagerImplement*>(zul::TimeManager::getReference());
  std::int64_t clock = 0;
  time->setClock([&] { return clock; });
  double seen = -1;
  reader->duringExecute = [&] { seen = time->getTotalTime(); };
  tasks->Execute(0);  // activates the time manager, ahead of the reader
  clock = 40'000;
  tasks->Execute(0);
  EXPECT_DOUBLE_EQ(seen, 0.04);
  zul::Task& timeTask = *time;
  EXPECT_TRUE(tasks->isPriorityHigh(timeTask, *reader));
  EXPECT_FALSE(tasks->isPriorityHigh(*reader, timeTask));
  reader->disActivate();  // gone before the log it writes to
  tasks->Execute(0);
}

}  // namespace
