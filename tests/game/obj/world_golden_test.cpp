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
#include "gc/LightManager.h"
#include "zul/Rand2.h"

namespace {

using engine::Vec3;

/// A station of four platforms on each terrain, built from the game's own models as the
/// station scene lays them out, lit as at noon in clear weather.
class WorldGoldenTest : public stationtest::StationWorldTest,
                        public ::testing::WithParamInterface<int> {
 protected:
  static constexpr int kPlatforms = 4;

  void SetUp() override {
    StationWorldTest::SetUp();
    setUpStation(kPlatforms, GetParam(), 720.0f);
  }

  /// The station on its ground after three seconds, lit as at noon or as late at night.
  enginetest::Pixels drawStation(bool night) {
    const char* grounds[] = {"地面・平地", "地面・山", "地面・海"};
    const char* programs[] = {"bgGroundPlain", "bgGroundMountain", "bgGroundSea"};
    const int terrain = GetParam();
    if (night) data->status.time = 23 * 60.0f;

    engine::Scene* scene = runScene();
    auto* camera = engine::Camera::createPerspective(45.0f, 1280.0f / 720.0f, 0.1f, 300.0f);
    camera->setCameraFlag(engine::CameraFlag::USER1);
    // The player's view of the station from the track side, drawn back far enough to take in
    // both crossings; over the mountain it looks up from low down, so the sky shows over the
    // peaks.
    const float elevation = terrain == 1 ? 8.0f : 30.0f;
    const Vec3 look(kPlatforms * 5 * 0.5f, terrain == 1 ? 7.0f : 0.0f, -2.5f);
    const float rx = elevation * 0.017453292f, distance = 44.0f;
    camera->setPosition3D(look + Vec3(0.0f, std::sin(rx), std::cos(rx)) * distance);
    camera->lookAt(look);
    scene->addChild(camera);
    world = engine::Node::create();
    scene->addChild(world);
    gc::LightManager* lights = gc::LightManager::getReference();
    lights->createAmbient(world, night ? engine::Color3B(40, 40, 60) : engine::Color3B(50, 50, 50));
    lights->createDirection(world, Vec3(-0.5f, -1.0f, 0.0f).normalized(),
                            night ? engine::Color3B(20, 30, 70) : engine::Color3B::WHITE);

    // The order of the station scene's world build.
    place("bgSkydome", "空", Vec3(50.0f, 0.0f, 0.0f));
    for (int i = 0; i < kPlatforms; ++i)
      place("objHome", "ホーム", Vec3(i * 5 + 2.5f, -0.91f, -2.5f));
    place("bgRailroad", "線路", Vec3(0.0f, -0.91f, 1.5f), Vec3(0.0f, 90.0f, 0.0f));
    place("bgCrossover", "踏切", Vec3(-15.0f, -0.91f, -1.0f), Vec3(0.0f, 90.0f, 0.0f));
    place("bgCrossover", "踏切", Vec3(kPlatforms * 5 + 15.0f, -0.91f, -1.0f),
          Vec3(0.0f, 90.0f, 0.0f));
    game::bgGroundBase::random().seed(33);
    place(programs[terrain], grounds[terrain], Vec3(0.0f, -1.0f, 0.0f));
    world->setCameraMask(static_cast<uint16_t>(engine::CameraFlag::USER1));

    // Three seconds of the scene: shadows take their opacity, waves and gusts get going.
    for (int i = 0; i < 90; ++i) {
      gc::ModelManager::getReference()->execute(1.0f / 30.0f);
      frame(1.0f / 30.0f);
    }
    return drawFrame();
  }
};

TEST_P(WorldGoldenTest, TheStationOnItsGroundAtNoon) {
  const char* names[] = {"world_plain", "world_mountain", "world_sea"};
  EXPECT_TRUE(enginetest::matchesGolden(names[GetParam()], drawStation(false), 8, 2000));
}

TEST_P(WorldGoldenTest, TheSeaAtNightHasDimFoamNotLinesOfLight) {
  if (GetParam() != 2) GTEST_SKIP() << "foam is the sea's";
  EXPECT_TRUE(enginetest::matchesGolden("world_sea_night", drawStation(true), 8, 2000));
}

std::string terrainName(const ::testing::TestParamInfo<int>& param) {
  const char* names[] = {"Plain", "Mountain", "Sea"};
  return names[param.param];
}

INSTANTIATE_TEST_SUITE_P(Terrains, WorldGoldenTest, ::testing::Values(0, 1, 2), terrainName);

}  // namespace
