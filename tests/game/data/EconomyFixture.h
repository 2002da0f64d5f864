/// @file A small master data for the economy's tests: station types, events and trophies,
/// answered as the data manager answers them, and a ranking client that records what it is sent.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DataFixture.h"
#include "game/data/GameStatus.h"
#include "gc/ncmb/NCMBManager.h"

namespace economytest {

struct Master {
  std::vector<game::SYS_STATIONTYPE> types;
  std::vector<game::EVENT_GUEST> guestEvents;
  std::vector<game::EVENT_GUEST> stationEvents;
  std::vector<game::TROPHY_DATA> trophies;

  game::GameStatus::MasterData data() {
    game::GameStatus::MasterData m;
    m.objItem = [](const std::string&) -> const game::OBJ_ITEM* { return nullptr; };
    m.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
      for (const game::SYS_STATIONTYPE& t : types)
        if (t.id == id) return &t;
      return nullptr;
    };
    m.stationTypes = [this] { return &types; };
    m.message = [](const std::string& id) { return id; };
    m.trophyList = [this] { return &trophies; };
    m.eventData = [this] { return game::EventLists{&guestEvents, &stationEvents}; };
    return m;
  }
};

/// A type every station of its sizes reaches at once (no attribute thresholds).
inline game::SYS_STATIONTYPE stationType(const std::string& id, const char* sizes, int maxguest,
                                         int maxexp, float powGuest = 0.0f, float powItem = 0.0f) {
  game::SYS_STATIONTYPE t;
  t.id = id;
  t.supportSize = sizes;
  t.supportTerrain = "PMS";
  t.maxguest = maxguest;
  t.maxexp = maxexp;
  t.maxattr = 100000;
  t.attribute100 = 100000;
  t.attributeRatio = 1.0f;
  t.powGuest = powGuest;
  t.powItem = powItem;
  return t;
}

inline game::EVENT_GUEST event(const std::string& id, const std::string& eventID, int ifNum,
                               const std::string& code = "") {
  game::EVENT_GUEST e;
  e.id = id;
  e.eventID = eventID;
  e.ifNum = ifNum;
  e.code = code;
  return e;
}

inline game::TROPHY_DATA trophy(const std::string& id, const std::string& type, float workVal,
                                int getMoney = 0, int getCost = 0) {
  game::TROPHY_DATA t;
  t.id = id;
  t.type = type;
  t.workVal = workVal;
  t.getMoney = getMoney;
  t.getCost = getCost;
  return t;
}

inline game::STATION station(int index, char size, const std::string& type) {
  game::STATION s;
  s.index = index;
  s.homeSize = size;
  s.homeNum = size == 'S' ? 7 : size == 'M' ? 13 : 25;
  s.stationTypeID = type;
  return s;
}

/// The ranking client: keeps each record it is sent and the callback it was given.
class RecordingBackend : public zul::SingletonImplement<gc::NCMBManager> {
 public:
  struct Sent {
    std::string objectId;  // empty for a create
    Fields fields;
  };
  std::vector<Sent> sent;
  zul::OneHandle owner;
  ResultCallBack callBack;

  void setApplicationKey(const std::string&) override {}
  void setClientKey(const std::string&) override {}
  void resultCallBack(const zul::OneHandle& handle, ResultCallBack cb) override {
    owner = handle;
    callBack = std::move(cb);
  }
  void sendRankingCreate(const Fields& fields) override { sent.push_back({"", fields}); }
  void sendRankingUpdate(const std::string& objectId, const Fields& fields) override {
    sent.push_back({objectId, fields});
  }
  void sendRankingDelete(const std::string&) override {}
  void sendRankingGet(int, float) override {}

  /// Answers as the service would, while the owner reads alive.
  void answer(const std::string& type, const char* json) {
    rapidjson::Document document;
    if (json) document.Parse(json);
    if (callBack && owner.isAlive()) callBack(type, 201, document);
  }
};

/// A clean base library, a player state on the master data above and a Japanese display.
class EconomyTest : public stationtest::ZulTest {
 protected:
  void SetUp() override {
    ZulTest::SetUp();
    system = new stationtest::LanguageOnlySystemManager;
    status.setMasterData(master.data());
    status.setClock([] { return 1700000000.0; });
  }

  stationtest::LanguageOnlySystemManager* system = nullptr;  // owned by the singleton slots
  Master master;
  game::GameStatus status;
};

}  // namespace economytest
