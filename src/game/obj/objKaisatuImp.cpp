/// @file The ticket gate and its ruined form.
#include "game/obj/objKaisatuImp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ui/Layout.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/Truncate.h"
#include "game/obj/Lamp.h"
#include "game/obj/MissingPart.h"
#include "game/scene/GameManager.h"
#include "gc/Model.h"
#include "gc/ModelManager.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Builds ticket gates, snaps them to their allowed places and sends boarding passengers from them
// towards train doors. dataUpdate() reads the path points that objPutBase::addPassPoint()
// recorded, so it has to run after that; it fills one pair of parallel lists for day and one for
// night. The clock messages set m_day, by which drawDoor() picks the pair that popGuest() and
// popTelGuest() draw from before release() makes the group. The ruined form adds a glow and
// flicker bursts.
const zul::StaticInit s_init([] {
  EntryObjClass<objKaisatuImp, objRecordArgs>("objKaisatu");
  EntryObjClass<objKaisaturRuinsImp, objRecordArgs>("objKaisaturRuins");
});

const engine::Vec3 kGroundAt(0.0f, -0.92f, 0.0f);
// Where a gate stands: just outside either end of the station, across its middle, or a row
// behind its back edge.
constexpr float kEndOffset = 1.5f;
constexpr float kEndZ = -2.5f;
constexpr float kBackZ = -6.5f;
constexpr float kEndMargin = 2.5f;

int currentHomeNum() {
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  // Without a valid current station the count is 0, so setPutPosition() gets a right edge of 0 and
  // picks one of the two ends, never the back edge.
  if (!status || status->nowstation < 0 ||
      status->nowstation >= static_cast<int>(status->stationList.size()))
    return 0;
  return status->getNowStation().homeNum;
}

}  // namespace

zul::Rand2& objKaisatuImp::random() {
  static zul::Rand2 generator;
  return generator;
}

objKaisatuImp::objKaisatuImp(const objRecordArgs& args) {
  lamp::followClock(*this);
  create(args);
  gc::ModelManager* models = gc::ModelManager::getReference();
  if (gc::Model* ground = models ? models->createModel(kGroundModel, 0) : nullptr) {
    ground->setPosition3D(kGroundAt);
    ground->setRotation3D(engine::Vec3(0.0f, 0.0f, 0.0f));
    ground->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    ground->setCameraMask(kCameraMask, true);
    addChild(ground);
    ground->release();
  } else {
    // The flag is shared by all gates, so a missing ground model is logged once and not per gate.
    static bool reported = false;
    if (!reported)
      logMissingPart("ticket gate", kGroundModel, "the gate stands without its paving");
    reported = true;
  }
  lamp::switchToNow(*this);
  // Puts the starting position through the same snapping as a later move, so a new gate also
  // begins at an end or the back edge.
  setPutPosition(getPosition3D());
}

void objKaisatuImp::message(msgMorningCall&) {
  m_day = true;
  lamp::switchMorning(*this, true);
}

void objKaisatuImp::message(msgNightCall&) {
  m_day = false;
  lamp::switchNight(*this, true);
}

void objKaisatuImp::setPutPosition(engine::Vec3 position) {
  // Cuts x towards zero to a half unit: 7.8 gives trunc(15.6) = 15, so 7.5. An x of 2.4 becomes
  // 2.0 and goes to the left end, while 2.9 becomes 2.5 and does not.
  const float s = std::trunc(position.x * 10.0f / 5.0f) * 0.5f;
  const float right = static_cast<float>(currentHomeNum()) * kPlatformWidth;
  engine::Vec3 rotation = getRotation3D();
  if (s < kEndMargin) {
    setPosition3D(engine::Vec3(-kEndOffset, 0.0f, kEndZ));
    rotation.y = 90.0f;
  } else if (s > right - kEndMargin) {
    setPosition3D(engine::Vec3(right + kEndOffset, 0.0f, kEndZ));
    rotation.y = -90.0f;
  } else {
    setPosition3D(engine::Vec3(s, 0.0f, kBackZ));
    rotation.y = 0.0f;
  }
  setRotation3D(rotation);
}

void objKaisatuImp::dataUpdate() {
  // Cleared before the manager is looked up, so without one the gate reports no doors instead of
  // keeping old ones.
  m_dayDoor = false;
  m_nightDoor = false;
  m_dayPoints.clear();
  m_dayDoors.clear();
  m_nightPoints.clear();
  m_nightDoors.clear();
  GameManager* manager = GameManager::getReference();
  if (!manager) return;

  // Door points lie in the first grid row, where a point's index is its column: the index
  // tells how far along x a door is from the gate.
  Points doors = manager->getPass(kDoorUse);
  const int gateX = truncInt(getPosition3D().x);
  // A gate at x -1.5 has gateX -1, so doors 0, 7 and 3 lie 1, 8 and 4 away and sort as 0, 3, 7.
  // Ties keep the order getPass() gave.
  std::stable_sort(doors.begin(), doors.end(), [gateX](std::uint16_t a, std::uint16_t b) {
    return std::abs(gateX - a) < std::abs(gateX - b);
  });
  const STATION_OBJ& record = getSTATION_OBJ();
  const int reach = std::max(0, truncInt(record.item.prgVal1));
  // The cut comes before the route check, so a near door without a route still takes up one of the
  // places. A reach of 0 leaves the lists empty.
  doors.resize(std::min(doors.size(), static_cast<std::size_t>(reach)));

  for (std::int16_t own : record.passIndexs) {
    const std::uint16_t p = static_cast<std::uint16_t>(own);
    Points day;
    Points night;
    for (std::uint16_t d : doors) {
      if (!manager->isPassRouteCheck(p, d)) continue;
      day.push_back(d);
      // Tested after the route check, so a point's night doors are a subset of its day doors.
      if (manager->isPassBitLight(d)) night.push_back(d);
    }
    // Points without doors are left out, which keeps each listed door list non-empty; drawDoor()
    // relies on that when it takes a remainder by the list's size.
    if (!day.empty()) {
      m_dayDoor = true;
      m_dayPoints.push_back(p);
      m_dayDoors.push_back(std::move(day));
    }
    if (!night.empty()) {
      m_nightDoor = true;
      m_nightPoints.push_back(p);
      m_nightDoors.push_back(std::move(night));
    }
  }
}

bool objKaisatuImp::drawDoor(std::uint16_t& point, std::uint16_t& door) {
  const Points& points = m_day ? m_dayPoints : m_nightPoints;
  const DoorLists& lists = m_day ? m_dayDoors : m_nightDoors;
  if (points.empty()) return false;
  const std::size_t i = random()() % points.size();
  point = points[i];
  // The same i indexes both lists, so they must be filled together.
  door = lists[i][random()() % lists[i].size()];
  return true;
}

int objKaisatuImp::popGuest(int n) {
  std::uint16_t point = 0;
  std::uint16_t door = 0;
  if (!drawDoor(point, door)) return 1;
  DataManager* data = DataManager::getReference();
  const OBJECT* group = data ? data->getObject(kGuestGroup) : nullptr;
  // An empty group leaves here, so kinds is at least 1 and the remainders below are defined.
  if (!group || group->items.empty()) return 1;
  // The class and the record are drawn apart, each among the first nine (fewer when the group
  // holds fewer).
  const std::size_t kinds = std::min<std::size_t>(kGuestKinds, group->items.size());
  const OBJ_ITEM& classItem = group->items[random()() % kinds];
  const OBJ_ITEM& record = group->items[random()() % kinds];
  release(classItem, record, point, door, n);
  return 1;
}

int objKaisatuImp::popTelGuest(int n) {
  std::uint16_t point = 0;
  std::uint16_t door = 0;
  if (!drawDoor(point, door)) return 1;
  DataManager* data = DataManager::getReference();
  const OBJECT* group = data ? data->getObject(kGuestGroup) : nullptr;
  // The caller sits at index 9, so the group needs at least ten items.
  if (!group || group->items.size() <= static_cast<std::size_t>(kTelephoneGuest)) return 1;
  const OBJ_ITEM& caller = group->items[kTelephoneGuest];
  release(caller, caller, point, door, n);
  return 1;
}

void objKaisatuImp::release(const OBJ_ITEM& classItem, const OBJ_ITEM& record, std::uint16_t point,
                            std::uint16_t door, int n) {
  GameManager* manager = GameManager::getReference();
  if (!manager) return;
  const engine::Vec3 at = manager->getPassPosition(point);
  objCharaArgs args;
  args.item = &record;
  args.parent = manager->get3DNode();
  args.position = engine::Vec3(at.x, 0.0f, at.z);
  args.rotation = getRotation3D();
  args.num = n;
  args.kind = kBoarding;
  args.target = door;
  (void)NewObjClass(classItem.program, args);  // an unregistered class makes nothing
}

// The bursts ask isDay() through the callback, so they follow the flag the clock messages set.
objKaisaturRuinsImp::objKaisaturRuinsImp(const objRecordArgs& args)
    : objKaisatuImp(args), m_bursts(*this, kFlickerKey, [this] { return isDay(); }) {
  lamp::glowInOwnLight(*this);
}

}  // namespace game
