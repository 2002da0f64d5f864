/// @file Fixture for the long runs of the shipped game: a headless boot on the null view with
/// the language answered, every generator that moves the figures seeded, a fast clock at a fixed
/// step, and a player's taps through the talks and dialogs that hold the clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "engine/app/NullView.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "game/dlg/dlgResultImp.h"
#include "game/event/uiTalkEventImp.h"
#include "game/obj/objArgs.h"
#include "game/obj/objCharaImp.h"
#include "game/obj/objCharaWaitImp.h"
#include "game/obj/objKaisatuImp.h"
#include "game/obj/objTrainImp.h"
#include "game/plug/plugPeopleSystemImp.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameManagerImplement.h"
#include "game/scene/GameMessage.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/scene/StationSceneStart.h"
#include "support/StationTest.h"
#include "support/ZulFixture.h"
#include "util/WidgetUtil.h"
#include "zul/MessageSender.h"
#include "zul/PassMoveSystem.h"

namespace stationtest {

class StationRunTest : public ZulTest {
 protected:
  static constexpr float kDt = 0.25f;
  static constexpr float kDesignHeight = 1080.0f;

  void SetUp() override {
    ZulTest::SetUp();
    engine::setLogLevel(engine::LogLevel::Error);
    engine::FileUtils::instance().setAssetRoots(
        {sourceDir() + "/assets", std::string(STATION_BINARY_DIR) + "/assets"});
    game::StationSceneStart::setTutorialSkip(true);
    game::LanguageSelectScene::setPreAnswer("ja");
  }
  void TearDown() override {
    quit();
    engine::FileUtils::instance().setAssetRoots({});
    game::LanguageSelectScene::setPreAnswer("");
    game::StationSceneStart::setTutorialSkip(false);
    engine::setLogLevel(engine::LogLevel::Info);
    ZulTest::TearDown();
  }

  void launch() {
    engine::Director::instance().setView(engine::NullView::create(1920.0f, 1080.0f));
    app = std::make_unique<game::GameApplication>();
    ASSERT_TRUE(app->onLaunchFinished());
    // The boot, the fade and the station's first frames.
    frames(120, 1.0f / 60.0f);
    ASSERT_NE(
        dynamic_cast<game::StationSceneStart*>(engine::Director::instance().getRunningScene()),
        nullptr);
  }
  void quit() {
    engine::Director::instance().reset();
    engine::MainThreadQueue::instance().clear();
    app.reset();
    zul::DestroyAllSingletons();
    zul::CoreInit();
  }
  static void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(dt);
  }
  static game::GameStatus& status() { return *game::DataManager::getReference()->gameData(); }
  static engine::Node* uiNode() { return game::GameManager::getReference()->getUINode(); }
  template <class M>
  static void send(M msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }

  static void seedAll(std::uint32_t s) {
    status().statusRand().seed(s);
    engine::randomSeed(s + 1);
    game::objKaisatuImp::random().seed(s + 2);
    game::plugPeopleSystemImp::random().seed(s + 3);
    game::plugPeopleSystemImp::shuffleRandom().seed(s + 4);
    game::objTrainImp::random().seed(s + 5);
    game::objCharaImp::random().seed(s + 7);
    game::objCharaWaitImp::random().seed(s + 8);
    zul::PassMoveSystem::random().seed(s + 9);
    if (auto* manager =
            dynamic_cast<game::GameManagerImplement*>(game::GameManager::getReference()))
      manager->seedPassRandom(s + 6);
  }

  /// What a new game buys on its first day, paid at the small station's prices: a second gate
  /// and a bench beside the free gate. The path network is left for the caller to renew.
  static void placeFirstPurchases() {
    game::DataManager* data = game::DataManager::getReference();
    game::GameManager* manager = game::GameManager::getReference();
    ASSERT_NE(manager, nullptr);
    struct Piece {
      const game::OBJ_ITEM* item;
      float x;
      float z;
    };
    const Piece pieces[] = {{data->getObjItem("無人かいさつ1x1"), 40.0f, -2.5f},
                            {data->getObject("ベンチ", 1, 0), 16.0f, -5.0f}};
    for (const Piece& p : pieces) {
      const game::OBJ_ITEM* item = p.item;
      ASSERT_NE(item, nullptr);
      game::STATION_OBJ record;
      record.item = *item;
      ASSERT_NE(
          game::NewObjClass(
              item->program,
              game::objRecordArgs{&record, manager->get3DNode(), engine::Vec3(p.x, 0.0f, p.z), {}}),
          nullptr)
          << item->id;
      status().money -= item->price;
    }
  }

  /// A finger down and up at a point of the design screen, a step apart.
  void tap(const engine::Vec2& at) {
    finger.setTouchInfo(0, at, engine::Vec2(at.x, kDesignHeight - at.y));
    for (auto code : {engine::EventTouch::Code::Began, engine::EventTouch::Code::Ended}) {
      engine::EventTouch event(code, {&finger});
      engine::Director::instance().getEventDispatcher().dispatchTouchEvent(event);
      frames(1, kDt);
    }
  }
  void tapMiddle(engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    tap(node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2)));
  }
  /// Answers what holds the clock, as a player would: talks a line at a time, the day's result
  /// a page at a time, any other dialog by its OK button. True when something was answered.
  bool settle() {
    // The topmost first: a dialog opened over another (the upgrade notice over the result)
    // takes the touches until it is answered.
    const auto& children = uiNode()->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      engine::Node* child = *it;
      if (auto* talk = dynamic_cast<game::uiTalkEventImp*>(child)) {
        if (!talk->isAction<game::uiTalkEventImp::ACT_TalkBalloon>() || talk->isChangePending())
          return false;
        tap(engine::Vec2(960, 540));
        return true;
      }
      auto* dialog = dynamic_cast<game::dlgBase*>(child);
      if (!dialog || dialog->isClosing() || !dialog->getLayout()) continue;
      const bool result = dynamic_cast<game::dlgResultImp*>(dialog) != nullptr;
      if (result) resultDays.insert(status().day);
      engine::Node* button =
          util::findChildByName(dialog->getLayout(), result ? "IM_WINDOW" : "BT_OK", true);
      if (!button) {
        dialog->close();
        return true;
      }
      tapMiddle(button);
      return true;
    }
    return false;
  }

  std::unique_ptr<game::GameApplication> app;
  engine::Touch finger;
  std::set<std::int64_t> resultDays;  // the days whose result was answered
};

}  // namespace stationtest
