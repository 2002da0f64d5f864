/// @file Mistakes of the calling code stop a debug build with the reason; a release build logs
/// them and goes on as before.
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/action/ActionManager.h"
#include "engine/action/MoveActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Scene.h"

using enginetest::EngineTest;

namespace {

class ProgrammerErrorTest : public EngineTest {
 protected:
  void SetUp() override {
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
  EXPECT_DEBUG_DEATH(engine::Node::create()->runAction(move), "an action runs on one node");

  auto* listener = engine::EventListenerTouchOneByOne::create();
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
  EXPECT_DEBUG_DEATH(
      director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene),
      "a listener is registered once");

  EXPECT_DEBUG_DEATH(director().pushScene(scene), "a scene is on the stack once");
  EXPECT_DEBUG_DEATH(director().replaceScene(scene), "a scene is on the stack once");

  director().getScheduler().schedule([](float) { director().mainLoop(0.1f); }, this, "nested", 0.0f,
                                     0, 0.0f, false, 0);
  EXPECT_DEBUG_DEATH(frame(), "a frame cannot run from inside a frame");
}

}  // namespace
