/*
 * Drives single actors by hand, without a manager, and checks which shared list holds them after
 * construction, startup, destroy and deletion. The probe actors write each hook call to one shared
 * log, so comparing the log proves both which hooks ran and in what order. The fixture clears that
 * log before and after each test to keep entries from leaking between them.
 */
#include "zul/CharaActor.h"

#include <gtest/gtest.h>

#include "CharaProbe.h"
#include "support/ZulFixture.h"

namespace {

using charatest::log;
using charatest::Log;
using charatest::Walker;

class CharaActorTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    log().clear();
  }
  void TearDown() override {
    // No manager here: the test deletes its actors itself.
    ZulTest::TearDown();
    log().clear();
  }
};

TEST_F(CharaActorTest, NewActorWaitsAndStartupMovesItToTheRunList) {
  Walker a;
  a.name = "a";
  EXPECT_EQ(zul::CharaActor::InitQueue::instance().size(), 1u);
  EXPECT_TRUE(zul::CharaActor::RunList::instance().empty());
  a.startup();
  EXPECT_TRUE(zul::CharaActor::InitQueue::instance().empty());
  EXPECT_EQ(zul::CharaActor::RunList::instance().size(), 1u);
  EXPECT_EQ(log(), (Log{"init:a", "start:a", "loop:a:0"}));
  // Started again while running: init only, no second place in the run list.
  log().clear();
  a.startup();
  EXPECT_EQ(log(), (Log{"init:a", "loop:a:0"}));
  EXPECT_EQ(zul::CharaActor::RunList::instance().size(), 1u);
}

TEST_F(CharaActorTest, StepsRunTheHookThenTheAction) {
  Walker a;
  a.name = "a";
  a.startup();
  log().clear();
  a.execute(0.5f);
  a.postExecute(0.5f);
  a.draw();
  EXPECT_EQ(log(), (Log{"exec:a:0.5", "loop:a:0.5", "post:a", "draw:a"}));
}

TEST_F(CharaActorTest, DestroyRetiresOnceAndDeletionLeavesEveryList) {
  auto* a = new Walker;
  a->name = "a";
  a->startup();
  a->destroy();
  // The second call must not queue the actor again, so the size below stays 1.
  a->destroy();
  EXPECT_EQ(zul::CharaActor::RetireList::instance().size(), 1u);
  // Deletion alone has to unlink the actor; a node left behind would point at freed memory.
  delete a;
  EXPECT_TRUE(zul::CharaActor::RetireList::instance().empty());
  EXPECT_TRUE(zul::CharaActor::RunList::instance().empty());
  auto* waiting = new Walker;
  delete waiting;
  EXPECT_TRUE(zul::CharaActor::InitQueue::instance().empty());
}

}  // namespace
