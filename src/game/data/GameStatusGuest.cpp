/// @file The current station's attribute figures, as the uses of its facilities move them.
#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/GameStatus.h"

namespace game {
namespace {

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

}  // namespace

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

}  // namespace game
