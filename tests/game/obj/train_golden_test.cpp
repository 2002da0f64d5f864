/// @file Pictures of the game's own train standing at a middle-sized station, at noon with a
/// crowd on the platform and at nine in the evening with its windows lit.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "game/FakeDataManager.h"
#include "game/data/ObjectData.h"
#include "game/obj/StationWorldFixture.h"
#include "game/obj/bgGroundBase.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/obj/objTrainImp.h"
#include "game/scene/GameMessage.h"
#include "gc/LightManager.h"
#include "gc/Model.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec3;

struct Hour {
  const char* name;
  float minutes;
  engine::Color3B ambient;
  engine::Color3B sun;
  bool crowd;
};

const Hour kHours[] = {
    {"train_noon", 720.0f, engine::Color3B(50, 50, 50), engine::Color3B::WHITE, true},
    {"train_night", 1260.0f, engine::Color3B(25, 25, 45), engine::Color3B(40, 40, 70), false},
};

class TrainGoldenTest : public stationtest::StationWorldTest,
                        public ::testing::WithParamInterface<Hour> {
 protected:
  /// The platform length of a middle-sized station: a five-car train stopping at x = 60.
  static constexpr int kPlatforms = 13;

  void SetUp() override {
    StationWorldTest::SetUp();
    setUpStation(kPlatforms, 0, GetParam().minutes);
  }
};

TEST_P(TrainGoldenTest, TheTrainStandsAtThePlatform) {
  const Hour& hour = GetParam();
  engine::Scene* scene = runScene();
  auto* camera = engine::Camera::createPerspective(45.0f, 1280.0f / 720.0f, 0.1f, 400.0f);
  camera->setCameraFlag(engine::CameraFlag::USER1);
  // From the track side and a little ahead of the train, high enough to see over its roof.
  const Vec3 look(kPlatforms * 5 * 0.5f + 4.0f, 0.0f, -2.5f);
  const float rx = 38.0f * 0.017453292f, ry = 20.0f * 0.017453292f, distance = 58.0f;
  camera->setPosition3D(
      look +
      Vec3(std::cos(rx) * std::sin(ry), std::sin(rx), std::cos(rx) * std::cos(ry)) * distance);
  camera->lookAt(look);
  scene->addChild(camera);
  world = engine::Node::create();
  scene->addChild(world);
  gc::LightManager* lights = gc::LightManager::getReference();
  lights->createAmbient(world, hour.ambient);
  lights->createDirection(world, Vec3(-0.5f, -1.0f, 0.0f).normalized(), hour.sun);

  place("bgSkydome", "空", Vec3(50.0f, 0.0f, 0.0f));
  for (int i = 0; i < kPlatforms; ++i)
    place("objHome", "ホーム", Vec3(i * 5 + 2.5f, -0.91f, -2.5f));
  place("bgRailroad", "線路", Vec3(0.0f, -0.91f, 1.5f), Vec3(0.0f, 90.0f, 0.0f));
  game::bgGroundBase::random().seed(33);
  place("bgGroundPlain", "地面・平地", Vec3(0.0f, -1.0f, 0.0f));
  if (hour.crowd) {
    // Passengers waiting along the platform's edge, facing the train.
    for (int i = 0; i < 14; ++i) {
      gc::Model* person = gc::ModelManager::getReference()->createModel("人", i % 9);
      ASSERT_NE(person, nullptr);
      person->setPosition3D(Vec3(6.0f + i * 3.7f, 0.0f, -2.2f - 0.9f * (i % 3)));
      world->addChild(person);
      person->release();
    }
  }
  engine::Node* train =
      game::NewObjClass("objTrain", game::objTrainArgs{item("objTrain", "電車・緑"), world, 0});
  ASSERT_NE(train, nullptr);
  world->setCameraMask(static_cast<uint16_t>(engine::CameraFlag::USER1));

  // The run in and the braking take about nine seconds; a few more let the doors open.
  auto* standing = dynamic_cast<game::objTrainImp*>(train);
  ASSERT_NE(standing, nullptr);
  for (int i = 0; i < 30 * 11; ++i) {
    gc::ModelManager::getReference()->execute(1.0f / 30.0f);
    frame(1.0f / 30.0f);
  }
  ASSERT_TRUE(standing->isAction<game::objTrainImp::ACT_Stop>());
  ASSERT_EQ(standing->getPositionX(), 60.0f);
  enginetest::Pixels p = drawFrame();
  EXPECT_TRUE(enginetest::matchesGolden(hour.name, p, 8, 2000));
}

std::string hourName(const ::testing::TestParamInfo<Hour>& param) {
  return param.param.crowd ? "Noon" : "Night";
}

INSTANTIATE_TEST_SUITE_P(Hours, TrainGoldenTest, ::testing::ValuesIn(kHours), hourName);

}  // namespace
