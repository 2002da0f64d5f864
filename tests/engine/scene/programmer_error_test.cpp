/// @file Mistakes of the calling code stop a debug build with the reason; a release build logs
/// them and goes on as before.
#include <gtest/gtest.h>

#include <functional>

#include "engine/EngineFixture.h"
#include "engine/action/ActionManager.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

using enginetest::EngineTest;

namespace {

// Statements given to EXPECT_DEBUG_DEATH must suit both kinds of build: with assertions on they
// run in a child process that has to die with the given text, and otherwise they run in the test
// itself, which then carries on.
class ProgrammerErrorTest : public EngineTest {
 protected:
  void SetUp() override {
    // The threadsafe style starts the test program again for each death check instead of only
    // forking. The child repeats the test up to that check, so the setup must give the same state
    // every time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EngineTest::SetUp();
  }
};

TEST_F(ProgrammerErrorTest, MisusesStopADebugBuild) {
  engine::Scene* scene = runScene();
  engine::Node* node = engine::Node::create();
  scene->addChild(node);

  auto* move = engine::MoveBy::create(1.0f, engine::Vec2(1, 0));
  node->runAction(move);
  // The action already runs on the first node, so giving it to a second one is the mistake.
  EXPECT_DEBUG_DEATH(engine::Node::create()->runAction(move), "an action runs on one node");

  auto* listener = engine::EventListenerTouchOneByOne::create();
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
  EXPECT_DEBUG_DEATH(
      director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene),
      "a listener is registered once");

  // The running scene is itself on the stack, so neither pushing it nor replacing with it is
  // allowed.
  EXPECT_DEBUG_DEATH(director().pushScene(scene), "a scene is on the stack once");
  EXPECT_DEBUG_DEATH(director().replaceScene(scene), "a scene is on the stack once");

  // A repeat count and delay of 0 give a single run in the next frame, and that run asks for
  // another frame while the first is still in progress.
  director().getScheduler().schedule([](float) { director().mainLoop(0.1f); }, this, "nested", 0.0f,
                                     0, 0.0f, false, 0);
  EXPECT_DEBUG_DEATH(frame(), "a frame cannot run from inside a frame");
}

// Each misuse stops a debug build; a release build refuses the call and goes on.
TEST_F(ProgrammerErrorTest, WrongCallsAndWrongOrderStopADebugBuild) {
  engine::Scene* scene = runScene();
  engine::Node* node = engine::Node::create();
  scene->addChild(node);
  // The label names the case in a failure message, and the reason is matched as a pattern against
  // what the dying process prints.
  struct Case {
    const char* what;
    std::function<void()> misuse;
    const char* reason;
  };
  const Case cases[] = {
      {"own child", [&] { node->addChild(node); }, "a node cannot be its own child"},
      {"no callback",
       [&] { director().getScheduler().schedule({}, node, "none", 0.0f, 0, 0.0f, false, 0); },
       "a scheduled callback has a function and a target"},
      {"no target",
       [&] {
         director().getScheduler().schedule([](float) {}, nullptr, "none", 0.0f, 0, 0.0f, false, 0);
       },
       "a scheduled callback has a function and a target"},
      {"listener without a node",
       [&] {
         director().getEventDispatcher().addEventListenerWithSceneGraphPriority(
             engine::EventListenerTouchOneByOne::create(), nullptr);
       },
       "a listener is registered for a node"},
      {"actions inside actions",
       [&] {
         // Starting the action does not step it. The frame below does, and the callback then calls
         // update on the manager that is in the middle of its own update.
         node->runAction(
             engine::CallFunc::create([] { director().getActionManager().update(0.0f); }));
         frame();
       },
       "actions step one update at a time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEBUG_DEATH(c.misuse(), c.reason);
  }
}

}  // namespace
