/// @file What a developer sees of the tools over the game's own station, drawn for real at
/// 1280 x 720 with the clock stopped at noon: the debug panel, the status overlay's first page
/// (the frame statistics' rate, which follows the wall clock, painted over), the path-network
/// overlay on an L station, the talk list and the station-type list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "devtools/uiDebugPanelImp.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/render/gles2/Gles2Fixture.h"
#include "engine/ui/Button.h"
#include "game/DesignSizeGolden.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "game/obj/objArgs.h"
#include "game/plug/plugBase.h"
#include "game/scene/CameraManager.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameManagerImplement.h"
#include "game/scene/GameMessage.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/scene/StationScene.h"
#include "game/scene/StationSceneStart.h"
#include "gc/SceneManager.h"
#include "support/StationTest.h"
#include "zul/CoreInit.h"
#include "zul/MessageSender.h"
#include "zul/Singleton.h"

namespace {

class DevtoolsGoldenTest : public stationtest::GameSurfaceTest {
 protected:
  void SetUp() override {
    GameSurfaceTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::FileUtils::instance().setAssetRoots(
        {stationtest::sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    game::LanguageSelectScene::setPreAnswer("ja");
    game::StationSceneStart::setTutorialSkip(true);
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
    waitForStation(nullptr);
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
  /// Frames until a station other than the one given stands, through its fade-in, at noon.
  static void waitForStation(game::StationScene* old) {
    for (int i = 0; i < 600 && (!station() || station() == old); ++i) frame();
    ASSERT_NE(station(), nullptr);
    for (int i = 0; i < 40; ++i) frame();
    send(game::msgTimeStop());
    send(game::msgTimeSet(12.0f));
    for (int i = 0; i < 5; ++i) frame();
  }
  template <class Msg>
  static void send(Msg msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
  static game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }
  static engine::Node* ui() { return game::GameManager::getReference()->getUINode(); }
  static void run(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }
  template <class... Args>
  static void openPanel(const char* name, Args... args) {
    game::uiBase* panel = zul::NewArgClass<game::uiBase>(name, args...);
    ASSERT_NE(panel, nullptr) << name;
    ui()->addChild(panel);
  }
  /// A shipped item placed on the station's ground as a saved record would put it.
  void put(const std::string& id, engine::Vec3 position) {
    const game::OBJ_ITEM* item = game::DataManager::getReference()->getObjItem(id);
    ASSERT_NE(item, nullptr) << id;
    auto record = std::make_unique<game::STATION_OBJ>();
    record->item = *item;
    record->vPos = position;
    ASSERT_NE(game::NewObjClass(
                  item->program,
                  game::objRecordArgs{record.get(), game::GameManager::getReference()->get3DNode(),
                                      position, engine::Vec3()}),
              nullptr)
        << id;
    records.push_back(std::move(record));
  }
  /// Paints a box of the picture (pixels from the top left) black.
  static void blank(enginetest::Pixels& p, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + c] = 0;
  }

  /// Where the frame statistics stand (pixels from the top left): left, top, right, bottom.
  static constexpr int kStatsBox[4] = {0, 628, 224, 720};

  std::unique_ptr<game::GameApplication> app;
  std::vector<std::unique_ptr<game::STATION_OBJ>> records;
};

TEST_F(DevtoolsGoldenTest, TheDebugPanelOverTheStation) {
  ASSERT_TRUE(game::devtools::openDebugPanel());
  run(30);
  EXPECT_TRUE(enginetest::matchesGolden("debug_panel_ja", drawFrame(), 8, 2000));
}

TEST_F(DevtoolsGoldenTest, TheStatusOverlaysFirstPageWithTheFrameStatistics) {
  game::STATION& s = status().getNowStation();
  s.degreePercent = 0.25f;
  s.oneDayGuest = 123;
  // What "FPS & Status" turns on.
  status().debugStatus = 1;
  director().setDisplayStats(true);
  ASSERT_NE(zul::NewArgClass<game::dlgBase>("dlgDebugStatus"), nullptr);
  run(5);
  enginetest::Pixels shot = drawFrame();
  blank(shot, kStatsBox[0], kStatsBox[1], kStatsBox[2], kStatsBox[3]);
  EXPECT_TRUE(enginetest::matchesGolden("debug_status_page0_ja", shot, 8, 2000));
}

TEST_F(DevtoolsGoldenTest, ThePathNetworkOverlayOnAnLStation) {
  status().addStation("L", 0, 2, true);
  status().changeStation(1, true);
  game::StationScene* old = station();
  gc::SceneManager::getReference()->changeScene("game::StationChangeScene", "FadeBlack", 0.25f);
  waitForStation(old);
  ASSERT_EQ(status().getNowStation().homeSize, 'L');
  ui()->setVisible(false);
  // Two facilities on the platform, then the path network the edit mode would leave behind.
  put("小さな売店", engine::Vec3(6.0f, 0.0f, -2.5f));
  put("ジュースの自販機", engine::Vec3(10.0f, 0.0f, -4.2f));
  game::GameManager* manager = game::GameManager::getReference();
  // The new station has no network files: its world renews one on the worker first.
  auto* worker = dynamic_cast<game::GameManagerImplement*>(manager);
  ASSERT_NE(worker, nullptr);
  worker->finishPassUpdate();
  ASSERT_TRUE(manager->updatePass());
  for (int i = 0; i < 600 && manager->getUpdatePercent() < 1.0f; ++i) frame();
  ASSERT_GT(manager->getPassData().getPointNum(), 0);
  game::CameraManager* camera = game::CameraManager::getReference();
  camera->setLookPos(7.0f, 0.0f, -2.5f);
  camera->setLookLen(9.0f);
  camera->setLookRot(70.0f, 0.0f, 0.0f);
  camera->update();
  engine::Scene* scene = station();
  game::plugBase* overlay =
      zul::NewArgClass<game::plugBase>("plugDebugMode", static_cast<void*>(scene));
  ASSERT_NE(overlay, nullptr);
  scene->addChild(overlay);
  run(5);
  EXPECT_TRUE(enginetest::matchesGolden("debug_overlay_l_station", drawFrame(), 8, 2000));
}

TEST_F(DevtoolsGoldenTest, TheTalkList) {
  openPanel("uiTalkDebug", static_cast<void*>(nullptr), 0, 0);
  run(30);
  EXPECT_TRUE(enginetest::matchesGolden("debug_talk_list_ja", drawFrame(), 8, 2000));
}

TEST_F(DevtoolsGoldenTest, TheStationTypeList) {
  openPanel("uiBGDebug", static_cast<void*>(nullptr), 0, 0);
  run(30);
  EXPECT_TRUE(enginetest::matchesGolden("debug_station_types_ja", drawFrame(), 8, 2000));
}

}  // namespace
