/// @file What the player sees of a station, drawn for real at 1280 x 720 from the game's own
/// boot into a new game (the tutorial skipped, the panels hidden): the bare station at noon,
/// lit fixtures by day and by night, and a rainy day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/ui/Layout.h"
#include "game/DesignSizeGolden.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objArgs.h"
#include "game/plug/plugWeatherImp.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/scene/StationScene.h"
#include "game/scene/StationSceneStart.h"
#include "support/StationTest.h"
#include "zul/CoreInit.h"
#include "zul/MessageSender.h"
#include "zul/Singleton.h"

namespace {

using engine::Vec3;

class StationGoldenTest : public stationtest::GameSurfaceTest {
 protected:
  void SetUp() override {
    GameSurfaceTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // the rain's loop needs no sound card
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    game::LanguageSelectScene::setPreAnswer("en");
    game::StationSceneStart::setTutorialSkip(true);
    game::plugWeatherImp::random().seed(5);  // the streaks fall in the same places each run
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
    for (int i = 0; i < 240 && !station(); ++i) frame();
    ASSERT_NE(station(), nullptr);
    for (int i = 0; i < 30; ++i) frame();  // through the fade-in
    game::GameManager* manager = game::GameManager::getReference();
    ASSERT_NE(manager, nullptr);
    manager->getUINode()->setVisible(false);
    send(game::msgTimeStop());
  }
  void TearDown() override {
    director().reset();
    engine::MainThreadQueue::instance().clear();
    app.reset();
    zul::DestroyAllSingletons();
    zul::CoreInit();
    game::LanguageSelectScene::setPreAnswer("");
    game::StationSceneStart::setTutorialSkip(false);
    engine::FileUtils::instance().setAssetRoots({});
    engine::setLogLevel(engine::LogLevel::Info);
    Gles2Test::TearDown();
  }

  static game::StationScene* station() {
    return dynamic_cast<game::StationScene*>(director().getRunningScene());
  }
  template <class Msg>
  static void send(Msg msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
  /// The clock set and a few frames run, so that the light and every lamp have followed it.
  static enginetest::Pixels at(float hour) {
    send(game::msgTimeSet(hour));
    for (int i = 0; i < 5; ++i) frame();
    return drawFrame();
  }
  /// A shipped item placed on the station's ground as a saved record would put it.
  void put(const std::string& id, Vec3 position, float turn = 0.0f) {
    const game::OBJ_ITEM* item = game::DataManager::getReference()->getObjItem(id);
    ASSERT_NE(item, nullptr) << id;
    auto record = std::make_unique<game::STATION_OBJ>();
    record->item = *item;
    record->vPos = position;
    record->vRot = Vec3(0, turn, 0);
    game::GameManager* manager = game::GameManager::getReference();
    ASSERT_NE(
        game::NewObjClass(item->program, game::objRecordArgs{record.get(), manager->get3DNode(),
                                                             position, record->vRot}),
        nullptr)
        << id;
    records.push_back(std::move(record));
  }

  struct Box {
    int x0, y0, x1, y1;  // pixels of the 1280 x 720 picture, from the top left
  };
  /// The mean brightness of a box (0 to 255, the channels' average).
  static double brightness(const enginetest::Pixels& p, Box b) {
    double sum = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x)
        sum += (p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2]) / 3.0;
    return sum / ((b.x1 - b.x0) * (b.y1 - b.y0));
  }
  static double brightest(const enginetest::Pixels& p, Box b) {
    double most = 0;
    for (int y = b.y0; y < b.y1; ++y)
      for (int x = b.x0; x < b.x1; ++x)
        most = std::max(most, (p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2]) / 3.0);
    return most;
  }

  std::unique_ptr<game::GameApplication> app;
  std::vector<std::unique_ptr<game::STATION_OBJ>> records;
};

TEST_F(StationGoldenTest, TheBareStationAtNoon) {
  EXPECT_TRUE(enginetest::matchesGolden("station_noon", at(12.0f), 8, 2000));
}

TEST_F(StationGoldenTest, LitFixturesByDayAndByNight) {
  put("街灯L1_1", Vec3(6.0f, 0.0f, -4.2f));
  put("小さな売店", Vec3(10.0f, 0.0f, -4.0f));
  put("ジュースの自販機", Vec3(13.5f, 0.0f, -4.2f));
  const enginetest::Pixels noon = at(12.0f);
  const enginetest::Pixels night = at(21.0f);
  EXPECT_TRUE(enginetest::matchesGolden("station_fixtures_noon", noon, 8, 2000));
  EXPECT_TRUE(enginetest::matchesGolden("station_fixtures_2100", night, 8, 2000));
  // Night darkens the sky and the ground; the lamps stay bright, so they stand out.
  const Box lampHead{364, 136, 382, 154}, kiosk{425, 195, 470, 230}, ground{900, 100, 1200, 250},
      sky{1236, 0, 1280, 4};
  EXPECT_LT(brightness(night, sky), brightness(noon, sky) / 4);
  EXPECT_LT(brightness(night, ground), brightness(noon, ground) / 4);
  EXPECT_GT(brightest(night, lampHead), brightest(noon, lampHead) * 3 / 4);
  EXPECT_GT(brightest(night, lampHead), brightest(night, ground) * 5);
  // What makes them bright is their being lit: switched off at the same hour they go dark.
  send(game::msgMorningCall());
  for (int i = 0; i < 5; ++i) frame();
  const enginetest::Pixels unlit = drawFrame();
  for (Box lit : {lampHead, kiosk}) {
    EXPECT_GT(brightness(night, lit), brightness(unlit, lit) * 1.5) << lit.x0;
    EXPECT_GT(brightest(night, lit), brightest(unlit, lit) * 1.5) << lit.x0;
  }
}

TEST_F(StationGoldenTest, ARainyDayShowsTheStreaks) {
  send(game::msgChangeWeather(1));
  EXPECT_TRUE(enginetest::matchesGolden("station_rain_noon", at(12.0f), 8, 2000));
}

}  // namespace
