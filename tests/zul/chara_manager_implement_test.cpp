/*
 * Runs the character manager as a task of the task manager and checks what one Execute step does
 * to its actors. A step starts the waiting actors, delivers queued messages, executes,
 * post-executes and finally deletes the retired ones. Actors are spawned by class name and write
 * their hook calls to a shared log, so each expected list is the complete hook sequence of one
 * step.
 */
#include "zul/CharaManagerImplement.h"

#include <gtest/gtest.h>

#include "CharaProbe.h"
#include "support/ZulFixture.h"
#include "zul/MessageSender.h"
#include "zul/TaskManager.h"

namespace {

using charatest::log;
using charatest::Log;
using charatest::Walker;

class CharaManagerTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    charatest::registerWalker();
    log().clear();
    // The task manager is made first, because the character manager runs as one of its tasks.
    zul::NewClass<zul::ManagerImp>("TaskManagerImplement");
    zul::NewClass<zul::ManagerImp>("CharaManagerImplement");
    tasks()->Execute(0);  // the character manager starts running here
  }
  void TearDown() override {
    ZulTest::TearDown();
    log().clear();
  }

  static zul::TaskManager* tasks() { return zul::TaskManager::getReference(); }
  static zul::CharaManager* charas() { return zul::CharaManager::getReference(); }
  static Walker* spawn(const std::string& name) {
    // The unchecked cast relies on this name being registered for Walker, which SetUp sees to.
    auto* walker = static_cast<Walker*>(charas()->getNewChara("test::Walker"));
    walker->name = name;
    return walker;
  }
  // Returns the log by value, so a result already taken is not changed when the next frame clears
  // it.
  static Log frame(float dt) {
    log().clear();
    tasks()->Execute(dt);
    return log();
  }
};

TEST_F(CharaManagerTest, CreatedByNameItIsATaskThatActivatesAtTheNextStep) {
  // Drops the managers made by SetUp, so that creation can be watched from the start.
  zul::DestroyAllSingletons();
  zul::NewClass<zul::ManagerImp>("TaskManagerImplement");
  EXPECT_EQ(charas(), nullptr);
  auto* made = zul::NewClass<zul::ManagerImp>("CharaManagerImplement");
  ASSERT_NE(made, nullptr);
  auto* manager = static_cast<zul::CharaManagerImplement*>(charas());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->name, "CharaManagerImplement");
  EXPECT_EQ(manager->id, zul::GetClassId<zul::ManagerImp>("CharaManagerImplement"));
  EXPECT_EQ(manager->getState(), zul::Task::Waiting);
  // A waiting task is not counted yet; the size becomes 1 once the next step has activated it.
  EXPECT_EQ(tasks()->size(), 0);
  tasks()->Execute(0);
  EXPECT_EQ(manager->getState(), zul::Task::Active);
  EXPECT_EQ(tasks()->size(), 1);
}

TEST_F(CharaManagerTest, FrameStartsWaitingActorsThenDeliversQueuedMessagesThenExecutes) {
  Walker* a = spawn("a");
  // Not started yet, so not among the receivers.
  call::MessageSender<zul::CharaActor>::instance().sendAllDirect(charatest::msgPing());
  EXPECT_TRUE(log().empty());
  // The message is queued while b has not started, yet b receives it too, because delivery comes
  // after all waiting actors have started.
  a->duringInit = [](Walker&) {
    call::MessageSender<zul::CharaActor>::instance().sendAll(charatest::msgPing());
  };
  spawn("b");
  EXPECT_EQ(frame(0.5f),
            (Log{"init:a", "start:a", "loop:a:0", "init:b", "start:b", "loop:b:0", "msg:a", "msg:b",
                 "exec:a:0.5", "loop:a:0.5", "exec:b:0.5", "loop:b:0.5", "post:a", "post:b"}));
  EXPECT_EQ(frame(0.25f),
            (Log{"exec:a:0.25", "loop:a:0.25", "exec:b:0.25", "loop:b:0.25", "post:a", "post:b"}));
  log().clear();
  tasks()->Draw();
  EXPECT_EQ(log(), (Log{"draw:a", "draw:b"}));
}

TEST_F(CharaManagerTest, ActorRetiredDuringExecuteIsPostExecutedThenDeleted) {
  Walker* a = spawn("a");
  spawn("b");
  frame(0);
  // The actor retires in the middle of its own execute but still gets its post step. Deletion
  // comes after the post step of b as well, and the following frame no longer mentions a.
  a->duringExecute = [](Walker& self) {
    self.destroy();
    self.destroy();  // retires once
  };
  EXPECT_EQ(frame(1),
            (Log{"exec:a:1", "loop:a:1", "exec:b:1", "loop:b:1", "post:a", "post:b", "dtor:a"}));
  EXPECT_EQ(frame(1), (Log{"exec:b:1", "loop:b:1", "post:b"}));
}

TEST_F(CharaManagerTest, CreatesByNameOrTaskClassId) {
  EXPECT_EQ(charas()->getNewChara("test::Nobody"), nullptr);
  const int id = zul::GetClassId<zul::CharaActor>("test::Walker");
  ASSERT_GE(id, 0);
  auto* byId = dynamic_cast<Walker*>(charas()->getNewChara(id));
  ASSERT_NE(byId, nullptr);
  byId->name = "id";
  // An id that belongs to no registered class gives null, just as an unknown name does.
  EXPECT_EQ(charas()->getNewChara(id + 1000), nullptr);
  EXPECT_EQ(frame(0).front(), "init:id");
}

TEST_F(CharaManagerTest, DeleteAllEmptiesTheRunListOnly) {
  spawn("a");
  spawn("b");
  frame(0);
  spawn("c");  // still waiting to start
  log().clear();
  charas()->deleteAll();
  EXPECT_EQ(log(), (Log{"dtor:a", "dtor:b"}));
  EXPECT_TRUE(zul::CharaActor::RunList::instance().empty());
  // The waiting actor was not in the run list, so it survived deleteAll and starts as usual.
  EXPECT_EQ(frame(1).front(), "init:c");
}

TEST_F(CharaManagerTest, RetiredManagerDeletesItsActorsAndUnpublishes) {
  spawn("a");
  // This takes effect within the next step: a is deleted there without being executed first.
  static_cast<zul::CharaManagerImplement*>(charas())->disActivate();
  EXPECT_EQ(frame(1), (Log{"dtor:a"}));  // the retired manager takes its actors with it
  EXPECT_EQ(charas(), nullptr);
}

}  // namespace
