/// @file Which story and guest event is due, the trophies' states and rewards, and the record
/// the player's figures are sent to the ranking with.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>

#include "game/data/GameStatus.h"
#include "game/data/Truncate.h"
#include "gc/ncmb/NCMBManager.h"
#include "platform/SystemManager.h"

namespace game {
namespace {

const std::vector<EVENT_GUEST>& noEvents() {
  static const std::vector<EVENT_GUEST> none;
  return none;
}

const std::vector<EVENT_GUEST>& guestEvents(const GameStatus::MasterData& master) {
  const EventLists lists = master.eventData ? master.eventData() : EventLists{};
  return lists.guest ? *lists.guest : noEvents();
}

const std::vector<EVENT_GUEST>& stationEvents(const GameStatus::MasterData& master) {
  const EventLists lists = master.eventData ? master.eventData() : EventLists{};
  return lists.station ? *lists.station : noEvents();
}

std::string languageCode() {
  gc::SystemManager* system = gc::SystemManager::getReference();
  return system ? system->getLanguageCode() : std::string();
}

}  // namespace

bool GameStatus::isLanguageCodeCheck(const EVENT_GUEST& event) const {
  if (event.code.empty()) return true;
  const std::string language = languageCode();
  // A list such as "ja,en" is searched as plain text.
  return language.empty() || event.code.find(language) != std::string::npos;
}

const EVENT_GUEST* GameStatus::getEventGuest(int n) const {
  for (const EVENT_GUEST& event : guestEvents(m_master))
    if (event.ifNum <= n && isLanguageCodeCheck(event) && getEventflag(event.eventID) == 0)
      return &event;
  return nullptr;
}

const EVENT_GUEST* GameStatus::getEventGuest(const std::string& name) const {
  for (const EVENT_GUEST& event : guestEvents(m_master))
    if (event.eventID == name && isLanguageCodeCheck(event)) return &event;
  return nullptr;
}

std::vector<const EVENT_GUEST*> GameStatus::getEventStation() {
  std::vector<const EVENT_GUEST*> due;
  if (nowstation < 0 || nowstation >= static_cast<int>(stationList.size())) return due;
  const std::string& type = getNowStation().stationTypeID;
  int owned = 0;
  for (const STATION& station : stationList)
    if (station.stationTypeID == type) ++owned;
  // A type's events play when the player owns exactly that many stations of it.
  for (const EVENT_GUEST& event : stationEvents(m_master))
    if (event.id == type && event.ifNum == owned && isLanguageCodeCheck(event) &&
        getEventflag(event.eventID) == 0)
      due.push_back(&event);
  return due;
}

const EVENT_GUEST* GameStatus::getEventOther(const std::string& kind, int n) const {
  for (const EVENT_GUEST& event : stationEvents(m_master))
    if (event.id == kind && event.ifNum <= n && isLanguageCodeCheck(event) &&
        getEventflag(event.eventID) == 0)
      return &event;
  return nullptr;
}

const EVENT_GUEST* GameStatus::getEventAuto(const std::string& kind, bool count) {
  const EVENT_GUEST* next = getEventOther(kind, getEventflag(kind) + 1);
  if (next == nullptr && count) incEventflag(kind);
  return next;
}

void GameStatus::setTrophyflag(const std::string& id, int value) {
  setSystemflag("TR" + id, value);
  (void)saveSystemFlag();  // a failed write is logged there; the state stays in memory
}

const TROPHY_DATA* GameStatus::getTrophyReward(const std::string& id) {
  std::vector<TROPHY_DATA>* trophies = m_master.trophyList ? m_master.trophyList() : nullptr;
  if (trophies == nullptr) return nullptr;
  TROPHY_DATA* trophy = nullptr;
  for (TROPHY_DATA& t : *trophies)
    if (t.id == id) {
      trophy = &t;
      break;
    }
  if (trophy == nullptr || trophy->state != 1) return nullptr;
  trophy->state = 2;
  setTrophyflag(id, 2);
  if (trophy->getMoney > 0) money += trophy->getMoney;
  if (trophy->getCost > 0) addMaxCost(trophy->getCost);
  (void)saveParam();  // logged there when it fails
  return trophy;
}

void GameStatus::trophyCheck() {
  // The best station's figure may be below 0 (a day that lost guests); 0 only when there is none.
  int best = stationList.empty() ? 0 : stationList.front().logPeople0;
  std::int64_t all = 0;
  for (const STATION& station : stationList) {
    best = std::max(best, station.logPeople0);
    all += station.logPeople0;
  }
  // The goals are floats in the table, and the figures are compared as floats.
  const float bestGuests = static_cast<float>(best);
  const float allGuests = static_cast<float>(all);
  const float days = static_cast<float>(day);
  std::vector<TROPHY_DATA>* trophies = m_master.trophyList ? m_master.trophyList() : nullptr;
  if (trophies != nullptr) {
    for (TROPHY_DATA& trophy : *trophies) {
      if (trophy.state != 0) continue;
      bool met = false;
      if (trophy.type == "1駅") met = bestGuests >= trophy.workVal;
      if (trophy.type == "全駅") met = allGuests >= trophy.workVal;
      if (trophy.type == "日数") met = days >= trophy.workVal;
      if (!met) continue;
      trophy.state = 1;
      setSystemflag("TR" + trophy.id, 1);
    }
  }
  (void)saveSystemFlag();  // logged there when it fails
}

void GameStatus::rankingChangeDay() {
  if (day < 3 || money < 0) return;
  gc::NCMBManager* backend = gc::NCMBManager::getReference();
  if (backend == nullptr) return;
  backend->resultCallBack(m_handle.handle(),
                          [this](std::string type, int code, rapidjson::Document& document) {
                            onNCMBResult(type, code, document);
                          });

  std::int64_t asset = 0;
  std::int64_t totalGuest = 0;
  int sizes[3] = {0, 0, 0};
  for (const STATION& station : stationList) {
    std::int64_t x = 1;
    for (const STATION_OBJ& o : station.obj) x += o.item.price * o.item.workVal5;
    const int y = station.logPeople0;
    // In double: a station without guests yesterday must not divide by zero, and an integer
    // quotient would count a station of 75 worth and 50 guests at full value.
    const double share = y > 0 ? 2.0 - static_cast<double>(x) / y : 0.0;
    const double factor = share > 0.0 ? share : 0.1;
    asset = truncInt64(static_cast<double>(asset) + static_cast<double>(x) * factor);
    totalGuest += station.logPeople0;
    if (station.homeSize == 'S') ++sizes[0];
    if (station.homeSize == 'M') ++sizes[1];
    if (station.homeSize == 'L') ++sizes[2];
  }
  assetPrice = asset;

  char version[32];
  std::snprintf(version, sizeof version, "%f", 1.94);
  gc::NCMBManager::Fields record;
  record["AppVersion"] = version;
  record["Version"] = "1";
  record["Language"] = languageCode();
  record["Company"] = CompanyName;
  record["Listing"] = std::to_string(listing);
  record["Asset"] = std::to_string(asset);
  record["Money"] = std::to_string(money);
  record["Cost"] = std::to_string(cost);
  record["GetCost"] = std::to_string(getCost);
  record["Day"] = std::to_string(day);
  record["StationS"] = std::to_string(sizes[0]);
  record["StationM"] = std::to_string(sizes[1]);
  record["StationL"] = std::to_string(sizes[2]);
  record["TotalGuest"] = std::to_string(totalGuest);
  if (!NCMB_objectId.empty())
    backend->sendRankingUpdate(NCMB_objectId, record);
  else
    backend->sendRankingCreate(record);
}

void GameStatus::onNCMBResult(const std::string& type, int /*code*/,
                              rapidjson::Document& document) {
  if (type != "RankingCreate") return;
  // The answer comes from the network: anything but a text id counts as none.
  NCMB_objectId.clear();
  if (document.IsObject()) {
    const auto member = document.FindMember("objectId");
    if (member != document.MemberEnd() && member->value.IsString())
      NCMB_objectId.assign(member->value.GetString(), member->value.GetStringLength());
  }
  (void)saveParam();  // logged there when it fails
}

}  // namespace game
