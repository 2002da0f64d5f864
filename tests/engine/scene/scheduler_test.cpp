/*
 * Checks the scheduler's order, timing and behaviour when callbacks change the schedule while it
 * is being walked. An entry is identified by its target and key together, and scheduling the same
 * pair again replaces it. Most tests drive a local scheduler with chosen time steps and collect
 * what ran in a string or list. The node tests go through full frames instead, because there a
 * node's place in the running scene decides whether its callbacks run.
 */
#include "engine/scene/Scheduler.h"

#include <string>
#include <vector>

#include "engine/EngineFixture.h"

namespace {

using engine::Scheduler;
using enginetest::EngineTest;
using enginetest::Log;

int g_a, g_b, g_c;  // addresses used as plain targets

TEST(Scheduler, RunsBySchedulingOrderWithSystemPriorityFirst) {
  Scheduler s;
  std::string order;
  s.schedule([&](float) { order += "a"; }, &g_a, "step");
  s.schedule([&](float) { order += "b"; }, &g_b, "step");
  s.schedule([&](float) { order += "c"; }, &g_c, "sys", 0, Scheduler::REPEAT_FOREVER, 0, false,
             Scheduler::PRIORITY_SYSTEM);
  s.schedule([&](float) { order += "A"; }, &g_a, "late");
  s.update(0.1f);
  // The system entry comes first although it was added third; the others keep the order in which
  // they were added.
  EXPECT_EQ(order, "cabA");
  // Scheduling a key again restarts it in its old place, and adds no second entry.
  s.schedule([&](float) { order += "a"; }, &g_a, "step", 0.0f);
  order.clear();
  s.update(0.1f);
  EXPECT_EQ(order, "cabA");
  s.scheduleOnce([&](float) { order += "w"; }, &g_b, "wait", 0.5f);
  s.update(0.25f);
  // Scheduling again starts the wait from zero. The 0.25 already waited is dropped, so W needs
  // both of the next updates; a kept wait would have fired on the first.
  s.scheduleOnce([&](float) { order += "W"; }, &g_b, "wait", 0.5f);
  order.clear();
  s.update(0.25f);
  s.update(0.25f);
  EXPECT_EQ(order, "cabAcabAW");
}

// The repeat count is the number of runs after the first, so 2 means three runs in all and 0 means
// one.
struct TimingCase {
  const char* name;
  float interval;
  unsigned repeat;
  float delay;
  std::vector<std::pair<int, float>> runs;  // (frame, dt received)
};

TEST(Scheduler, IntervalsRepeatsAndDelaysAtQuarterSecondFrames) {
  const unsigned forever = Scheduler::REPEAT_FOREVER;
  // Only four frames are observed. The 0.6 s wait is passed at 0.75 s, so frame 3 runs it and
  // reports the full 0.75. The three runs every 0.5 s fall on frames 2, 4 and 6, and the last is
  // out of view.
  const TimingCase cases[] = {
      {"every frame", 0, forever, 0, {{1, .25f}, {2, .25f}, {3, .25f}, {4, .25f}}},
      {"once at the next update", 0, 0, 0, {{1, .25f}}},
      {"once after 0.6 s gets the time waited", 0, 0, 0.6f, {{3, .75f}}},
      {"three runs every 0.5 s", 0.5f, 2, 0, {{2, .5f}, {4, .5f}}},
      {"delay 0.5 then every 0.75", 0.75f, 1, 0.5f, {{2, .5f}}},
  };
  for (const TimingCase& c : cases) {
    Scheduler s;
    std::vector<std::pair<int, float>> got;
    int frameNo = 0;
    s.schedule([&](float dt) { got.emplace_back(frameNo, dt); }, &g_a, "k", c.interval, c.repeat,
               c.delay);
    for (frameNo = 1; frameNo <= 4; ++frameNo) s.update(0.25f);
    // Quarter seconds and their sums are exact in binary, so the times can be compared for
    // equality.
    EXPECT_EQ(got, c.runs) << c.name;
  }
  // The last case ends after its second run, at frame 5.
  Scheduler s;
  int runs = 0;
  s.schedule([&](float) { ++runs; }, &g_a, "k", 0.75f, 1, 0.5f);
  // The two runs fall at 0.5 s and 1.25 s. A third would come at 2 s, well within the 2.5 s
  // covered here, so it would be noticed.
  for (int i = 0; i < 10; ++i) s.update(0.25f);
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(s.isScheduled(&g_a, "k"));
}

TEST(Scheduler, CallbacksMayRemoveThemselvesOrSiblingsAndAddOthersDuringTheWalk) {
  Scheduler s;
  std::string order;
  s.schedule([&](float) { order += "1"; }, &g_a, "first");
  s.schedule(
      [&](float) {
        order += "2";
        s.unschedule(&g_b, "second");
        s.unschedule(&g_c, "third");
        s.schedule([&](float) { order += "n"; }, &g_c, "new");
      },
      &g_b, "second");
  s.schedule([&](float) { order += "3"; }, &g_c, "third");
  s.update(0.1f);
  // The third entry was removed before the walk reached it, and the new one waits for the next
  // update.
  EXPECT_EQ(order, "12");
  s.update(0.1f);
  EXPECT_EQ(order, "121n");
}

TEST(Scheduler, AOneShotMayScheduleItselfAgain) {
  Scheduler s;
  int runs = 0;
  // The function captures itself by reference in order to schedule itself again, so it must
  // outlive the updates.
  std::function<void(float)> tick = [&](float) {
    if (++runs < 3) s.scheduleOnce(tick, &g_a, "tick", 0.5f);
  };
  s.scheduleOnce(tick, &g_a, "tick", 0.5f);
  for (int i = 0; i < 10; ++i) s.update(0.25f);
  EXPECT_EQ(runs, 3);
}

TEST(Scheduler, ARepeatingCallbackMayRescheduleItsOwnKeyWhileRunning) {
  Scheduler s;
  std::vector<std::string> seen;
  // The running closure owns the string it reads after rescheduling; replacing the entry's
  // callback must not destroy it mid-call.
  std::string label(64, 'x');
  s.schedule(
      [&s, &seen, label](float) {
        s.schedule([&seen](float) { seen.push_back("new"); }, &g_a, "step", 0.5f);
        // The closure reads its own copy of the label here. At 64 characters the text is too long
        // for the usual in-place storage, so destroying the closure early would free the memory
        // being read.
        seen.push_back(label);
      },
      &g_a, "step");
  s.update(0.1f);
  s.update(0.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{label, "new"}));
}

TEST(Scheduler, PausedTargetsNeitherRunNorGatherTime) {
  Scheduler s;
  std::vector<float> dts;
  s.scheduleOnce([&](float dt) { dts.push_back(dt); }, &g_a, "once", 0.5f, true);
  // The pause lasts longer than the 0.5 s delay. Had that time counted, the first update after
  // resuming would have run the callback with 1.25.
  s.update(1.0f);
  EXPECT_TRUE(s.isTargetPaused(&g_a));
  s.resumeTarget(&g_a);
  s.update(0.25f);
  s.update(0.25f);
  EXPECT_EQ(dts, (std::vector<float>{0.5f}));
}

class NodeScheduleTest : public EngineTest {};

TEST_F(NodeScheduleTest, NodesStepOnlyWhileInTheRunningScene) {
  engine::Scene* scene = runScene();
  engine::Node* node = engine::Node::create();
  // This extra reference keeps the node alive while it is out of the scene, and the release at the
  // end balances it.
  node->retain();
  int steps = 0;
  node->schedule([&](float) { ++steps; }, "step");
  frame();
  EXPECT_EQ(steps, 0);
  scene->addChild(node);
  frame();
  frame();
  EXPECT_EQ(steps, 2);
  node->removeFromParent(false);  // kept schedules, but out of the scene: paused
  frame();
  EXPECT_EQ(steps, 2);
  scene->addChild(node);
  frame();
  EXPECT_EQ(steps, 3);
  // Cleanup drops the schedule, so adding the node again does not bring the steps back.
  node->removeFromParent();  // with cleanup
  scene->addChild(node);
  frame();
  EXPECT_EQ(steps, 3);
  node->removeFromParent();
  node->release();
}

TEST_F(NodeScheduleTest, ANodeRemovingItselfInItsCallbackLivesUntilTheCallbackReturns) {
  engine::Scene* scene = runScene();
  auto* node = enginetest::ProbeNode::create(&log, "n");
  scene->addChild(node);
  frame();  // the pool's reference is gone: the scene holds the only one
  node->scheduleOnce(
      [&, node](float) {
        // This gives up the scene's reference, the last one the test knows of, yet the next line
        // still uses the node and the closure's captures. The log shows the deletion only after
        // the callback is done.
        node->removeFromParent();
        log.push_back(node->getName() + ":still here");
      },
      0.0f, "close");
  frame();
  EXPECT_EQ(log,
            (Log{"n:enter", "n:enterDone", "n:exitStart", "n:exit", "n:still here", "n:deleted"}));
}

}  // namespace
