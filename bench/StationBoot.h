/// @file The whole game booted off screen at 1280 x 720 into a long station furnished with every
/// kind of fixture and roof, its path network built and saved and the station entered again from
/// the save, for the programs that measure whole frames of living play: the clock running,
/// passenger groups released by the gates until about 200 walk, trains called in.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/SaveSet.h"
#include "engine/app/OffscreenView.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/gles2/DriverLimits.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/StationObjects.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/obj/objCharaBase.h"
#include "game/obj/objCharaImp.h"
#include "game/obj/objKaisatuAcc.h"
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
  const std::set<std::string> fixtures = {
      "objBench",          "objKiyosuku",        "objToile",      "objKaisatu",
      "objVendingMachine", "objVendingMachine2", "objStreetLight"};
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

/// Passengers walking or waiting in groups now.
inline int walkers() {
  int n = 0;
  game::objCharaBase::List::instance().forEach([&](game::objCharaBase& group) {
    if (auto* chara = dynamic_cast<game::objCharaImp*>(&group))
      n += static_cast<int>(chara->getMembers().size());
  });
  return n;
}

/// Gates release groups of one to four, a group a frame, while fewer than kCrowd walk: the
/// spawner's own path, only faster than a new station's timetable would.
inline void topUpCrowd() {
  if (walkers() >= kCrowd) return;
  static unsigned turn = 0;
  std::vector<game::objKaisatuAcc*> gates;
  game::objKaisatuAcc::List::instance().forEach([&](game::objKaisatuAcc& gate) {
    if (gate.isNowTimeUse()) gates.push_back(&gate);
  });
  if (gates.empty()) return;
  ++turn;
  gates[turn % gates.size()]->popGuest(1 + static_cast<int>(turn % 4));
}

/// One frame of living play.
inline void liveFrame() {
  topUpCrowd();
  frame();
}

/// A train called in, to arrive, stop, let off and take on passengers, and leave.
inline game::objTrainImp* callTrain(int alighting) {
  game::DataManager* data = game::DataManager::getReference();
  game::GameManager* manager = game::GameManager::getReference();
  const game::OBJ_ITEM* item = data ? data->getObjItem("電車・緑") : nullptr;
  if (!item || !manager) return nullptr;
  return dynamic_cast<game::objTrainImp*>(
      game::NewObjClass("objTrain", game::objTrainArgs{item, manager->get3DNode(), alighting}));
}

/// CPU time of the whole process (every thread, the driver's included), in milliseconds.
inline double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/// The one-minute load average, or -1.
inline double loadAverage() {
  double load[1] = {-1.0};
  return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

/// Frames until the path network's renewal (if one runs) is done; false when it never was.
inline bool untilNetworkReady(game::GameManager& manager) {
  for (int i = 0; i < 60 * 120 && manager.getUpdatePercent() < 1.0f; ++i) frame();
  return manager.getUpdatePercent() >= 1.0f;
}

/// Builds the station's path network (route table on its worker, waited for) and saves it with
/// the game as one set, as the station update does after an edit, so that the station entered
/// next reads it as a saved game does.
inline bool buildPassNetwork() {
  game::GameManager* manager = game::GameManager::getReference();
  game::DataManager* data = game::DataManager::getReference();
  // The world renews a station that has no network yet as it is built: that one ends first.
  if (!manager || !data || !untilNetworkReady(*manager) || !manager->updatePass()) return false;
  if (!untilNetworkReady(*manager)) return false;
  game::GameStatus& status = *data->gameData();
  status.nowStationUpdate();
  // The facilities' own path points are kept in their records, which the game save writes.
  core::SaveSet set;
  if (!manager->savePass()) return false;
  data->gameSave();
  return status.commitSaves(set);
}

/// The game booted off screen into the station of a new game (tutorial skipped).
inline bool bootNewGame() {
  // STATION_BENCH_WRITABLE keeps the save where it names (scripts/startup-timings starts the game
  // on it); else a fresh folder.
  static const std::string writable = []() -> std::string {
    if (const char* kept = std::getenv("STATION_BENCH_WRITABLE")) return std::string(kept) + "/";
    char dir[] = "/tmp/station_frame_XXXXXX";
    return std::string(mkdtemp(dir) ? dir : "/tmp") + "/";
  }();
  // As the program's own start does.
  engine::limitHeldHeap();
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
  return untilStation(nullptr, 600);
}

/// From the new game's station into the furnished long one, living.
inline bool enterLivingStation() {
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
  if (!buildPassNetwork()) return false;
  // Entered again from the save: gates, fixtures and trains read the network as they are made.
  engine::Scene* built = runningStation();
  gc::SceneManager::getReference()->changeScene("game::StationSceneStart", "FadeBlack", 0.1f);
  if (!untilStation(built, 600)) return false;
  broadcast(game::msgTimeSet(12.0f));
  broadcast(game::msgTimeStart());
  return true;
}

/// The game booted off screen into the furnished long station, living.
inline bool boot() { return bootNewGame() && enterLivingStation(); }

}  // namespace stationbench
