/// @file The player's whole game state: gold, clock, stations and their objects, items, flags,
/// trains and colours, its save files, and the run-time switches the station scene shares.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/fwd.h>

#include "engine/base/Color.h"
#include "engine/base/Vec.h"
#include "game/data/EStationAttribute.h"
#include "game/data/EventGuest.h"
#include "game/data/Guarded.h"
#include "game/data/ObjectData.h"
#include "game/data/OrderedMap.h"
#include "game/data/SysData.h"
#include "game/data/TrophyData.h"
#include "zul/OneHandle.h"
#include "zul/Rand2.h"

namespace core {
class SaveSet;
}

namespace game {

class StationObjectSource;
class objBase;

/// One object of a station: a facility the player placed or a piece of background scenery.
struct STATION_OBJ {
  int index = 0;  ///< record index; the facility's path points carry it as their tag
  engine::Vec3 vPos{0.0f, 0.0f, 0.0f};
  engine::Vec3 vRot{0.0f, 0.0f, 0.0f};   ///< degrees about x, y and z
  std::vector<std::int16_t> passIndexs;  ///< path points bound to the object
  OBJ_ITEM item;                         ///< a copy; saved by its id only
  std::int64_t buyDay = 0;
  int cost = 0;  ///< cost capacity the object takes up
  int light = 0;
  int rain = 0;
};

/// One owned station.
struct STATION {
  int index = 0;  ///< 0-based in order of creation; names the file "st%03d.hru"
  int type = 0;   ///< terrain 0, 1 or 2 ("P", "M", "S")
  std::string name;
  char homeSize = 0;             ///< 'S', 'M' or 'L'
  int homeNum = 0;               ///< platform length in grid units: S 7, M 13, L 25
  std::vector<STATION_OBJ> obj;  ///< placed facilities
  int maxGuest = 0;
  std::vector<STATION_OBJ> objBG;  ///< background scenery
  std::string stationTypeID;
  float degreePercent = 0.1f;
  int oneDayGuest = 0;
  int oneDayTrainGuest = 0;
  int guestAdd = 0;
  int exp = 0;
  int maxAttribute[ATTR_NUM] = {};  ///< indexed by EStationAttribute
  int nowAttribute[ATTR_NUM] = {};
  int logPeople0 = 0;  ///< guests of the last three days, newest first
  int logPeople1 = 0;
  int logPeople2 = 0;
  std::string prevStationTypeID;  ///< type before today's change; empty when it did not change
  int lastDayGuest = 0;           ///< not saved
  int lastDayIncome = 0;          ///< not saved
  /// Objects of the file whose item the master data lacks: nothing shows them, and the next
  /// save writes them back after the others as they were read.
  std::vector<STATION_OBJ> objKept;
  std::vector<STATION_OBJ> objBGKept;
};

/// An extra train the story gave the player.
struct TRAIN_DATA {
  std::string m_objID;  ///< item id of the train
  int m_testDay = 0;    ///< test runs still to come
};

/// The player's standing with one item.
struct ITEM_OPEN {
  int flag = 0;   ///< 0 locked, 1 unlocked but never placed, 2 placed at least once
  int count = 0;  ///< owned, at most GameStatus::kItemCountMax
};

class GameStatus {
 public:
  static constexpr int kItemCountMax = 999999;
  static constexpr std::int64_t kMoneyMax = 999999999999999999LL;
  /// The tutorial position from which the tutorial no longer runs.
  static constexpr int kTutorialDone = 99;
  /// Station files st000.hru to st050.hru are read back; later ones never are.
  static constexpr int kStationFileMax = 50;
  static constexpr int kTrainColorNum = 8;
  static constexpr int kPaletteNum = 3;
  static constexpr int kPaletteSlotNum = 8;

  /// What loading needs from the master data; the data manager fills it in. Any lookup left
  /// empty answers null (or the id itself for a message).
  struct MasterData {
    /// The item of an id in the all-items table.
    std::function<const OBJ_ITEM*(const std::string& id)> objItem;
    /// The station type of an id.
    std::function<const SYS_STATIONTYPE*(const std::string& id)> stationType;
    /// The text of a message id in the current language.
    std::function<std::string(const std::string& id)> message;
    /// Hands the trophy states just loaded (getTrophyflag) to the trophy list.
    std::function<void(const GameStatus& status)> restoreTrophies;
    /// The trophy list whose entries carry the run-time states (0 open, 1 achieved, 2 reward
    /// taken); null when there is none.
    std::function<std::vector<TROPHY_DATA>*()> trophyList;
    /// The guest and the station events, each in file order.
    std::function<EventLists()> eventData;
    /// Every station type in table order; null for none. Type evolution walks it.
    std::function<const std::vector<SYS_STATIONTYPE>*()> stationTypes;
    /// The background items table in reading order; null for none. Scenery is drawn from it.
    std::function<const OrderedMap<std::string, OBJ_ITEM>*()> backgroundItems;
    /// The guest-pop curve of an id; null for none.
    std::function<const SYS_GUESTPOP*(const std::string& id)> guestPop;
  };

  /// The eight standard train colours: the initial train colours and palette 0.
  static engine::Color3B standardColor(int i);

  GameStatus();
  ~GameStatus();
  GameStatus(const GameStatus&) = delete;
  GameStatus& operator=(const GameStatus&) = delete;

  void setMasterData(MasterData master);
  /// The live objects saveNowStation collects; null (the default) keeps the current station's
  /// records as they are.
  void setStationObjectSource(const StationObjectSource* source);
  /// Seconds since 1970-01-01 00:00 UTC; the wall clock unless set. Time away is measured on it.
  void setClock(std::function<double()> clock);

  // Queries.
  /// station list[nowstation]; loading keeps nowstation inside a non-empty list.
  STATION& getNowStation();
  const SYS_STATIONTYPE* getNowSysStationType() const { return m_nowSysStationType; }
  /// Before 06:00 or after 17:00, both bounds strict.
  bool isNightTime() const;
  bool isRain() const { return weather == 1; }
  bool isTutorial() const { return tutorialpos < 99; }

  // Flags; in memory until saveSystemFlag or saveEventFlag.
  void setSystemflag(const std::string& name, int value);
  /// 0 for a flag never set; asking creates nothing.
  int getSystemflag(const std::string& name) const;
  void setEventflag(const std::string& name, int value);
  void incEventflag(const std::string& name);
  int getEventflag(const std::string& name) const;
  /// The system flag "TR" followed by the trophy id.
  int getTrophyflag(const std::string& id) const;
  const std::unordered_map<std::string, int>& getSystemflagMap() const { return m_systemFlag; }
  const std::unordered_map<std::string, int>& getEventflagMap() const { return m_eventFlag; }

  // Colours.
  void setTrainColor(int i, const engine::Color3B& colour);
  const std::array<engine::Color3B, kTrainColorNum>& getTrainColorB() const { return m_trainColor; }
  /// Red, green and blue over 255 and 0.0 for the fourth value, for shaders.
  const std::array<engine::Color4F, kTrainColorNum>& getTrainColorF() const {
    return m_trainColorF;
  }
  /// A palette 0 to kPaletteNum - 1 and a slot 0 to kPaletteSlotNum - 1; outside them the colour
  /// is clear and a set does nothing.
  engine::Color4B getPaletteColor(int p, int n) const;
  void setPaletteColor(int p, int n, const engine::Color4B& colour);

  // Save files. Every save rewrites its whole file through a temporary one that replaces it only
  // once complete; false (with one log line) when the write failed and the old file is kept.
  bool saveParam();
  bool saveStation(const STATION& station);
  /// Refreshes the current station's two object lists from the live objects, then saves it.
  bool saveNowStation();
  /// The quick save on going to the background: saveParam, then only the day's guest and
  /// attribute figures of the current station's file.
  bool saveBackground();
  bool saveOpenItem();
  bool saveSystemFlag();
  bool saveEventFlag();
  bool saveColorPalette();
  /// tutorialpos + 1, then saveParam.
  bool saveNextTutorial();
  /// Commits a save set the caller opened and wrote into. When an earlier save failed, every
  /// file of the game is written into the set first, so the retry leaves no file behind. False
  /// when the set could not be written: the old files stand, the next save point tries again and
  /// the player is told (once a run).
  bool commitSaves(core::SaveSet& set);
  /// Whether a save failed since the last whole one.
  bool isSaveBehind() const;

  // Items and prices. Asking about an item gives it an entry (flag 0) when it has none, so
  // every item asked about appears in the saved item file.
  /// One more of the item: unlocks it (flag 1) when locked; true when none was owned before.
  bool getItem(const std::string& id);
  /// Marks the item as placed at least once (flag 2).
  void openItem(const std::string& id);
  bool isGetItem(const std::string& id);
  bool isLockItem(const std::string& id);
  bool isNewItem(const std::string& id);
  /// Buys the item and places it in the current station in front of the camera; it is saved
  /// with the station's next save. Gold may run below 0: the shop checks first. When the
  /// scene cannot make the object, nothing is bought and the answer is false.
  bool addNewItem(const OBJ_ITEM& item);
  /// The purchase price at the current station.
  std::int64_t getItemPrice(const OBJ_ITEM& item) const;
  /// Takes a placed object off the books: charges its removal fee and frees its cost capacity.
  /// Returns the fee; closing the object is the caller's task.
  std::int64_t delItem(objBase* object);
  /// The fee for taking the item out of the current station.
  std::int64_t delItemPrice(const OBJ_ITEM& item) const;
  /// Adds n to the free and to the gained cost capacity; returns the new gained capacity.
  std::int64_t addMaxCost(std::int64_t n);

  // Events, trophies and the ranking record.
  /// Whether the event may be shown in the current display language.
  bool isLanguageCodeCheck(const EVENT_GUEST& event) const;
  /// The first guest event for n guests that has not played yet; null when none is due.
  const EVENT_GUEST* getEventGuest(int n) const;
  /// The guest event of that name, played or not; null when there is none.
  const EVENT_GUEST* getEventGuest(const std::string& name) const;
  /// The station events due at the current station, in list order.
  std::vector<const EVENT_GUEST*> getEventStation();
  const EVENT_GUEST* getEventOther(const std::string& kind, int n) const;
  /// The next event of a kind that counts up by itself; with count, a kind with nothing due
  /// counts one further.
  const EVENT_GUEST* getEventAuto(const std::string& kind, bool count);
  /// Sets the trophy's state flag and saves the system flags.
  void setTrophyflag(const std::string& id, int value);
  /// Pays an achieved trophy's reward once; the trophy, or null when there is nothing to pay.
  const TROPHY_DATA* getTrophyReward(const std::string& id);
  /// Sends the player's figures to the ranking (from the third day on, when not in debt).
  void rankingChangeDay();
  /// The ranking client's answer: a created record's id is kept and saved.
  void onNCMBResult(const std::string& type, int code, rapidjson::Document& document);

  // The day change.
  /// Settles the day that just ended and starts the new one; run when the clock passes midnight.
  void changeDayCall();
  /// Marks the trophies whose goal is reached as achieved and saves the system flags.
  void trophyCheck();

  /// Replaces the state from the save files; false, changing nothing, without "hrut.sys".
  bool loadAll();
  void loadStation();
  void loadOpenItem();
  void loadEventFlag();
  void loadSystemFlag();
  void loadColorPalette();

  // New game, stations, trains. Size arguments are size indexes: 0 S, 1 M, 2 L.
  /// The state of a new game; writes no file. Flags, trains, colours, the company figures and
  /// getCost are kept.
  void initDefault();
  /// Appends a new empty station and its cost capacity; with save, writes its file.
  void addStation(const std::string& name, int terrain, int size, bool save);
  /// The price of the next station of a size, rising with the stations of that size already
  /// owned; -1 counts as 0.
  std::int64_t getStationPrice(int size) const;
  /// Makes station index the current one; with save, the station left is saved first.
  void changeStation(int index, bool save);
  /// The master tables were read again (a language change): the current station's type is
  /// looked up in the new table, since the old one is gone.
  void refreshStationType();
  /// Rebuilds station index as a new empty station of that terrain and size, and saves it. The
  /// capacity of its placed objects comes back; no gold is refunded.
  void setStationParam(int index, int terrain, int size);
  /// Stations are rebuilt, never removed.
  void removeStation() {}
  /// With evolve, moves the station to the best type its attributes reach; always, caps its
  /// attributes by its type.
  void stationSysUpdate(STATION& station, bool evolve);
  /// Draws the station's background scenery anew; for the current station also the live one.
  /// A record other than the stored one that carries the current station's index (a trial
  /// record) shows its scenery as a preview: until the scene builds its world again, saves of
  /// the current station keep its stored scenery instead of the live one.
  void dailyBGUpdate(STATION& station);
  /// Whether the live scenery is a preview that saves leave out.
  bool isBackgroundPreview() const { return m_backgroundPreview; }

  /// Appends an extra train unless one with that id is listed, and saves.
  void addTrainNew(const std::string& id, int days);
  /// Sets the test days of the first train with that id, and saves.
  void setTrainNew(const std::string& id, int days);
  bool isTrainTest() const;
  /// Uses up one test day of the first train that has some and gives its id; without any, the
  /// first train's id ("" for no train).
  std::string playTrainTest();
  /// The item of the train to send next: now and then the first extra train at an L station,
  /// else the standard one. Null when the item table lacks it. Draws from the engine's shared
  /// generator on every call.
  const OBJ_ITEM* getGoTrain();
  /// Cars per train at the current station.
  int getNowHomeTrainSize();
  /// The x at which a train's front stops at the current station.
  float getNowHomeStopLength();

  // The current station's guest figures: what its facilities, the lighting of its train doors
  // and the hour make of its guests.
  /// After a layout change: the lit and rain-covered path points, every facility's own figures,
  /// the guest and attribute capacities and the day's plan; the guests counted so far today
  /// stay as they were.
  void nowStationUpdate();
  /// Every facility recomputes what depends on the others (the gates their doors), then the
  /// guest-pop curve follows the doors' lighting. Run once the station's world stands.
  void nowStationItemUpdate();
  /// The guest-pop curve from the lit share of the train door points: the night part of the
  /// day is lost in the share of doors that are dark. Nothing changes without door points.
  void nowStationPopTimeUpdate();
  /// The guests planned to have arrived by the current minute.
  int getNowOneDayGuest();
  /// getNowOneDayGuest() plus the day's extra guests.
  int getNowTotalOneDayGuest();
  /// Adds n to the day's extra guests and returns them.
  int addOneDayGuest(int n);
  void setOneDayGuest(int n);
  /// The passengers the trains have carried by that minute of the day.
  int getNowTrainGuest(float minute);
  /// Adds n to an attribute of the current station (1 work, 2 house, 3 travel, 4 play) and
  /// takes it from its pair (work and play, house and travel), then keeps every figure within
  /// 0, the type's ratio times the station's maximum, and the type's maxattr.
  void addNowAttribute(int attribute, int n);
  /// What the station's type gives the other stations, one line per figure; "" for a type
  /// that gives nothing or is unknown.
  std::string getInfluenceDesc(const STATION& station) const;

  /// The player state's own random stream: at a day change the weather, then the day's guest
  /// share of each station, then the background scenery draw from it. Seed it
  /// (statusRand().seed(n)) to repeat a run.
  zul::Rand2& statusRand() { return m_rand; }

  // Saved state, read and written directly by the rest of the game. The figures of the
  // player's standing are kept in the protected form (Guarded), which reads and writes like
  // the number itself.
  std::unordered_map<std::string, ITEM_OPEN> itemTable;
  Guarded<float> time;  ///< minute of the day, 0 to 1440
  Guarded<std::int64_t> money;
  Guarded<std::int64_t> cost;     ///< free cost capacity
  Guarded<std::int64_t> getCost;  ///< capacity gained beyond the stations' own
  Guarded<std::int64_t> day;
  int weather = 0;  ///< 0 clear, 1 rain
  Guarded<float> itemPriceMultM;
  Guarded<float> itemPriceMultL;
  int tutorialpos = 0;  ///< below 99 the tutorial runs
  std::string NCMB_objectId;
  std::string UserID;
  int nowstation = 0;
  std::vector<STATION> stationList;
  std::vector<TRAIN_DATA> trainList;
  std::string CompanyName;
  Guarded<std::int64_t> assetPrice;
  int listing = 0;

  // Run-time state, never saved.
  /// The current station's guest-pop curve: its name, total, night loss and cumulative points.
  std::string popName;
  float popTotal = 0.0f;
  float popNightLoss = 0.0f;
  std::vector<SYS_POPDATA> popData;

  int developerSwitch = 0;      ///< 0 off, -1 on
  int debugStatus = 0;          ///< the debug panel's status overlay: 0 off, 1 on
  std::uint8_t cameraDrag = 1;  ///< 1 a drag slides the camera, 0 it orbits
  std::uint8_t autoPlay = 0;
  std::uint8_t autoPlayDaily = 0;
  std::uint8_t autoPlayEvent = 0;
  std::uint8_t stationEdited = 0;  ///< the path network is rebuilt on leaving the edit mode
  std::uint8_t trainInStation = 0;
  std::uint8_t eventPending = 0;

 private:
  std::unordered_map<std::string, int> m_systemFlag;
  std::unordered_map<std::string, int> m_eventFlag;
  std::array<std::array<engine::Color4B, kPaletteSlotNum>, kPaletteNum> m_palette;
  zul::OneHandlePre m_handle;
  std::array<engine::Color3B, kTrainColorNum> m_trainColor;
  std::array<engine::Color4F, kTrainColorNum> m_trainColorF;
  const SYS_STATIONTYPE* m_nowSysStationType = nullptr;

  MasterData m_master;
  zul::Rand2 m_rand;
  const StationObjectSource* m_objectSource = nullptr;
  bool m_backgroundPreview = false;
  std::function<double()> m_clock;
  bool m_saveBehind = false;  // a save failed: the next set writes every file
};

}  // namespace game
