/// @file A data manager for the tests of the scene and its objects: it holds a player state, a
/// text table and the use ids the test registers, and answers every other master-data lookup
/// with nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/data/UseIdList.h"

namespace stationtest {

class FakeDataManager : public zul::SingletonImplement<game::DataManager> {
 public:
  game::GameStatus status;
  /// At least this many use positions, beyond the uses registered in useIds.
  int useIndexMax = 0;
  game::UseIdList useIds;
  /// The text of a message id; the id itself when unset.
  std::function<std::string(const std::string&)> message;
  /// The group and the item of an id; nothing when unset.
  std::function<const game::OBJECT*(const std::string&)> object;
  std::function<const game::OBJ_ITEM*(const std::string&)> objItem;
  /// The placeable groups, also looked up by group, star and index; empty unless filled.
  game::ObjectTable putObjects;
  /// The save entry points called, in order: "gameClear", "gameSave", "gameLoad",
  /// "backgroundSave".
  std::vector<std::string> saveCalls;

  void initLoad() override {}
  void load() override {}
  std::string getMessage(const std::string& id) override { return message ? message(id) : id; }
  int addUseID(const std::string& name) override { return useIds.addUseID(name); }
  int getUseID(const std::string& name) override { return game::UseIdList::getUseID(name); }
  std::string getUseIDKey(int id) override { return useIds.getUseIDKey(id); }
  int getUseIndex(const std::string& name) override {
    return useIds.getUseIndex(game::UseIdList::getUseID(name));
  }
  int getUseIndex(int id) override { return useIds.getUseIndex(id); }
  int getUseIndexMax() override { return std::max(useIndexMax, useIds.getUseIndexMax()); }
  const game::SYS_CHARA* getSysChara(const std::string&) override { return nullptr; }
  const std::vector<game::SYS_CHARA>& getSysChara() override { return m_charas; }
  const std::vector<game::SYS_ICON>& getSysIcon() override { return m_icons; }
  const std::vector<std::string>& getSysIconList() override { return m_iconList; }
  const game::MojiMap& getSysMojiMap() override { return m_moji; }
  const game::SYS_STATIONTYPE* getSysStation(const std::string&) override { return nullptr; }
  const std::vector<game::SYS_STATIONTYPE>& getSysStation() override { return m_stationTypes; }
  const game::SYS_GUESTPOP* getSysGuestPop(const std::string&) override { return nullptr; }
  const std::vector<game::SYS_RANKING>& getSysRanking() override { return m_ranks; }
  game::EventLists getEventData() override { return {}; }
  std::vector<game::TROPHY_DATA>& getTrophyList() override { return m_trophies; }
  game::TROPHY_DATA* getTrophyData(const std::string&) override { return nullptr; }
  game::ObjectTable getObject() override { return {}; }
  const game::OBJECT* getObject(const std::string& id) override {
    return object ? object(id) : nullptr;
  }
  const game::OBJECT* getObject(const std::string&, int) override { return nullptr; }
  const game::OBJ_ITEM* getObject(const std::string& group, int star, int index) override {
    for (const auto& entry : putObjects) {
      const game::OBJECT& o = entry.second;
      if (o.group == group && o.star == star && index >= 0 &&
          static_cast<size_t>(index) < o.items.size())
        return &o.items[static_cast<size_t>(index)];
    }
    return nullptr;
  }
  const game::OBJ_ITEM* getObjItem(const std::string& id) override {
    return objItem ? objItem(id) : nullptr;
  }
  int getObjectCall(const std::string&, ObjectCallBack) override { return 0; }
  const game::ObjectTable& getObjectBg() override { return m_objects; }
  const game::ObjItemTable& getObjectItemBg() override { return m_items; }
  const game::ObjectTable& getObjectItem() override { return putObjects; }
  const std::vector<game::MENU_ITEM>& getMenuItem() override { return m_menu; }
  const std::vector<game::TALK_SCE>& getTalkSceneList() override { return m_talks; }
  const game::TALK_SCE* getTalkScene(const std::string&) override { return nullptr; }
  void gameClear() override { saveCalls.push_back("gameClear"); }
  void gameSave() override { saveCalls.push_back("gameSave"); }
  void gameLoad() override { saveCalls.push_back("gameLoad"); }
  void backgroundSave() override { saveCalls.push_back("backgroundSave"); }
  game::GameStatus* gameData() override { return &status; }
  void setAutoSave(bool) override {}

 private:
  std::vector<game::SYS_CHARA> m_charas;
  std::vector<game::SYS_ICON> m_icons;
  std::vector<std::string> m_iconList;
  game::MojiMap m_moji;
  std::vector<game::SYS_STATIONTYPE> m_stationTypes;
  std::vector<game::SYS_RANKING> m_ranks;
  std::vector<game::TROPHY_DATA> m_trophies;
  game::ObjectTable m_objects;
  game::ObjItemTable m_items;
  std::vector<game::MENU_ITEM> m_menu;
  std::vector<game::TALK_SCE> m_talks;
};

}  // namespace stationtest
