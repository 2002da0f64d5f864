/// @file The 3D developer scenes: the depot ground's camera and line, and the orbit gestures.
#include <gtest/gtest.h>

#include "DevSceneFixture.h"
#include "devtools/BasicScene.h"
#include "devtools/MufaMainScene.h"
#include "engine/input/Touch.h"
#include "engine/three/DrawNode3D.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameManager.h"
#include "gc/Model.h"
#include "gc/SceneManager.h"

namespace {

class ThreeDScenesTest : public devtest::DevSceneTest {};

TEST_F(ThreeDScenesTest, TheDepotGroundLooksAtTheMiddleOfTheStationWithAGreenLine) {
  launch("mufa::MufaMainScene");
  // The boot is done once the way into the scene shows; the scene builds when it has ended.
  for (int i = 0;
       i < 60 && !dynamic_cast<engine::TransitionScene*>(devtest::director().getRunningScene());
       ++i)
    devtest::frames(1);
  game::DataManager::getReference()->gameData()->getNowStation().homeNum = 4;
  mufa::MufaMainScene* scene = devtest::waitFor<mufa::MufaMainScene>();
  ASSERT_NE(scene, nullptr);
  const engine::Vec3 look = game::CameraManager::getReference()->getLookPos();
  EXPECT_FLOAT_EQ(look.x, 10.0f);
  EXPECT_FLOAT_EQ(look.y, 0.0f);
  EXPECT_FLOAT_EQ(look.z, -2.5f);
  engine::Node* world = game::GameManager::getReference()->get3DNode();
  ASSERT_NE(scene->getLineNode(), nullptr);
  EXPECT_EQ(scene->getLineNode()->getParent(), world);
  int grounds = 0;
  for (engine::Node* child : world->getChildren())
    if (dynamic_cast<game::objBase*>(child)) ++grounds;
  EXPECT_EQ(grounds, 1);
}

TEST_F(ThreeDScenesTest, OneFingerTurnsAndTwoZoomFromTheLengthAtTheStart) {
  launch("lab::BasicScene");
  lab::BasicScene* scene = devtest::waitFor<lab::BasicScene>();
  ASSERT_NE(scene, nullptr);
  game::CameraManager* camera = game::CameraManager::getReference();
  int models = 0;
  for (engine::Node* child : game::GameManager::getReference()->get3DNode()->getChildren())
    if (dynamic_cast<gc::Model*>(child)) ++models;
  EXPECT_EQ(models, 2);

  engine::Touch finger;
  const engine::Vec2 at(500, 500);
  scene->onTouchStart(finger, at);
  EXPECT_FLOAT_EQ(scene->getPinchStartLength(), 20.0f);
  // A drag of 50 points to the right: back is (-50, 0).
  const float azimuth = camera->getLookRot().y;
  scene->onTouchMove(finger, at, engine::Vec2(-50.0f, 0.0f), engine::Vec2(-50.0f, 0.0f));
  EXPECT_NEAR(camera->getLookRot().y, azimuth - 5.0f, 1e-4f);

  struct Step {
    float change, length;
  };
  // Past either bound the length stays there; back again, it follows the start length at once.
  const Step steps[] = {{100, 10}, {150, 10}, {50, 15}, {-300, 40}, {-400, 40}, {0, 20}};
  for (const Step& s : steps) {
    scene->onTouchPinch(s.change);
    EXPECT_FLOAT_EQ(camera->getLookLen(), s.length) << s.change;
  }
}

}  // namespace
