/// @file The player state's background scenery: which pieces suit a station, and where each
/// stands in the rows behind and in front of it.
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "game/data/GameStatus.h"
#include "game/data/StationSize.h"
#include "game/obj/objBGBase.h"
#include "game/scene/GameManager.h"

namespace game {
namespace {

constexpr const char* kEmptyLandType = "何もない土地";
// Rows start this far left of the station and end as far right of its last platform.
constexpr float kRowOverhang = 20.0f;

struct Side {
  float z;
  float rotationY;
};
// Behind the station the pieces face it; in front of it they face the camera.
constexpr Side kSides[2] = {{0.0f, 180.0f}, {-2.5f, 0.0f}};

bool reaches(const STATION& s, const OBJ_ITEM& item) {
  for (int a = 0; a < ATTR_NUM; ++a) {
    const int need = item.attributeVal[static_cast<std::size_t>(a)];
    if (need != 0 && s.nowAttribute[a] >= need) return true;
  }
  return false;
}

bool supports(const std::string& letters, char letter) {
  return letter != '\0' && letters.find(letter) != std::string::npos;
}

}  // namespace

void GameStatus::dailyBGUpdate(STATION& station) {
  const SYS_STATIONTYPE* type =
      m_master.stationType ? m_master.stationType(station.stationTypeID) : nullptr;
  const OrderedMap<std::string, OBJ_ITEM>* table =
      m_master.backgroundItems ? m_master.backgroundItems() : nullptr;

  std::vector<const OBJ_ITEM*> candidates;
  if (type && table && station.stationTypeID != kEmptyLandType) {
    if (type->items.empty()) {
      for (const auto& entry : *table) {
        const OBJ_ITEM& item = entry.second;
        if (supports(item.supportSize, station.homeSize) &&
            supports(item.supportTerrain, terrainLetterOf(station.type)) && reaches(station, item))
          candidates.push_back(&item);
      }
    } else {
      for (const std::string& id : type->items)
        if (const OBJ_ITEM* item = table->find(id)) candidates.push_back(item);
    }
  }

  station.objBG.clear();
  if (!candidates.empty()) {
    const float limit = static_cast<float>(station.homeNum) * 5.0f + kRowOverhang;
    const float range = type->range;
    for (const Side& side : kSides) {
      float x = -kRowOverhang + range * m_rand.fractionF();
      while (x <= limit && !candidates.empty()) {
        const std::size_t k = m_rand() % candidates.size();
        STATION_OBJ record;
        record.item = *candidates[k];
        record.buyDay = day;
        record.cost = record.item.cost;
        objBase* piece = NewObjClass(record.item.program,
                                     objRecordArgs{&record, nullptr, engine::Vec3(x, 0.0f, side.z),
                                                   engine::Vec3(0.0f, side.rotationY, 0.0f)});
        if (!piece) {
          // A piece that cannot be made would be drawn again and again; the rest still can.
          engine::log(engine::LogLevel::Warning, "scenery: \"%s\" cannot be made; left out",
                      record.item.id.c_str());
          candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
          continue;
        }
        const engine::AABB box = piece->getLocalMeshAABB();
        piece->setPutPosition(engine::Vec3(x + std::fabs(box.min.x), 0.0f, side.z));
        const float u = m_rand.fractionF();
        station.objBG.push_back(piece->getSTATION_OBJ());
        const float step = (box.max.x - box.min.x) + range * u;
        // Without width and without a gap the row would never end.
        if (!(step > 0.0f && std::isfinite(step))) break;
        x += step;
      }
    }
  }

  const bool current = nowstation >= 0 && nowstation < static_cast<int>(stationList.size()) &&
                       stationList[static_cast<std::size_t>(nowstation)].index == station.index;
  if (!current) return;
  m_backgroundPreview = &station != &stationList[static_cast<std::size_t>(nowstation)];
  for (objBGBase& live : objBGBase::List::instance()) live.close();
  GameManager* manager = GameManager::getReference();
  engine::Node* node = manager ? manager->get3DNode() : nullptr;
  if (!node) return;  // no scene to show it in; it is built from the records with the next one
  for (const STATION_OBJ& record : station.objBG)
    NewObjClass(record.item.program, objRecordArgs{&record, node, record.vPos, record.vRot});
}

}  // namespace game
