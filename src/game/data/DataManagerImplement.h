/// @file The data manager, created by the name "game::DataManager": every master-data table,
/// the use ids, and the player state with its save entry points.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/data/DataLoadBase.h"
#include "game/data/DataManager.h"
#include "game/data/EventDataLoad.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectDataLoad.h"
#include "game/data/StatusCalls.h"
#include "game/data/SystemDataLoad.h"
#include "game/data/TalkDataLoad.h"
#include "game/data/TextData.h"
#include "game/data/TrophyDataLoad.h"
#include "game/data/UseIdList.h"
#include "game/scene/GameMessage.h"
#include "gc/SystemMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/Singleton.h"

namespace game {

/// Created during boot, before the station scene, so it stands ahead of every scene receiver
/// on both channels: it settles the day and records a train's arrival or departure before any
/// plug-in, panel or station object hears of it.
class DataManagerImplement : public zul::ManagerImp,
                             public gc::SystemMessage,
                             public GameMessage,
                             public zul::SingletonImplement<DataManager> {
 public:
  using OBJ_USEID = game::OBJ_USEID;
  using DataLoadBase = game::DataLoadBase;
  using TextData = game::TextData;
  using ObjectDataLoad = game::ObjectDataLoad;
  using SystemDataLoad = game::SystemDataLoad;
  using EventDataLoad = game::EventDataLoad;
  using TalkDataLoad = game::TalkDataLoad;
  using TrophyDataLoad = game::TrophyDataLoad;

  /// Time away up to this many seconds is not worth moving the clock for.
  static constexpr double kTimeGoesMinSeconds = 10.0;

  DataManagerImplement();
  ~DataManagerImplement() override;

  void initLoad() override;
  void load() override;
  std::string getMessage(const std::string& id) override;

  int addUseID(const std::string& name) override;
  int getUseID(const std::string& name) override;
  std::string getUseIDKey(int id) override;
  int getUseIndex(const std::string& name) override;
  int getUseIndex(int id) override;
  int getUseIndexMax() override;

  const SYS_CHARA* getSysChara(const std::string& id) override;
  const std::vector<SYS_CHARA>& getSysChara() override;
  const std::vector<SYS_ICON>& getSysIcon() override;
  const std::vector<std::string>& getSysIconList() override;
  const MojiMap& getSysMojiMap() override;
  const SYS_STATIONTYPE* getSysStation(const std::string& id) override;
  const std::vector<SYS_STATIONTYPE>& getSysStation() override;
  const SYS_GUESTPOP* getSysGuestPop(const std::string& id) override;
  const std::vector<SYS_RANKING>& getSysRanking() override;

  EventLists getEventData() override;
  std::vector<TROPHY_DATA>& getTrophyList() override;
  TROPHY_DATA* getTrophyData(const std::string& id) override;

  ObjectTable getObject() override;
  const OBJECT* getObject(const std::string& id) override;
  const OBJECT* getObject(const std::string& group, int star) override;
  const OBJ_ITEM* getObject(const std::string& group, int star, int index) override;
  const OBJ_ITEM* getObjItem(const std::string& id) override;
  int getObjectCall(const std::string& group, ObjectCallBack callBack) override;
  const ObjectTable& getObjectBg() override;
  const ObjItemTable& getObjectItemBg() override;
  const ObjectTable& getObjectItem() override;
  const std::vector<MENU_ITEM>& getMenuItem() override;

  const std::vector<TALK_SCE>& getTalkSceneList() override;
  const TALK_SCE* getTalkScene(const std::string& name) override;

  void gameClear() override;
  void gameSave() override;
  void gameLoad() override;
  GameStatus* gameData() override;
  void setAutoSave(bool on) override;

  /// Replaces the way to the player state's saves and rules (tests hand in a recorder).
  void setStatusCalls(std::unique_ptr<StatusCalls> calls);

  void backgroundSave() override;
  void message(gc::sysBackground& msg);
  void message(gc::sysForeground& msg);
  void message(gc::sysTimeGoes& msg);
  void message(msgChangeDayCall& msg);
  void message(msgTrainArrival& msg);
  void message(msgTrainDeparture& msg);

 private:
  /// Every trophy takes the state the player state keeps for it again.
  void restoreTrophyStates(const GameStatus& status);

  bool m_autoSave = true;
  SYS_DATA m_sysData;
  std::vector<EVENT_GUEST> m_eventGuest;
  std::vector<EVENT_GUEST> m_eventStation;
  ObjectTable m_objectBg;
  ObjectTable m_objectPut;
  ObjectTable m_objectAll;
  ObjItemTable m_itemAll;
  ObjItemTable m_itemBg;
  std::vector<MENU_ITEM> m_menuItem;
  TextTable m_text;
  std::vector<TALK_SCE> m_talkScene;
  std::vector<TROPHY_DATA> m_trophy;
  std::vector<SYS_RANKING> m_ranking;
  GameStatus m_status;
  UseIdList m_useIds;

  std::unique_ptr<StatusCalls> m_calls;
};

}  // namespace game
