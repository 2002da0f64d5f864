/// @file The player's items: unlocking, owning and placing them, and what they cost by station
/// size.
#include <algorithm>

#include "game/data/GameStatus.h"
#include "game/data/Truncate.h"

namespace game {
namespace {

// The size letter of the current station; none when there is no station yet, which prices as
// an unknown size.
char nowSize(const GameStatus& status) {
  const int now = status.nowstation;
  if (now < 0 || now >= static_cast<int>(status.stationList.size())) return 0;
  return status.stationList[static_cast<std::size_t>(now)].homeSize;
}

// Single precision on purpose: large prices lose their last digits, and the shop shows the
// figure this gives. The product is rounded to float before it is added; the game code is built
// without contraction, so no compiler turns the two into one fused operation.
std::int64_t grownPrice(std::int64_t base, float mult) {
  const float price = static_cast<float>(base);
  const float markup = price * mult;
  const float sum = price + markup;
  return truncInt64(sum);
}

}  // namespace

bool GameStatus::getItem(const std::string& id) {
  ITEM_OPEN& open = itemTable[id];
  const bool first = open.count == 0;
  if (open.flag == 0) open.flag = 1;
  open.count = std::min(open.count + 1, kItemCountMax);
  return first;
}

void GameStatus::openItem(const std::string& id) { itemTable[id].flag = 2; }

bool GameStatus::isGetItem(const std::string& id) { return itemTable[id].flag > 0; }

bool GameStatus::isLockItem(const std::string& id) { return itemTable[id].flag == 0; }

bool GameStatus::isNewItem(const std::string& id) { return itemTable[id].flag == 1; }

std::int64_t GameStatus::getItemPrice(const OBJ_ITEM& item) const {
  switch (nowSize(*this)) {
    case 'S':
      return item.price;
    case 'M':
      return grownPrice(2 * item.price, itemPriceMultM);
    case 'L':
      return grownPrice(4 * item.price, itemPriceMultL);
    default:
      return 10 * item.price;
  }
}

std::int64_t GameStatus::delItemPrice(const OBJ_ITEM& item) const {
  switch (nowSize(*this)) {
    case 'S':
      return 5 * item.price;
    case 'M':
      return 6 * item.price;
    case 'L':
      return 7 * item.price;
    default:
      return 10 * item.price;
  }
}

std::int64_t GameStatus::addMaxCost(std::int64_t n) {
  cost += n;
  getCost += n;
  return getCost;
}

}  // namespace game
