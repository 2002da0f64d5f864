/// @file The very first screen, drawn for real at 1280 x 720: the language list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/ui/ListView.h"
#include "game/DesignSizeGolden.h"
#include "game/scene/GameApplication.h"
#include "game/scene/LanguageSelectScene.h"
#include "support/StationTest.h"
#include "zul/CoreInit.h"
#include "zul/Singleton.h"
#include "zul/System.h"

namespace {

// Starts the whole application for the test and lets its own boot find the way to the language
// list.
class LanguageSelectGoldenTest : public stationtest::GameSurfaceTest {
 protected:
  void SetUp() override {
    GameSurfaceTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    // Set before the application launches, because the boot already loads from these roots.
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
  }
  void TearDown() override {
    // Scenes and queued work go first, while the application and the singletons they may use still
    // exist.
    director().reset();
    engine::MainThreadQueue::instance().clear();
    app.reset();
    zul::DestroyAllSingletons();
    // The core is set up again after the purge, so that the next test in this process finds it
    // ready.
    zul::CoreInit();
    engine::FileUtils::instance().setAssetRoots({});
    engine::setLogLevel(engine::LogLevel::Info);
    Gles2Test::TearDown();
  }

  std::unique_ptr<game::GameApplication> app;
};

TEST_F(LanguageSelectGoldenTest, TheLanguagesStandWholeInTheMiddleOfTheScreen) {
  game::LanguageSelectScene* scene = nullptr;
  // The boot passes through other scenes first, for which the cast gives null. The limit of 240
  // frames makes a stuck boot fail instead of hang.
  for (int i = 0; i < 240 && !scene; ++i) {
    frame();
    scene = dynamic_cast<game::LanguageSelectScene*>(director().getRunningScene());
  }
  ASSERT_NE(scene, nullptr);
  for (int i = 0; i < 30; ++i) frame();  // the transition's end

  // The items' boxes, top to bottom, as much room above the first as below the last.
  const float height = zul::System::RENDER_HEIGHT;
  // World y grows upward, so the first item has the highest values and the list is walked downward
  // through them.
  float top = 0, bottom = height, last = height;
  bool first = true;
  for (engine::ui::Widget* item : scene->getListView()->getItems()) {
    const engine::Size size = item->getContentSize();
    const engine::Vec2 low = item->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = item->convertToWorldSpace(engine::Vec2(size.width, size.height));
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.y, height);
    // The first item has no neighbour above. For the others the gap runs from the lower edge of
    // the one before to their own upper edge.
    if (first)
      top = high.y;
    else
      EXPECT_NEAR(last - high.y, game::LanguageSelectScene::kItemsMargin, 0.5f);
    first = false;
    last = low.y;
    bottom = low.y;
  }
  // The room above is height minus top and the room below is bottom itself. In a height of 640, a
  // first edge at 600 asks for a last edge at 40.
  EXPECT_NEAR(height - top, bottom, 1.0f);
  EXPECT_TRUE(enginetest::matchesGolden("language_select", drawFrame(), 8, 1500));
}

}  // namespace
