/*
 * Checks the order in which the task manager runs its tasks, by comparing a log that the probe
 * tasks write from their hooks. A step activates queued tasks, retires those marked for it,
 * delivers queued messages, then executes the active tasks and after that calls their post hooks.
 * Tasks are created with new and destroyed by the manager when a step retires them, so a test must
 * not use a probe pointer after that step.
 */
#include "zul/TaskManagerImplement.h"

#include <gtest/gtest.h>

#include "TaskProbe.h"
#include "support/ZulFixture.h"
#include "zul/MessageSender.h"
#include "zul/Task.h"

namespace {

using tasktest::Log;
using tasktest::msgTick;
using Probe = tasktest::Probe<>;
using TaskSender = call::MessageSender<zul::Task>;

class TaskManagerTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    zul::NewClass<zul::ManagerImp>("TaskManagerImplement");
    tm = zul::TaskManager::getReference();
    ASSERT_NE(tm, nullptr);
  }
  /// An active task already in the run list, with the log cleared.
  template <class P = Probe>
  P* running(const char* name) {
    auto* task = new P(name, log);
    task->setActivate(false);
    // The zero step takes the task from the queue into the run list. It also starts or retires
    // whatever else was waiting, and the clear hides those entries.
    tm->Execute(0);
    log.clear();
    return task;
  }
  zul::TaskManager* tm = nullptr;
  Log log;
};

TEST_F(TaskManagerTest, QueuedTaskIsActivatedAndRunsInTheFirstStep) {
  auto* task = new Probe("t", log);
  task->setActivate(false);
  // The task counts as activated while it is still queued, though the run list is empty.
  EXPECT_TRUE(task->isActivate());
  EXPECT_EQ(tm->size(), 0);
  tm->Execute(0.25f);
  EXPECT_EQ(log, (Log{"act:t", "exec:t:0.25", "post:t"}));
  EXPECT_EQ(tm->size(), 1);
  EXPECT_EQ(task->getState(), zul::Task::Active);
}

TEST_F(TaskManagerTest, StepActivatesRetiresDeliversThenExecutesAndPostExecutes) {
  Probe* old = running("old");
  Probe* leaving = running("leaving");
  leaving->setDisActivate();  // still active: its hook runs when the step retires it
  (new Probe("new", log))->setActivate(false);
  TaskSender::instance().sendAll(msgTick());
  tm->Execute(0.5f);
  // The new task gets a message sent before it was active, since messages go out after activation.
  EXPECT_EQ(log, (Log{"act:new", "deact:leaving", "dtor:leaving", "msg:old", "msg:new",
                      "exec:old:0.5", "exec:new:0.5", "post:old", "post:new"}));
  EXPECT_EQ(tm->size(), 2);
  (void)old;
}

TEST_F(TaskManagerTest, WhatTheLastHookQueuesOrRetiresWaitsForTheNextStep) {
  auto* first = new Probe("first", log);
  Probe* late = nullptr;
  first->duringActivate = [&] {
    late = new Probe("late", log);
    late->setActivate(false);
  };
  first->setActivate(false);
  tm->Execute(0);
  EXPECT_EQ(log, (Log{"act:first", "exec:first:0", "post:first"}));
  ASSERT_NE(late, nullptr);
  // A task queued inside an activation hook is held for the next step, so "late" has not run yet.
  EXPECT_EQ(late->getState(), zul::Task::Waiting);

  Probe* other = running("other");  // the step that starts it also starts "late"
  // This hook runs while the step is already retiring, so "other" still executes in that step and
  // goes in the one after.
  first->duringDisActivate = [&] { other->setDisActivate(); };
  first->setDisActivate();
  tm->Execute(0);
  EXPECT_EQ(log, (Log{"deact:first", "dtor:first", "exec:late:0", "exec:other:0", "post:late",
                      "post:other"}));
  log.clear();
  tm->Execute(0);
  EXPECT_EQ(log, (Log{"deact:other", "dtor:other", "exec:late:0", "post:late"}));
}

TEST_F(TaskManagerTest, PausedStepDoesNothingUntilResumed) {
  Probe* task = running("run");
  task->setDisActivate();
  (new Probe("new", log))->setActivate(false);
  TaskSender::instance().sendAll(msgTick());
  // The pause holds back the queued start, the retirement and the message; they all take effect in
  // the first step after it.
  tm->setPause(true);
  tm->Execute(0.1f);
  tm->Draw();  // drawing is not paused
  EXPECT_EQ(log, (Log{"draw:run"}));
  log.clear();
  tm->setPause(false);
  tm->Execute(0.1f);
  EXPECT_EQ(log, (Log{"act:new", "deact:run", "dtor:run", "msg:new", "exec:new:0.1", "post:new"}));
}

TEST_F(TaskManagerTest, TaskThatDeactivatesItselfIsRetiredWithOneHook) {
  Probe* quitter = running("q");
  Probe* other = running("o");
  // disActivate runs the hook at once, in the middle of executing, so "q" gets no post hook; its
  // destructor waits for the next step.
  quitter->duringExecute = [quitter] { quitter->disActivate(); };
  tm->Execute(0.1f);
  EXPECT_EQ(log, (Log{"exec:q:0.1", "deact:q", "exec:o:0.1", "post:o"}));
  EXPECT_FALSE(quitter->isActivate());
  log.clear();
  TaskSender::instance().sendAllDirect(msgTick());  // deactivated: hears nothing
  tm->Execute(0.1f);
  EXPECT_EQ(log, (Log{"msg:o", "dtor:q", "exec:o:0.1", "post:o"}));
  EXPECT_EQ(tm->size(), 1);
  (void)other;
}

TEST_F(TaskManagerTest, RetiringSkipsTheHookOfAnInactiveTask) {
  auto* idle = new Probe("idle", log);
  idle->setDisActivate();
  auto* both = new Probe("both", log);
  both->setActivate(false);
  // Activation comes before retirement within a step, so this task gets both hooks but never
  // executes.
  both->setDisActivate();
  tm->Execute(0.1f);
  EXPECT_EQ(log, (Log{"act:both", "dtor:idle", "deact:both", "dtor:both"}));
  EXPECT_EQ(tm->size(), 0);
}

TEST_F(TaskManagerTest, ActivatingNowRunsAZeroStepAndJoinsTheRunList) {
  Probe* first = running("first");
  first->duringExecute = [this] {
    auto* late = new Probe("late", log);
    late->setActivate(false);  // queued during execution: starts next frame
  };
  auto* now = new Probe("now", log);
  now->changeAction(tasktest::ACT_Run());
  // With true the task starts inside the call, with a frame time of 0, instead of being queued.
  now->setActivate(true);
  EXPECT_EQ(log, (Log{"act:now", "exec:now:0", "loop:now", "post:now"}));
  EXPECT_EQ(tm->size(), 2);
  log.clear();
  tm->Execute(0.5f);
  // Otherwise the next step would create another "late".
  first->duringExecute = nullptr;
  EXPECT_EQ(log, (Log{"exec:first:0.5", "exec:now:0.5", "loop:now", "post:first", "post:now"}));
  log.clear();
  tm->Execute(0.5f);
  EXPECT_EQ(log.front(), "act:late");
}

TEST_F(TaskManagerTest, DrawReachesActiveTasksOnly) {
  running("a");
  Probe* b = running("b");
  b->setActivate(false);  // waiting again: stays in the run list but does not draw
  tm->Draw();
  EXPECT_EQ(log, (Log{"draw:a"}));
}

TEST_F(TaskManagerTest, SingleMessageReachesATaskThroughItsHandle) {
  running("a");
  Probe* b = running("b");
  // The handle is taken while the task lives and turns dead once the last step below destroys it.
  zul::OneHandle toB = b->getHandle();
  TaskSender::instance().send(toB, msgTick());
  tm->Execute(0);
  EXPECT_EQ(log, (Log{"msg:b", "exec:a:0", "exec:b:0", "post:a", "post:b"}));
  b->disActivate();
  tm->Execute(0);
  EXPECT_FALSE(toB.isAlive());
}

// Distinct task classes, so that each can get a priority of its own.
struct P0 {};
struct P1 {};
struct P2 {};
struct P3 {};
struct Unranked {};

std::vector<std::string> execOrder(const Log& log) {
  std::vector<std::string> order;
  for (const std::string& entry : log) {
    // From "exec:one-again:0" this takes the text between the two colons, "one-again".
    if (entry.rfind("exec:", 0) == 0) order.push_back(entry.substr(5, entry.find(':', 5) - 5));
  }
  return order;
}

// Priority follows the order of the setPriority calls, the first running earliest, and tasks
// without one run last in their order of arrival.
TEST_F(TaskManagerTest, PrioritiesOrderTheRunListAndLaterAdditions) {
  running<tasktest::Probe<Unranked>>("none");
  running<tasktest::Probe<P2>>("two");
  running<tasktest::Probe<P0>>("zero");
  running<tasktest::Probe<P1>>("one");
  tm->setPriority(-1);  // an unregistered name's id: ignored
  tm->setPriority(zul::ClassID<zul::Task>::get(zul::type<tasktest::Probe<P0>>()));
  tm->setPriority(zul::TaskManagerImplement::kPriorityTableSize);  // beyond the table: ignored
  tm->setPriority(zul::ClassID<zul::Task>::get(zul::type<tasktest::Probe<P1>>()));
  tm->setPriority(zul::ClassID<zul::Task>::get(zul::type<tasktest::Probe<P2>>()));
  // Ranked before any task of this class exists, so "three" later lands ahead of the unranked
  // ones.
  tm->setPriority(zul::ClassID<zul::Task>::get(zul::type<tasktest::Probe<P3>>()));
  tm->refreshPriority();
  tm->Execute(0);
  EXPECT_EQ(execOrder(log), (std::vector<std::string>{"zero", "one", "two", "none"}));

  // Later additions go after every task of equal or higher priority.
  log.clear();
  (new tasktest::Probe<P1>("one-again", log))->setActivate(false);
  (new tasktest::Probe<P3>("three", log))->setActivate(false);
  (new tasktest::Probe<Unranked>("none-again", log))->setActivate(false);
  tm->Execute(0);
  EXPECT_EQ(execOrder(log), (std::vector<std::string>{"zero", "one", "one-again", "two", "three",
                                                      "none", "none-again"}));
}

}  // namespace
