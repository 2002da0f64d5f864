/// @file The current station's guest figures: its capacities and day's plan from its facilities,
/// the guests due by the hour, the trains' passengers, the attribute figures as the uses of its
/// facilities move them, and the influence text of its type.
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "game/data/GameStatus.h"
#include "game/data/Truncate.h"
#include "game/data/UseIdList.h"
#include "game/obj/objKaisatuAcc.h"
#include "game/obj/objPutBase.h"
#include "game/scene/GameManager.h"

namespace game {
namespace {

constexpr const char* kLampUse = "照";
constexpr const char* kCoverUse = "雨";
constexpr const char* kDoorUse = "扉";
constexpr const char* kTownCurve = "町";

/// Hours 0 to 6 and 17 to 24, both ends included, as fractions of the day.
constexpr float kNightEnd = 0.25f;
constexpr float kNightStart = 0.7083333f;

/// The share of the day's train passengers carried by a fraction of the day, in percent.
struct TrainShare {
  float f;
  float p;
};
constexpr TrainShare kTrainShare[] = {
    {0.0f, 0.0f},        {0.20833333f, 0.0f}, {0.29166666f, 5.0f}, {0.375f, 40.0f},
    {0.5f, 45.0f},       {0.625f, 50.0f},     {0.7083333f, 55.0f}, {0.9166667f, 99.0f},
    {0.9583333f, 100.0f}, {1.0f, 100.0f},
};

/// Work goes against play and house against travel: what one gains the other loses.
int pairedAttribute(int attribute) {
  switch (attribute) {
    case ATTR_WORK: return ATTR_PLAY;
    case ATTR_PLAY: return ATTR_WORK;
    case ATTR_HOUSE: return ATTR_TRAVEL;
    case ATTR_TRAVEL: return ATTR_HOUSE;
    default: return ATTR_NONE;
  }
}

/// The text with its first "[p]" replaced; a text without one stays as it is.
std::string fill(std::string text, const std::string& value) {
  const std::size_t at = text.find("[p]");
  if (at != std::string::npos) text.replace(at, 3, value);
  return text;
}

/// A power read from the tables as a hundredth, shown as the percent that was written: rounded,
/// since 0.53f times 100 falls just short of 53.
std::string percent(float power) {
  return std::to_string(static_cast<long>(std::lround(power * 100.0f)));
}

}  // namespace

void GameStatus::nowStationUpdate() {
  if (stationList.empty() || nowstation < 0 || nowstation >= static_cast<int>(stationList.size()))
    return;
  const int lamp = UseIdList::getUseID(kLampUse);
  const int cover = UseIdList::getUseID(kCoverUse);
  objPutBase::List& facilities = objPutBase::List::instance();
  facilities.forEach([](objPutBase& f) { f.setLightHit(0); });

  if (GameManager* manager = GameManager::getReference()) {
    const zul::PassData& network = manager->getPassData();
    const int points = network.getPointNum();
    for (int i = 0; i < points; ++i) manager->setPassBitFlg(i, 0);
    facilities.forEach([&](objPutBase& f) {
      const STATION_OBJ& record = f.getSTATION_OBJ();
      const OBJ_ITEM& item = record.item;
      if (item.use == lamp || item.use == cover) {
        const float x = f.getPosition3D().x;
        for (int i = 0; i < points; ++i) {
          if (std::fabs(network.getPoint(i).pos.x - x) > item.prgVal1) continue;
          manager->addPassBitLight(i);
          if (item.use == cover) manager->addPassBitRain(i);
        }
      }
      for (std::int16_t p : record.passIndexs) {
        const int point = static_cast<std::uint16_t>(p);
        if (item.light > 0) manager->addPassBitLight(point);
        if (item.rain > 0) manager->addPassBitRain(point);
      }
    });
  }

  const int before = getNowOneDayGuest();
  nowStationItemUpdate();

  bool door = false;
  objKaisatuAcc::List::instance().forEach([&](objKaisatuAcc& gate) { door = door || gate.isDoor(); });
  int capacity = 0;
  int attributeCapacity[ATTR_NUM] = {};
  facilities.forEach([&](objPutBase& f) {
    const OBJ_ITEM& item = f.getSTATION_OBJ().item;
    capacity += item.workVal1;
    if (item.attribute >= 0 && item.attribute < ATTR_NUM)
      attributeCapacity[item.attribute] += item.workVal3;
  });

  STATION& station = getNowStation();
  station.maxGuest =
      door ? capacity - truncInt(popNightLoss * static_cast<float>(capacity)) : 0;
  for (int i = 0; i < ATTR_NUM; ++i) station.maxAttribute[i] = attributeCapacity[i];

  if (station.maxGuest >= 1) {
    // Looked up now rather than kept: a reload of the master data replaces the type table.
    // Without its type the station keeps the plan it had.
    const SYS_STATIONTYPE* type =
        m_master.stationType ? m_master.stationType(station.stationTypeID) : nullptr;
    if (type) {
      int plan = truncInt(station.degreePercent * static_cast<float>(type->maxguest));
      if (station.maxGuest < plan) {
        float grown = type->maxexp > 0
                          ? static_cast<float>(station.exp) / static_cast<float>(type->maxexp)
                          : 0.0f;
        if (weather == 1) grown = grown * 0.5f;
        plan = station.maxGuest +
               truncInt((station.degreePercent - grown) * static_cast<float>(station.maxGuest));
      }
      station.oneDayGuest = plan;
      station.oneDayTrainGuest = plan;
    }
  } else {
    station.oneDayGuest = 0;
    station.oneDayTrainGuest = 0;
  }

  addNowAttribute(0, 0);
  // The guests already counted today stay counted, whatever the new plan says.
  station.guestAdd += before - getNowOneDayGuest();
}

void GameStatus::nowStationItemUpdate() {
  objPutBase::List::instance().forEach([](objPutBase& f) { f.dataUpdate(); });
  nowStationPopTimeUpdate();
}

void GameStatus::nowStationPopTimeUpdate() {
  GameManager* manager = GameManager::getReference();
  if (!manager) return;
  const std::vector<std::uint16_t> doors = manager->getPass(kDoorUse);
  if (doors.empty()) return;
  const SYS_GUESTPOP* curve = m_master.guestPop ? m_master.guestPop(kTownCurve) : nullptr;
  if (!curve) return;

  int litDoors = 0;
  for (std::uint16_t d : doors)
    if (manager->isPassBitLight(d)) ++litDoors;
  const float lit = static_cast<float>(litDoors) / static_cast<float>(doors.size());

  std::vector<SYS_POPDATA> points = curve->points;
  float night = 0.0f;
  for (SYS_POPDATA& point : points) {
    if (point.time > kNightEnd && point.time < kNightStart) continue;
    night += point.value;
    point.value = point.value * lit;
  }
  float sum = 0.0f;
  for (const SYS_POPDATA& point : points) sum += point.value;

  popName = curve->id;
  popTotal = curve->total;
  // A curve without a total loses nothing, and one without any value keeps the curve it
  // replaces: neither can be divided by.
  popNightLoss = curve->total > 0.0f ? (night - lit * night) / curve->total : 0.0f;
  if (!(sum > 0.0f)) return;
  float running = 0.0f;
  for (SYS_POPDATA& point : points) {
    running += point.value / sum;
    point.value = running;
  }
  if (!points.empty()) points.back().value = 1.0f;
  popData = std::move(points);
}

int GameStatus::getNowOneDayGuest() {
  if (popData.empty() || stationList.empty() || nowstation < 0 ||
      nowstation >= static_cast<int>(stationList.size()))
    return 0;
  const float f = std::min(time / 1440.0f, 1.0f);
  float s = 0.0f;
  for (std::size_t i = 1; i < popData.size(); ++i) {
    const SYS_POPDATA& a = popData[i - 1];
    const SYS_POPDATA& b = popData[i];
    if (f > b.time) continue;
    s = a.value + (b.value - a.value) * (f - a.time) / (b.time - a.time);
    break;
  }
  return truncInt(s * static_cast<float>(getNowStation().oneDayGuest));
}

int GameStatus::getNowTotalOneDayGuest() {
  if (stationList.empty() || nowstation < 0 || nowstation >= static_cast<int>(stationList.size()))
    return 0;
  return getNowOneDayGuest() + getNowStation().guestAdd;
}

int GameStatus::addOneDayGuest(int n) {
  if (stationList.empty() || nowstation < 0 || nowstation >= static_cast<int>(stationList.size()))
    return 0;
  return getNowStation().guestAdd += n;
}

void GameStatus::setOneDayGuest(int n) {
  if (stationList.empty() || nowstation < 0 || nowstation >= static_cast<int>(stationList.size()))
    return;
  getNowStation().guestAdd = n;
}

int GameStatus::getNowTrainGuest(float minute) {
  if (stationList.empty() || nowstation < 0 || nowstation >= static_cast<int>(stationList.size()))
    return 0;
  const float f = std::min(minute / 1440.0f, 1.0f);
  float p = 0.0f;
  for (std::size_t k = 1; k < std::size(kTrainShare); ++k) {
    const TrainShare& a = kTrainShare[k - 1];
    const TrainShare& b = kTrainShare[k];
    if (f > b.f) continue;
    p = a.p + (b.p - a.p) * (f - a.f) / (b.f - a.f);
    break;
  }
  // The hundredth is taken in double and only then narrowed, as the figures were first worked.
  const float share = static_cast<float>(p * 0.01);
  return truncInt(static_cast<float>(getNowStation().oneDayTrainGuest) * share);
}

void GameStatus::addNowAttribute(int attribute, int n) {
  if (stationList.empty() || nowstation < 0 || nowstation >= static_cast<int>(stationList.size()))
    return;
  STATION& station = getNowStation();
  const int pair = pairedAttribute(attribute);
  if (pair != ATTR_NONE) {
    station.nowAttribute[attribute] += n;
    station.nowAttribute[pair] -= n;
  }
  const SYS_STATIONTYPE* type = getNowSysStationType();
  for (int i = 0; i < ATTR_NUM; ++i) {
    int& value = station.nowAttribute[i];
    if (value < 0) value = 0;
    if (!type) continue;
    // A type whose ratio is infinite or not a number caps nothing by it.
    const float cap = type->attributeRatio * static_cast<float>(station.maxAttribute[i]);
    if (std::isfinite(cap) && static_cast<float>(value) > cap) {
      value = static_cast<int>(
          std::clamp(cap, static_cast<float>(std::numeric_limits<int>::min()), 2147483520.0f));
    }
    if (type->maxattr < value) value = type->maxattr;
  }
}

std::string GameStatus::getInfluenceDesc(const STATION& station) const {
  std::string text;
  const SYS_STATIONTYPE* type =
      m_master.stationType ? m_master.stationType(station.stationTypeID) : nullptr;
  if (!type) return text;
  const auto message = [this](const char* id) {
    return m_master.message ? m_master.message(id) : std::string(id);
  };
  switch (station.homeSize) {
    case 'L':
      if (type->powGuest != 0.0f) {
        std::ostringstream value;
        value << type->powGuest;
        text += fill(message("SYS007"), value.str());
      }
      break;
    case 'M':
      if (type->powGuest != 0.0f) text += fill(message("SYS005"), percent(type->powGuest)) + "\n";
      if (type->powItem != 0.0f) text += fill(message("SYS006"), percent(type->powItem));
      break;
    case 'S':
      if (type->powGuest != 0.0f) text += fill(message("SYS003"), percent(type->powGuest)) + "\n";
      if (type->powItem != 0.0f) text += fill(message("SYS004"), percent(type->powItem));
      break;
    default:
      break;
  }
  return text;
}

}  // namespace game
