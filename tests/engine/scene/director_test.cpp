/*
 * Checks when the director carries out scene changes and in what order a frame does its work. Run,
 * push, pop and replace requests only note what comes next, and the following frame applies the
 * last of them. Probe scenes and nodes write their hooks and their deletion to a shared log, so
 * each test clears it after its setup and compares the whole sequence. Reset is the exception to
 * the waiting: it ends scenes at once.
 */
#include "engine/scene/Director.h"

#include "engine/EngineFixture.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/CustomCommand.h"

namespace {

using engine::Scene;
using enginetest::EngineTest;
using enginetest::Log;
using enginetest::ProbeNode;
using enginetest::ProbeScene;

class DirectorTest : public EngineTest {};

TEST_F(DirectorTest, TheFirstSceneEntersFullyAtTheNextFrame) {
  director().runWithScene(ProbeScene::create(&log, "first"));
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_TRUE(log.empty());
  frame();
  EXPECT_EQ(log, (Log{"first:enter", "first:enterDone"}));
  EXPECT_TRUE(director().getRunningScene()->isRunning());
}

TEST_F(DirectorTest, OnlyTheLastRequestOfAFrameTakesEffect) {
  runScene(&log, "a");
  log.clear();
  director().replaceScene(ProbeScene::create(&log, "rest"));
  director().pushScene(ProbeScene::create(&log, "pushed"));
  director().replaceScene(ProbeScene::create(&log, "b"));
  frame();
  // The superseded scenes were never entered; the pool drops them at the end of the frame.
  EXPECT_EQ(log, (Log{"a:exitStart", "a:exit", "a:deleted", "b:enter", "b:enterDone",
                      "rest:deleted", "pushed:deleted"}));
  // The size stays 1 because the superseded push never added its scene.
  EXPECT_EQ(director().getSceneStackSize(), 1u);
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopShowsWhatTheWrapperReturns) {
  Scene* a = runScene(&log, "a");
  director().pushScene(ProbeScene::create(&log, "b"));
  frame();
  EXPECT_EQ(director().getSceneStackSize(), 2u);
  log.clear();
  Scene* revealed = nullptr;
  // The callback gets the scene about to be revealed and returns the one to show; here it hands
  // back the same scene.
  EXPECT_TRUE(director().popScene([&](Scene* s) {
    revealed = s;
    return s;
  }));
  EXPECT_EQ(revealed, a);  // called at once
  frame();
  EXPECT_EQ(log, (Log{"b:exitStart", "b:exit", "b:deleted", "a:enter", "a:enterDone"}));
  EXPECT_EQ(director().getRunningScene(), a);
  // Only one scene is left, so there is nothing below it to reveal and the pop is refused.
  EXPECT_FALSE(director().popScene([&](Scene* s) { return s; }));
}

TEST_F(DirectorTest, APopSupersededByAReplaceKeepsTheStack) {
  runScene(&log, "a");
  director().pushScene(ProbeScene::create(&log, "b"));
  frame();
  log.clear();
  director().popScene();
  director().replaceScene(ProbeScene::create(&log, "c"));
  frame();
  EXPECT_EQ(log, (Log{"b:exitStart", "b:exit", "b:deleted", "c:enter", "c:enterDone"}));
  // The replace swaps the top scene, giving a and c. Had the pop been applied as well, c would
  // have taken the place of a and the size would be 1.
  EXPECT_EQ(director().getSceneStackSize(), 2u);
}

TEST_F(DirectorTest, AFrameRunsUpdateQueueSceneChangeDrawThenPool) {
  struct Drawing : public ProbeScene {
    void render(engine::Renderer* r, const engine::Mat4& t, uint32_t f) override {
      note("draw");
      ProbeScene::render(r, t, f);
    }
  };
  Scene* first = runScene(&log, "first");
  log.clear();
  engine::Node* stepper = engine::Node::create();
  first->addChild(stepper);
  // A zero delay runs the callback in the update step of the next frame, which then starts every
  // later step from there.
  stepper->scheduleOnce(
      [&](float) {
        log.push_back("update");
        engine::MainThreadQueue::instance().post([&] { log.push_back("queued"); });
        // Nothing but the autorelease pool holds this node, so its deletion marks the moment the
        // pool is drained.
        ProbeNode::create(&log, "temp");
        auto* next = engine::makeAutoreleased<Drawing>();
        next->watch(&log, "next");
        director().replaceScene(next);
      },
      0.0f, "once");
  frame();
  EXPECT_EQ(log, (Log{"update", "queued", "first:exitStart", "first:exit", "first:deleted",
                      "next:enter", "next:enterDone", "next:draw", "temp:deleted"}));
}

TEST_F(DirectorTest, NoFrameRunsWhileTheAnimationIsStopped) {
  Scene* scene = runScene();
  int steps = 0;
  scene->schedule([&](float) { ++steps; }, "step");
  uint64_t frames = director().getTotalFrames();
  director().stopAnimation();
  // Adding 100 keeps the queued task apart from scheduled steps. The final 101 means that one step
  // ran and that the task waited through the stopped frame.
  engine::MainThreadQueue::instance().post([&] { steps += 100; });
  frame();
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(director().getTotalFrames(), frames);
  director().startAnimation();
  frame();
  EXPECT_EQ(steps, 101);
}

TEST_F(DirectorTest, ResetEndsTheRunningSceneWithItsHooks) {
  runScene(&log, "a");
  director().pushScene(ProbeScene::create(&log, "pending"));
  log.clear();
  director().reset();
  // The pending scene was never entered, so it is deleted without any exit hooks.
  EXPECT_EQ(log, (Log{"a:exitStart", "a:exit", "a:deleted", "pending:deleted"}));
  EXPECT_EQ(director().getRunningScene(), nullptr);
}

}  // namespace
