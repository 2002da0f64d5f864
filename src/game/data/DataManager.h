/// @file Interface of the data manager: the master-data tables, message texts, use ids and the
/// player state with its save entry points.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/data/EventGuest.h"
#include "game/data/ObjectDataLoad.h"
#include "game/data/SysData.h"
#include "game/data/TalkScene.h"
#include "game/data/TrophyData.h"
#include "zul/Singleton.h"

namespace game {

class GameStatus;

/// Created once at boot by the name "game::DataManager" and reached through getReference().
///
/// Records, lists and tables are handed out by reference or pointer into the manager's own
/// tables: they stay valid until the next load(), which replaces every table. Lookups answer
/// null for an absent id. Main thread only.
class DataManager : public zul::SingletonInterface<DataManager> {
 public:
  /// Called with a running number (0, 2, 4, ...) and the group.
  using ObjectCallBack = std::function<void(int, const OBJECT*)>;

  /// Start-up: registers the uses "無" and "扉" at positions 0 and 1, loads every table and
  /// resets the player state to a new game.
  virtual void initLoad() = 0;
  /// Reads every table again in the current display language.
  virtual void load() = 0;

  /// The text of a message id in the current language; the id itself when no text has it.
  virtual std::string getMessage(const std::string& id) = 0;

  virtual int addUseID(const std::string& name) = 0;
  /// The use id of a name, registered or not.
  virtual int getUseID(const std::string& name) = 0;
  /// "" when the id is not registered.
  virtual std::string getUseIDKey(int id) = 0;
  /// The registration position of a use; -1 when it is not registered.
  virtual int getUseIndex(const std::string& name) = 0;
  virtual int getUseIndex(int id) = 0;
  virtual int getUseIndexMax() = 0;

  virtual const SYS_CHARA* getSysChara(const std::string& id) = 0;
  virtual const std::vector<SYS_CHARA>& getSysChara() = 0;
  virtual const std::vector<SYS_ICON>& getSysIcon() = 0;
  virtual const std::vector<std::string>& getSysIconList() = 0;
  virtual const MojiMap& getSysMojiMap() = 0;
  virtual const SYS_STATIONTYPE* getSysStation(const std::string& id) = 0;
  virtual const std::vector<SYS_STATIONTYPE>& getSysStation() = 0;
  virtual const SYS_GUESTPOP* getSysGuestPop(const std::string& id) = 0;
  /// The rank titles of the current language, or of "ja" when it has none.
  virtual const std::vector<SYS_RANKING>& getSysRanking() = 0;

  virtual EventLists getEventData() = 0;
  /// The player state keeps each trophy's run-time state in this list.
  virtual std::vector<TROPHY_DATA>& getTrophyList() = 0;
  virtual TROPHY_DATA* getTrophyData(const std::string& id) = 0;

  /// A copy of every group of the three object files.
  virtual ObjectTable getObject() = 0;
  virtual const OBJECT* getObject(const std::string& id) = 0;
  /// A group of that category and star; which one when several match is not to be relied on.
  virtual const OBJECT* getObject(const std::string& group, int star) = 0;
  /// The item at index of that group; null without the group or the index.
  virtual const OBJ_ITEM* getObject(const std::string& group, int star, int index) = 0;
  virtual const OBJ_ITEM* getObjItem(const std::string& id) = 0;
  /// Calls back for every group of that category; gives twice the number of calls.
  virtual int getObjectCall(const std::string& group, ObjectCallBack callBack) = 0;
  /// The background groups and items, and the placeable groups.
  virtual const ObjectTable& getObjectBg() = 0;
  virtual const ObjItemTable& getObjectItemBg() = 0;
  virtual const ObjectTable& getObjectItem() = 0;
  virtual const std::vector<MENU_ITEM>& getMenuItem() = 0;

  virtual const std::vector<TALK_SCE>& getTalkSceneList() = 0;
  virtual const TALK_SCE* getTalkScene(const std::string& name) = 0;

  /// Deletes the save files and resets the player state to a new game; writes nothing.
  virtual void gameClear() = 0;
  /// Saves the system file and the current station.
  virtual void gameSave() = 0;
  /// Loads the whole player state from the save files.
  virtual void gameLoad() = 0;
  virtual GameStatus* gameData() = 0;
  /// Whether going to the background saves.
  virtual void setAutoSave(bool on) = 0;
  /// The save of going to the background, with its checks (the auto-save switch, the tutorial):
  /// also what quitting and a language change save.
  virtual void backgroundSave() {}
};

/// The player state; null before the data manager is up.
GameStatus* currentGameStatus();
/// The clock's minute of the day; 0 without a player state.
float currentClockMinute();

}  // namespace game
