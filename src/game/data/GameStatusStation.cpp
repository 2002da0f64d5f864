/// @file The player state's stations: the new game, adding, pricing, switching and rebuilding
/// stations, and the evolution of a station's type by its attributes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/SaveSet.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "game/data/GameStatus.h"
#include "game/data/StationSize.h"

namespace game {
namespace {

constexpr const char* kEmptyLandType = "何もない土地";
constexpr const char* kFirstStationName = "UISC012";
constexpr const char* kFirstGateItem = "無人かいさつ1x1";

const StationSize& sizeAt(int size) {
  ENGINE_ASSERT(size >= -1 && size <= 2, "a size index is 0 to 2, or -1 for 0");
  return kStationSizes[std::clamp(size, 0, 2)];
}

// A new station of a size and terrain: every figure as a new record has it.
STATION newStation(int index, const std::string& name, int terrain, const StationSize& size) {
  STATION s;
  s.index = index;
  s.type = terrain;
  s.name = name;
  s.homeSize = size.letter;
  s.homeNum = size.homeNum;
  s.stationTypeID = kEmptyLandType;
  return s;
}

bool meetsThresholds(const STATION& s, const SYS_STATIONTYPE& type) {
  for (int a = ATTR_WORK; a < ATTR_NUM; ++a)
    if (s.nowAttribute[a] < type.attribute[a]) return false;
  return true;
}

bool supports(const std::string& letters, char letter) {
  return letter != '\0' && letters.find(letter) != std::string::npos;
}

// The ratio cap of a type as an int. The ratio is infinite or not a number for a type whose
// attribute100 is 0; such a cap limits nothing, and no product may reach an int conversion
// outside the int range.
bool ratioCap(float ratio, int maxAttribute, int& cap) {
  const float value = ratio * static_cast<float>(maxAttribute);
  if (!std::isfinite(value)) return false;
  constexpr float kLow = static_cast<float>(std::numeric_limits<int>::min());
  constexpr float kHigh = 2147483520.0f;  // the largest float below 2^31
  cap = static_cast<int>(std::clamp(value, kLow, kHigh));
  return true;
}

}  // namespace

void GameStatus::initDefault() {
  tutorialpos = 0;
  day = 0;
  weather = 0;
  money = 1000;
  cost = 0;
  time = 720.0f;
  itemPriceMultM = 10.0f;
  itemPriceMultL = 10.0f;
  nowstation = 0;
  itemTable.clear();
  stationList.clear();
  // The standard colours are never saved, so a new game must not wait for a load to have
  // them: the depot's first palette would stay empty for the whole first session.
  for (int n = 0; n < kPaletteSlotNum; ++n)
    setPaletteColor(0, n, engine::Color4B(standardColor(n), 255));

  addStation(m_master.message ? m_master.message(kFirstStationName) : kFirstStationName, 0, 0,
             false);
  // getCost survives a cleared game; without it in the free capacity the books would not
  // balance until the next load rebalanced them.
  cost += getCost;

  ITEM_OPEN& gate = itemTable[kFirstGateItem];
  if (gate.flag == 0) gate.flag = 1;
  gate.count = std::min(gate.count + 1, kItemCountMax);

  m_nowSysStationType =
      m_master.stationType ? m_master.stationType(stationList[0].stationTypeID) : nullptr;
}

void GameStatus::addStation(const std::string& name, int terrain, int size, bool save) {
  const StationSize& known = sizeAt(size);
  STATION s = newStation(static_cast<int>(stationList.size()), name, terrain, known);
  stationSysUpdate(s, false);
  stationList.push_back(std::move(s));
  cost += known.capacity;
  if (save) (void)saveStation(stationList.back());  // a failed write logs; the game goes on
}

std::int64_t GameStatus::getStationPrice(int size) const {
  const StationSize& known = sizeAt(size);
  const auto owned = std::count_if(stationList.begin(), stationList.end(),
                                   [&](const STATION& s) { return s.homeNum == known.homeNum; });
  const double price = static_cast<double>(known.basePrice) *
                       static_cast<double>(std::exp(0.5f * static_cast<float>(owned)));
  // Far more stations than the game lets anyone build would overflow the conversion.
  return price < static_cast<double>(kMoneyMax) ? static_cast<std::int64_t>(price) : kMoneyMax;
}

void GameStatus::changeStation(int index, bool save) {
  ENGINE_ASSERT(index >= 0 && index < static_cast<int>(stationList.size()),
                "callers change to a station that exists");
  if (index < 0 || index >= static_cast<int>(stationList.size())) {
    engine::log(engine::LogLevel::Error, "station %d does not exist; the current one stays", index);
    return;
  }
  if (save) {
    // The station left and the game that now names the other one go as one set.
    core::SaveSet set;
    (void)saveNowStation();
    (void)commitSaves(set);  // a failed write logs and is told; the switch goes ahead
  }
  nowstation = index;
  m_nowSysStationType =
      m_master.stationType ? m_master.stationType(getNowStation().stationTypeID) : nullptr;
}

void GameStatus::refreshStationType() {
  const bool known = nowstation >= 0 && nowstation < static_cast<int>(stationList.size());
  m_nowSysStationType =
      known && m_master.stationType ? m_master.stationType(getNowStation().stationTypeID) : nullptr;
}

void GameStatus::setStationParam(int index, int terrain, int size) {
  ENGINE_ASSERT(index >= 0 && index < static_cast<int>(stationList.size()),
                "callers rebuild a station that exists");
  if (index < 0 || index >= static_cast<int>(stationList.size())) {
    engine::log(engine::LogLevel::Error, "station %d does not exist; nothing is rebuilt", index);
    return;
  }
  STATION& old = stationList[static_cast<std::size_t>(index)];
  const StationSize& known = sizeAt(size);
  STATION s = newStation(index, old.name, terrain, known);

  for (const STATION_OBJ& o : old.obj) cost += o.cost;
  cost += known.capacity - stationCapacityOf(old.homeSize);
  if (cost < 0) {
    // The station shrank below what is placed elsewhere: the shortfall is carried by getCost,
    // so that the books still balance.
    getCost -= cost;
    cost = 0;
  }

  stationSysUpdate(s, false);
  old = std::move(s);
  (void)saveStation(old);  // a failed write logs; the rebuilt station stays in memory
}

void GameStatus::stationSysUpdate(STATION& s, bool evolve) {
  const auto typeOf = [this](const std::string& id) -> const SYS_STATIONTYPE* {
    return m_master.stationType ? m_master.stationType(id) : nullptr;
  };
  if (evolve) {
    s.prevStationTypeID.clear();
    const SYS_STATIONTYPE* current = typeOf(s.stationTypeID);
    // The station keeps its type unless it qualifies for one that draws more guests.
    int best = current && meetsThresholds(s, *current) ? current->maxguest : 0;
    const std::string* candidate = nullptr;
    const std::vector<SYS_STATIONTYPE>* types =
        m_master.stationTypes ? m_master.stationTypes() : nullptr;
    if (types) {
      for (const SYS_STATIONTYPE& p : *types) {
        if (!supports(p.supportSize, s.homeSize) ||
            !supports(p.supportTerrain, terrainLetterOf(s.type)) || !meetsThresholds(s, p))
          continue;
        if (p.maxguest > best) {
          candidate = &p.id;
          best = p.maxguest;
        }
      }
    }
    if (candidate && *candidate != s.stationTypeID) {
      s.prevStationTypeID = s.stationTypeID;
      s.stationTypeID = *candidate;
    }
  }

  const SYS_STATIONTYPE* type = typeOf(s.stationTypeID);
  if (!type) return;
  for (int a = 0; a < ATTR_NUM; ++a) {
    if (type->maxattr < s.nowAttribute[a]) s.nowAttribute[a] = type->maxattr;
    int cap = 0;
    if (ratioCap(type->attributeRatio, s.maxAttribute[a], cap) && cap < s.nowAttribute[a])
      s.nowAttribute[a] = cap;
  }
}

}  // namespace game
