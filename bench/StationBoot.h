/// @file The whole game booted off screen at 1280 x 720 into a long station furnished with every
/// kind of fixture and roof, a crowd of 200 on its platform and a train standing at it, for the
/// programs that measure whole frames of play.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/OffscreenView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/objArgs.h"
#include "game/obj/StationObjects.h"
#include "game/obj/objBase.h"
#include "game/obj/objTrainImp.h"
#include "game/scene/GameApplication.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/scene/LanguageSelectScene.h"
#include "game/scene/StationScene.h"
#include "game/scene/StationSceneStart.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "gc/SceneManager.h"
#include "host/DesktopBridge.h"
#include "zul/CoreInit.h"
#include "zul/MessageSender.h"

namespace stationbench {

inline constexpr float kStep = 1.0f / 60.0f;
inline constexpr int kCrowd = 200;

inline engine::Director& director() { return engine::Director::instance(); }

inline void frame() {
  director().mainLoop(kStep);
  director().getView()->swapBuffers();
}

inline game::StationScene* runningStation() {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  auto* station = scenes ? dynamic_cast<game::StationScene*>(scenes->nowScene()) : nullptr;
  return station && director().getRunningScene() == station ? station : nullptr;
}

/// Frames until a station scene stands on its own (its entry transition over).
inline bool untilStation(engine::Scene* other, int limit) {
  for (int i = 0; i < limit; ++i) {
    game::StationScene* s = runningStation();
    if (s && s != other) return true;
    frame();
  }
  return false;
}

template <class Msg>
void broadcast(Msg msg) {
  call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
}

/// One of each placed facility of the shop, and roofs of every kind over the whole platform.
inline void furnish(game::GameStatus& status, game::DataManager& data) {
  const std::set<std::string> fixtures = {"objBench",   "objKiyosuku",       "objToile",
                                          "objKaisatu", "objVendingMachine", "objVendingMachine2",
                                          "objStreetLight"};
  std::vector<const game::OBJ_ITEM*> roofs;
  std::vector<const game::OBJ_ITEM*> others;
  for (const auto& group : data.getObjectItem())
    for (const game::OBJ_ITEM& item : group.second.items) {
      if (item.program == "objRoof") roofs.push_back(&item);
      if (fixtures.count(item.program)) others.push_back(&item);
    }
  game::STATION& station = status.getNowStation();
  const float length = station.homeNum * game::objBase::kPlatformWidth;
  auto place = [&](const game::OBJ_ITEM& item, float x, float z) {
    game::STATION_OBJ record;
    record.index = static_cast<int>(station.obj.size());
    record.item = item;
    record.vPos = engine::Vec3(x, 0.0f, z);
    station.obj.push_back(record);
  };
  for (size_t i = 0; i * 10.0f + 5.0f < length && !roofs.empty(); ++i)
    place(*roofs[i % roofs.size()], i * 10.0f + 5.0f, -2.5f);
  const float gap = others.empty() ? 0.0f : length / static_cast<float>(others.size());
  for (size_t i = 0; i < others.size(); ++i)
    place(*others[i], gap * (i + 0.5f), i % 2 ? -1.5f : -3.5f);
}

/// The crowd along the platform and a train brought to a stand at it.
inline bool populate(game::DataManager& data) {
  game::GameManager* manager = game::GameManager::getReference();
  if (!manager) return false;
  engine::Node* world = manager->get3DNode();
  gc::ModelManager* models = gc::ModelManager::getReference();
  const float length = data.gameData()->getNowStation().homeNum * game::objBase::kPlatformWidth;
  for (int i = 0; i < kCrowd; ++i) {
    gc::Model* person = models->createModel("人", i % 9);
    if (!person) return false;
    person->setPosition3D(engine::Vec3(1.0f + std::fmod(i * 7.31f, length - 2.0f), 0.0f,
                                       -0.6f - 3.8f * static_cast<float>((i * 37) % 100) / 100.0f));
    person->setRotation3D(engine::Vec3(0.0f, static_cast<float>((i * 47) % 360), 0.0f));
    person->setCameraMask(game::objBase::kCameraMask, true);
    world->addChild(person);
    person->release();
  }
  const game::OBJ_ITEM* item = data.getObjItem("電車・緑");
  if (!item) return false;
  auto* train = dynamic_cast<game::objTrainImp*>(
      game::NewObjClass("objTrain", game::objTrainArgs{item, world, 0}));
  if (!train) return false;
  for (int i = 0; i < 60 * 30 && !train->isAction<game::objTrainImp::ACT_Stop>(); ++i) frame();
  return train->isAction<game::objTrainImp::ACT_Stop>();
}

/// The game booted off screen into a furnished long station; false when it could not be.
inline bool boot() {
  static const std::string writable = [] {
    char dir[] = "/tmp/station_frame_XXXXXX";
    return std::string(mkdtemp(dir) ? dir : "/tmp") + "/";
  }();
  zul::CoreInit();
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setAssetRoots({STATION_SOURCE_ASSETS, STATION_GENERATED_ASSETS});
  files.setWritablePath(writable);
  game::LanguageSelectScene::setPreAnswer("en");
  setenv("LANGUAGE", "en", 1);
  game::StationSceneStart::setTutorialSkip(true);
  static host::DesktopBridge platform{host::DesktopBridgeConfig{}};
  engine::View::setWindowFactory(
      [](const std::string&) -> engine::View* { return engine::OffscreenView::create(1280, 720); });
  game::GameApplication& app = *game::GameApplication::nativeInit();
  app.initSurfaceAttributes();
  if (!app.onLaunchFinished()) return false;
  if (!director().getView()) director().setView(engine::View::createWindow(""));
  if (!director().getView()) return false;
  if (!untilStation(nullptr, 600)) return false;

  game::DataManager* data = game::DataManager::getReference();
  game::GameStatus& status = *data->gameData();
  // Closed, so that leaving the first station does not write its (empty) platform over the new one.
  game::StationObjects::instance().close();
  status.setStationParam(status.nowstation, 0, 2);
  furnish(status, *data);
  // The station start reads the game from its save.
  data->gameSave();
  engine::Scene* first = runningStation();
  gc::SceneManager::getReference()->changeScene("game::StationSceneStart", "FadeBlack", 0.1f);
  if (!untilStation(first, 600)) return false;
  // The clock held at noon while the train comes in; whoever measures sets the hour or lets it go.
  broadcast(game::msgTimeStop());
  broadcast(game::msgTimeSet(12.0f));
  return populate(*data);
}

}  // namespace stationbench
