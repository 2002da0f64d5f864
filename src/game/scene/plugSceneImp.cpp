/// @file The world of the station scene.
#include "game/scene/plugSceneImp.h"

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/obj/StationObjects.h"
#include "game/obj/objArgs.h"
#include "game/obj/objBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "gc/LightManager.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/PassData.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

const zul::StaticInit s_init([] {
  zul::EntryArgClass<plugBase, plugSceneImp>("game::plugBase", "plugScene");
});

const engine::Vec3 kNoTurn(0.0f, 0.0f, 0.0f);
const engine::Vec3 kAlongTrack(0.0f, 90.0f, 0.0f);

/// Item index of a group of the master data, or null (logged) when either is missing.
const OBJ_ITEM* groupItem(DataManager& data, const char* group, int index) {
  const OBJECT* object = data.getObject(group);
  if (object && index >= 0 && index < static_cast<int>(object->items.size()))
    return &object->items[static_cast<size_t>(index)];
  engine::log(engine::LogLevel::Warning,
              "station world: the master data has no item %d in group \"%s\"; it is left out",
              index, group);
  return nullptr;
}

const OBJ_ITEM* namedItem(DataManager& data, const char* id) {
  const OBJ_ITEM* item = data.getObjItem(id);
  if (!item)
    engine::log(engine::LogLevel::Warning,
                "station world: the master data has no item \"%s\"; it is left out", id);
  return item;
}

}  // namespace

plugSceneImp::plugSceneImp(va_list args) {
  (void)va_arg(args, engine::Scene*);  // the scene: the world goes into the game manager's node
  build();
}

std::vector<int> plugSceneImp::archXs(int homeNum, int exp) {
  std::vector<int> xs;
  if (exp < kArchExp) return xs;
  xs = {-25, -45};
  for (int x = homeNum * 5 + 20; x < kArchEndX; x += 20) xs.push_back(x);
  return xs;
}

void plugSceneImp::build() {
  DataManager* data = DataManager::getReference();
  GameManager* game = GameManager::getReference();
  engine::Node* world = game ? game->get3DNode() : nullptr;
  if (!data || !world || data->gameData()->stationList.empty()) {
    engine::log(engine::LogLevel::Warning, "station world: no station to build");
    return;
  }
  GameStatus& status = *data->gameData();
  STATION& station = status.getNowStation();
  const int n = station.homeNum;

  game->loadNowPass();
  lights(world);
  make(groupItem(*data, "空", 0), world, engine::Vec3(50.0f, 0.0f, 0.0f), kNoTurn);
  const OBJ_ITEM* platform = groupItem(*data, "ホーム", 0);
  for (int i = 0; i < n && platform; ++i)
    make(platform, world, engine::Vec3(i * 5 + 2.5f, kRailY, -2.5f), kNoTurn);
  make(groupItem(*data, "線路", 0), world, engine::Vec3(0.0f, kRailY, 1.5f), kAlongTrack);
  if (const OBJ_ITEM* crossing = namedItem(*data, "踏切")) {
    make(crossing, world, engine::Vec3(-15.0f, kRailY, -1.0f), kAlongTrack);
    make(crossing, world, engine::Vec3(n * 5 + 15.0f, kRailY, -1.0f), kAlongTrack);
  }
  const std::vector<int> arches = archXs(n, station.exp);
  if (const OBJ_ITEM* arch = arches.empty() ? nullptr : namedItem(*data, "鉄骨アーチ"))
    for (int x : arches)
      make(arch, world, engine::Vec3(static_cast<float>(x), kRailY, 1.5f), kAlongTrack);
  for (const STATION_OBJ& record : station.obj) make(record, world);
  for (const STATION_OBJ& record : station.objBG) make(record, world);
  make(groupItem(*data, "地面", station.type), world, engine::Vec3(0.0f, kGroundY, 0.0f), kNoTurn);

  // Only the scene's 3D camera draws the world.
  world->setCameraMask(objBase::kCameraMask, true);
  // Saves of this station now take its objects from the world that stands.
  StationObjects::instance().open(world, status);
  status.nowStationItemUpdate();
  // Without a network from its files (missing or damaged) the station renews one from the
  // pieces that stand, on the worker, as an edit does; until it is done every query answers
  // none, so that no guest comes and no train is sent.
  if (game->getPassData().getPointNum() == 0) m_renewing = game->updatePass();
}

void plugSceneImp::onExecute(float) {
  if (!m_renewing) return;
  GameManager* game = GameManager::getReference();
  if (game && game->getUpdatePercent() < 1.0f) return;
  m_renewing = false;
  // The figures were taken from no network at all: no gate had a door to send a guest to.
  DataManager* data = DataManager::getReference();
  if (data && data->gameData()) data->gameData()->nowStationUpdate();
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgPassReady());
}

void plugSceneImp::lights(engine::Node* world) {
  gc::LightManager* lights = gc::LightManager::getReference();
  if (!lights) return;
  // Both black: the clock gives them the colours of the hour.
  lights->createAmbient(world, engine::Color3B(0, 0, 0));
  lights->createDirection(world, engine::Vec3(-0.5f, -0.5f, -0.5f), engine::Color3B(0, 0, 0));
}

// The objects add themselves to the world, which owns them; a program name that is not
// registered has been logged by the registry, and the build goes on without that object.
void plugSceneImp::make(const OBJ_ITEM* item, engine::Node* world, const engine::Vec3& position,
                        const engine::Vec3& rotation) {
  if (!item) return;
  (void)NewObjClass(item->program, objItemArgs{item, world, position, rotation});
}

void plugSceneImp::make(const STATION_OBJ& record, engine::Node* world) {
  (void)NewObjClass(record.item.program, objRecordArgs{&record, world, record.vPos, record.vRot});
}

}  // namespace game
