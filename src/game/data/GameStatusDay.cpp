/// @file The day change: the day that ended is settled into gold and
/// experience, and the new day's weather, prices and guest plans are set.
#include <algorithm>
#include <climits>

#include "core/SaveSet.h"
#include "game/data/GameStatus.h"
#include "game/data/Truncate.h"
#include "game/scene/GameMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"

namespace game {
namespace {

// What the stations of each size give the others, summed over this day's types.
struct Influence {
  float guestL = 0.0f;
  float guestM = 0.0f;
  float guestS = 0.0f;
  float itemM = 0.0f;
  float itemS = 0.0f;

  void add(char size, const SYS_STATIONTYPE& type) {
    if (size == 'L') guestL += type.powGuest;
    if (size == 'M') {
      guestM += type.powGuest;
      itemM += type.powItem;
    }
    if (size == 'S') {
      guestS += type.powGuest;
      itemS += type.powItem;
    }
  }

  // Each size gains guests from the sizes it draws on: a large station from the
  // medium and large ones, a medium one from the small and large ones, a small
  // one from the large ones.
  float guestBonus(char size) const {
    switch (size) {
      case 'L':
        return guestM + guestL;
      case 'M':
        return guestS + guestL;
      case 'S':
        return guestL;
      default:
        return 0.0f;
    }
  }
};

float priceMult(float power) { return std::max(10.0f - 10.0f * power, 0.0f); }

}  // namespace

void GameStatus::changeDayCall() {
  // Every file the day change writes reaches the disk as one set: a kill never leaves a day
  // settled in some files and not in others.
  core::SaveSet set;
  const std::int64_t ended = day;
  day = ended + 1;
  // The first days keep the weather the game started with.
  if (ended >= 4) weather = m_rand.get() % 8 == 0 ? 1 : 0;
  // At once, inside this day change: the weather's receivers have it before
  // their own day-change calls run.
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgChangeWeather(weather));

  const auto typeOf = [this](const STATION& station) -> const SYS_STATIONTYPE* {
    return m_master.stationType ? m_master.stationType(station.stationTypeID) : nullptr;
  };

  // Types evolve first, so the influences below are those of the new types.
  Influence influence;
  for (STATION& station : stationList) {
    stationSysUpdate(station, true);
    if (const SYS_STATIONTYPE* type = typeOf(station)) influence.add(station.homeSize, *type);
  }
  itemPriceMultM = priceMult(influence.itemS);
  itemPriceMultL = priceMult(influence.itemM);

  std::int64_t total = 0;
  for (STATION& station : stationList) {
    const SYS_STATIONTYPE* type = typeOf(station);
    const int guests = station.oneDayGuest + station.guestAdd;
    station.lastDayGuest = guests;
    station.lastDayIncome = guests;

    station.exp += guests;
    if (type != nullptr) {
      // A station below its type's capacity gathers experience only up to its
      // share of it.
      const float fill =
          type->maxguest > 0
              ? std::min(static_cast<float>(station.maxGuest) / static_cast<float>(type->maxguest),
                         1.0f)
              : 1.0f;
      const float cap = fill * static_cast<float>(type->maxexp);
      if (cap < static_cast<float>(station.exp)) station.exp = truncInt(cap);
    }

    station.logPeople2 = station.logPeople1;
    station.logPeople1 = station.logPeople0;
    station.logPeople0 = guests;

    // Drawn for every station, those without guests or a type included, so that
    // the stream stays in step however the stations stand.
    const float luck = 0.3f * m_rand.fractionF();
    if (type != nullptr) {
      const float grown = type->maxexp > 0
                              ? static_cast<float>(station.exp) / static_cast<float>(type->maxexp)
                              : 0.0f;
      station.degreePercent = grown + luck;
      if (weather == 1) station.degreePercent = station.degreePercent * 0.5f;
      if (station.maxGuest >= 1) {
        int plan = truncInt(station.degreePercent * static_cast<float>(type->maxguest));
        plan = plan + truncInt(influence.guestBonus(station.homeSize) * static_cast<float>(plan));
        if (plan > station.maxGuest)
          plan = station.maxGuest + truncInt(luck * static_cast<float>(station.maxGuest));
        station.oneDayGuest = plan;
        station.oneDayTrainGuest = plan;
      }
    }
    station.guestAdd = 0;

    money += guests;
    if (money > kMoneyMax) money = kMoneyMax;
    if (!station.prevStationTypeID.empty()) dailyBGUpdate(station);
    (void)saveStation(station);  // a failed write is logged there; the next save tries again
    total += guests;
  }

  // The new day's curve follows the doors as they are lit now.
  nowStationPopTimeUpdate();
  if (nowstation >= 0 && nowstation < static_cast<int>(stationList.size()))
    m_nowSysStationType = typeOf(getNowStation());
  (void)saveParam();
  (void)saveNowStation();
  trophyCheck();
  (void)commitSaves(set);  // a failure is logged and told there; the next save point retries

  const int dayGuests = static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
  zul::NewArgClass<zul::ClassArgBase>("OsLogOneDayEnd", std::int64_t{day}, std::int64_t{money},
                                      std::int64_t{cost}, dayGuests);
}

}  // namespace game
