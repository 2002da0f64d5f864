/// @file A picture of the path-network test scene at noon: the green posts of the 5 x 10 grid,
/// the blue links between them, and the update button at the bottom left.
#include <gtest/gtest.h>

#include "devtools/PassScene.h"
#include "engine/base/Log.h"
#include "game/FakeDataManager.h"
#include "game/assets/AssetFixture.h"
#include "game/scene/CameraManager.h"
#include "gc/CallRegistry.h"
#include "zul/ClassRegistry.h"
#include "zul/System.h"

namespace {

class PassSceneGoldenTest : public stationtest::AssetTest {
 protected:
  int surfaceWidth() const override { return 1280; }
  int surfaceHeight() const override { return 720; }

  void SetUp() override {
    AssetTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    zul::System::setRenderSize(1280.0f, 720.0f);
    data = new stationtest::FakeDataManager();
    data->status.time = 720.0f;
    zul::NewClass<zul::ManagerImp>("game::CameraManager");
    zul::NewClass<zul::ManagerImp>("game::GameManager");
  }
  void TearDown() override {
    engine::setLogLevel(engine::LogLevel::Info);
    AssetTest::TearDown();
  }

  stationtest::FakeDataManager* data = nullptr;  // the singletons' teardown deletes it
};

TEST_F(PassSceneGoldenTest, TheGridAtNoon) {
  // The camera keeps the look point's x it finds: over the middle of the grid.
  game::CameraManager::getReference()->setLookPos(4.5f, 0.0f, -2.5f);
  engine::Scene* dev = gc::NewCall<gc::SceneBase>("test::PassScene");
  ASSERT_NE(dev, nullptr);
  director().runWithScene(dev);
  for (int i = 0; i < 90; ++i) frame(1.0f / 60.0f);  // the camera's glide of a second
  EXPECT_TRUE(enginetest::matchesGolden("pass_test_scene", drawFrame(), 8, 2000));
}

}  // namespace
