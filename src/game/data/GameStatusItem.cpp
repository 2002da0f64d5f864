/// @file The player's items: unlocking, owning and placing them, and what they cost by station
/// size.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Layout.h"
#include "game/data/GameStatus.h"
#include "game/data/Truncate.h"
#include "game/obj/objBase.h"
#include "game/scene/GameManager.h"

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

bool GameStatus::addNewItem(const OBJ_ITEM& item) {
  GameManager* scene = GameManager::getReference();
  engine::Node* parent = scene ? scene->get3DNode() : nullptr;
  engine::Camera* camera = scene ? scene->get3DCamera() : nullptr;
  STATION_OBJ record;
  record.item = item;
  record.buyDay = day;
  record.cost = item.cost;
  objBase* object = nullptr;
  if (parent != nullptr && camera != nullptr) {
    const engine::Vec3 at(camera->getPositionX(), 0.0f, -2.5f);
    object = NewObjClass(item.program, objRecordArgs{&record, parent, at, {0.0f, 0.0f, 0.0f}});
  }
  if (object == nullptr) {
    // Gold for an object that is nowhere would simply be lost.
    engine::log(engine::LogLevel::Error, "buy \"%s\": no station object could be made",
                item.id.c_str());
    return false;
  }
  object->setCameraMask(objBase::kCameraMask);
  object->putCheck();
  object->putEffect();
  money -= getItemPrice(item);
  cost -= item.cost;
  itemTable[item.id].flag = 2;
  return true;
}

std::int64_t GameStatus::delItem(objBase* object) {
  const STATION_OBJ& record = object->getSTATION_OBJ();
  const std::int64_t fee = delItemPrice(record.item);
  money -= fee;
  cost += record.cost;
  stationEdited = 1;
  return fee;
}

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
