/// @file The data manager.
#include "game/data/DataManagerImplement.h"

#include <utility>

#include "core/FileObject.h"
#include "core/SaveSet.h"
#include "core/WritableStorage.h"
#include "gc/File.h"
#include "zul/MessageSender.h"
#include "zul/Rand2.h"
#include "zul/StaticInit.h"

namespace game {
namespace {

// Owns the master-data tables and the player state, and answers lookups from them. load() runs the
// readers in a fixed order, moves their results into members and then brings the player state's
// trophies and station type back in line with the new tables. Resets, saves, loads and day changes
// go through m_calls, so that route can be replaced as a whole. Messages from the system and the
// game arrive at the message() overloads, which save, pass on elapsed time or update the state.
// Until initLoad() has run, the tables are empty.
zul::Rand2 s_rand;
const zul::StaticInit s_init([] {
  zul::EntryClass<zul::ManagerImp, DataManagerImplement>("zul::ManagerImp", "game::DataManager");
});

/// The player state's own operations.
class GameStatusCalls : public StatusCalls {
 public:
  void initDefault(GameStatus& status) override { status.initDefault(); }
  void saveParam(GameStatus& status) override { status.saveParam(); }
  void saveNowStation(GameStatus& status) override { status.saveNowStation(); }
  void saveBackground(GameStatus& status) override { status.saveBackground(); }
  void loadAll(GameStatus& status) override { status.loadAll(); }
  void changeDayCall(GameStatus& status) override { status.changeDayCall(); }
};

std::string dataPath(const char* name) { return gc::File::getDlPath(name); }

// Linear search in which the first match wins, so a later record with the same id cannot be
// reached through it.
template <class Record>
const Record* firstWithId(const std::vector<Record>& list, const std::string& id) {
  for (const Record& record : list)
    if (record.id == id) return &record;
  return nullptr;
}

}  // namespace

DataManagerImplement::DataManagerImplement() : m_calls(std::make_unique<GameStatusCalls>()) {
  // The player state gets callbacks instead of tables. Each one reads the manager's members when
  // it is called, so a later load() needs no new registration. They capture this, which holds
  // because m_status is itself a member of the manager.
  GameStatus::MasterData master;
  master.objItem = [this](const std::string& id) { return getObjItem(id); };
  master.stationType = [this](const std::string& id) { return getSysStation(id); };
  master.message = [this](const std::string& id) { return getMessage(id); };
  master.restoreTrophies = [this](const GameStatus& status) { restoreTrophyStates(status); };
  master.trophyList = [this] { return &getTrophyList(); };
  master.eventData = [this] { return getEventData(); };
  // Gives the address of the member, not of its records: load() assigns into the same vector, so
  // this pointer stays good while pointers to single station types do not.
  master.stationTypes = [this] { return &m_sysData.station; };
  master.backgroundItems = [this] { return &m_itemBg; };
  master.guestPop = [this](const std::string& id) { return getSysGuestPop(id); };
  m_status.setMasterData(std::move(master));

  // Every type registered here has its message() overload in this class; a new message needs both.
  gc::SystemMessage::registMessage<DataManagerImplement, gc::sysBackground>();
  gc::SystemMessage::registMessage<DataManagerImplement, gc::sysForeground>();
  gc::SystemMessage::registMessage<DataManagerImplement, gc::sysTimeGoes>();
  GameMessage::registMessage<DataManagerImplement, msgChangeDayCall>();
  GameMessage::registMessage<DataManagerImplement, msgTrainArrival>();
  GameMessage::registMessage<DataManagerImplement, msgTrainDeparture>();
}

DataManagerImplement::~DataManagerImplement() = default;

// The argument must hold an object, since the other methods use m_calls without a null check.
void DataManagerImplement::setStatusCalls(std::unique_ptr<StatusCalls> calls) {
  m_calls = std::move(calls);
}

void DataManagerImplement::initLoad() {
  // Per-use tables are indexed by position: "no use" and the door must be 0 and 1 whatever
  // order the object files name them in.
  addUseID("無");
  addUseID("扉");
  load();
  // Comes after load(), so anything the new game asks of the master-data callbacks finds filled
  // tables.
  m_calls->initDefault(m_status);
}

void DataManagerImplement::load() {
  // Read once, so that texts, rank titles and talks of one load share the same language.
  const std::string language = DataLoadBase::currentLanguageCode();

  // Texts first: the object readers translate item names and descriptions as they read.
  TextData text;
  text.load(dataPath("data/txt_data.bin"), language);
  // Has to be in place before the first object reader is built, because each of them is given
  // m_text.
  m_text = std::move(text.m_table);

  // load() does not empty m_useIds, so the names initLoad() registered first are still there when
  // the tables are read again.
  ObjectDataLoad background(m_useIds, m_text);
  background.parse(dataPath("data/obj_bg.bin"));
  m_objectBg = std::move(background.m_objects);
  m_itemBg = std::move(background.m_items);

  ObjectDataLoad placeable(m_useIds, m_text);
  placeable.parse(dataPath("data/obj_put.bin"));
  // The items of this pass are dropped with the reader; single placeable items are found through
  // m_itemAll.
  m_objectPut = std::move(placeable.m_objects);

  // One reader over the three files, so a group id they share is one group.
  ObjectDataLoad all(m_useIds, m_text);
  for (const char* file : {"data/obj_bg.bin", "data/obj_put.bin", "data/obj_human.bin"})
    all.parse(dataPath(file));
  // The background and placeable files have now been read twice, so a group here is a separate
  // record from the one in m_objectBg or m_objectPut. Compare groups by id, not by address.
  m_objectAll = std::move(all.m_objects);
  m_itemAll = std::move(all.m_items);

  SystemDataLoad system;
  system.parse(dataPath("data/system.bin"));
  m_sysData = std::move(system.m_data);
  m_menuItem = std::move(system.m_menu);
  // An absent list and an empty one both fall back to "ja"; if that is absent too, the ranking is
  // empty. The chosen list is copied into m_ranking, so getSysRanking() can return a reference
  // without choosing again.
  const std::vector<SYS_RANKING>* ranking = m_sysData.ranking.find(language);
  if (!ranking || ranking->empty()) ranking = m_sysData.ranking.find("ja");
  m_ranking = ranking ? *ranking : std::vector<SYS_RANKING>();

  EventDataLoad events;
  events.parse(dataPath("data/event.bin"));
  m_eventGuest = std::move(events.m_guest);
  m_eventStation = std::move(events.m_station);

  TalkDataLoad talk;
  for (const char* file : {"data/event_sys.bin", "data/event_main.bin", "data/event_tutorial.bin",
                           "data/event_sub.bin"})
    talk.load(dataPath(file), language);
  m_talkScene = std::move(talk.m_scenes);

  TrophyDataLoad trophies;
  trophies.parse(dataPath("data/trophy.bin"));
  m_trophy = std::move(trophies.m_list);
  // A fresh list starts every trophy open; left so, a reward already taken could be taken
  // again before the next load of the save files.
  restoreTrophyStates(m_status);
  // The player state points at its station's type in the table just replaced.
  m_status.refreshStationType();
}

void DataManagerImplement::restoreTrophyStates(const GameStatus& status) {
  // The trophy list drives the loop, so a flag whose trophy is not in the table is left alone, and
  // a trophy without a flag gets 0.
  for (TROPHY_DATA& trophy : m_trophy) trophy.state = status.getTrophyflag(trophy.id);
}

std::string DataManagerImplement::getMessage(const std::string& id) {
  return TextData::message(m_text, id);
}

int DataManagerImplement::addUseID(const std::string& name) { return m_useIds.addUseID(name); }
int DataManagerImplement::getUseID(const std::string& name) { return UseIdList::getUseID(name); }
std::string DataManagerImplement::getUseIDKey(int id) { return m_useIds.getUseIDKey(id); }
int DataManagerImplement::getUseIndex(const std::string& name) {
  // Goes through the id, so both overloads give the same answer for the same use.
  return getUseIndex(getUseID(name));
}
int DataManagerImplement::getUseIndex(int id) { return m_useIds.getUseIndex(id); }
int DataManagerImplement::getUseIndexMax() { return m_useIds.getUseIndexMax(); }

const SYS_CHARA* DataManagerImplement::getSysChara(const std::string& id) {
  return firstWithId(m_sysData.chara, id);
}
const std::vector<SYS_CHARA>& DataManagerImplement::getSysChara() { return m_sysData.chara; }
const std::vector<SYS_ICON>& DataManagerImplement::getSysIcon() { return m_sysData.icon; }
const std::vector<std::string>& DataManagerImplement::getSysIconList() {
  return m_sysData.iconList;
}
const MojiMap& DataManagerImplement::getSysMojiMap() { return m_sysData.moji; }
const SYS_STATIONTYPE* DataManagerImplement::getSysStation(const std::string& id) {
  return firstWithId(m_sysData.station, id);
}
const std::vector<SYS_STATIONTYPE>& DataManagerImplement::getSysStation() {
  return m_sysData.station;
}
const SYS_GUESTPOP* DataManagerImplement::getSysGuestPop(const std::string& id) {
  return firstWithId(m_sysData.guestPop, id);
}
const std::vector<SYS_RANKING>& DataManagerImplement::getSysRanking() { return m_ranking; }

// The pointers lead to the member vectors and so outlast a load(), but the events behind them are
// replaced.
EventLists DataManagerImplement::getEventData() { return {&m_eventGuest, &m_eventStation}; }
std::vector<TROPHY_DATA>& DataManagerImplement::getTrophyList() { return m_trophy; }
TROPHY_DATA* DataManagerImplement::getTrophyData(const std::string& id) {
  for (TROPHY_DATA& trophy : m_trophy)
    if (trophy.id == id) return &trophy;
  return nullptr;
}

ObjectTable DataManagerImplement::getObject() { return m_objectAll; }
const OBJECT* DataManagerImplement::getObject(const std::string& id) {
  return m_objectAll.find(id);
}
const OBJECT* DataManagerImplement::getObject(const std::string& group, int star) {
  // Walks the whole table in its own order and stops at the first group that fits both values.
  for (const auto& [id, object] : m_objectAll)
    if (object.group == group && object.star == star) return &object;
  return nullptr;
}
const OBJ_ITEM* DataManagerImplement::getObject(const std::string& group, int star, int index) {
  const OBJECT* object = getObject(group, star);
  // The sign is tested before the cast to an unsigned type. With three items, indexes 0 to 2
  // answer, while 3 and -1 give null.
  if (!object || index < 0 || static_cast<size_t>(index) >= object->items.size()) return nullptr;
  return &object->items[static_cast<size_t>(index)];
}
const OBJ_ITEM* DataManagerImplement::getObjItem(const std::string& id) {
  return m_itemAll.find(id);
}
int DataManagerImplement::getObjectCall(const std::string& group, ObjectCallBack callBack) {
  // Callers rely on the numbers going 0, 2, 4, ... and on the result being twice the calls.
  int number = 0;
  for (const auto& [id, object] : m_objectAll) {
    if (object.group != group) continue;
    // The pointer leads into m_objectAll, which is being walked at this moment, so a callback must
    // not start a load(). With two matching groups the calls get 0 and 2, and the result is 4.
    callBack(number, &object);
    number += 2;
  }
  return number;
}
const ObjectTable& DataManagerImplement::getObjectBg() { return m_objectBg; }
const ObjItemTable& DataManagerImplement::getObjectItemBg() { return m_itemBg; }
const ObjectTable& DataManagerImplement::getObjectItem() { return m_objectPut; }
const std::vector<MENU_ITEM>& DataManagerImplement::getMenuItem() { return m_menuItem; }

const std::vector<TALK_SCE>& DataManagerImplement::getTalkSceneList() { return m_talkScene; }
const TALK_SCE* DataManagerImplement::getTalkScene(const std::string& name) {
  // When two scenes share a name, the earlier one in the list answers.
  for (const TALK_SCE& scene : m_talkScene)
    if (scene.name == name) return &scene;
  return nullptr;
}

void DataManagerImplement::gameClear() {
  // The colour palettes ("hrut.cpl") outlive a new game.
  // The record first: the files it names are going.
  core::removeSaveRecords(core::writablePath());
  core::FileObject files;
  for (const char* kind : {".ito", ".sys", ".hru", ".pap", ".pat", ".evf", ".syf"})
    files.remove("", kind);
  // The reset must precede the trophy restore; the other way round, the trophies would take the
  // flags of the game being cleared.
  m_calls->initDefault(m_status);
  restoreTrophyStates(m_status);
}

void DataManagerImplement::gameSave() {
  core::SaveSet set;
  // Both save calls come before the single commit, so a further save belongs above commitSaves()
  // as well.
  m_calls->saveParam(m_status);
  m_calls->saveNowStation(m_status);
  (void)m_status.commitSaves(set);  // a failure is logged and told there
}

void DataManagerImplement::gameLoad() { m_calls->loadAll(m_status); }
GameStatus* DataManagerImplement::gameData() { return &m_status; }
void DataManagerImplement::setAutoSave(bool on) { m_autoSave = on; }

void DataManagerImplement::backgroundSave() {
  // Either condition alone prevents the save. gameSave() has neither check, so an explicit save
  // goes ahead during the tutorial too.
  if (m_autoSave && !m_status.isTutorial()) m_calls->saveBackground(m_status);
}

void DataManagerImplement::message(gc::sysBackground& /*msg*/) { backgroundSave(); }

// Registered so that the manager is known to hear the pair; a return changes nothing here.
void DataManagerImplement::message(gc::sysForeground& /*msg*/) {}

void DataManagerImplement::message(gc::sysTimeGoes& msg) {
  // Written as a negation so that NaN is turned away as well. Exactly 10.0 seconds does nothing;
  // 10.5 is passed on.
  if (!(msg.seconds > kTimeGoesMinSeconds)) return;
  // The manager does not move the clock here; it hands the seconds to the receivers on the game
  // channel.
  call::MessageSender<GameMessage>::instance().sendAllDirect(
      msgTimeAddDelta(static_cast<float>(msg.seconds)));
}

void DataManagerImplement::message(msgChangeDayCall& /*msg*/) { m_calls->changeDayCall(m_status); }
// Written straight to the state, not through m_calls, so a replaced StatusCalls does not see
// arrivals or departures.
void DataManagerImplement::message(msgTrainArrival& /*msg*/) { m_status.trainInStation = 1; }
void DataManagerImplement::message(msgTrainDeparture& /*msg*/) { m_status.trainInStation = 0; }

GameStatus* currentGameStatus() {
  DataManager* data = DataManager::getReference();
  return data ? data->gameData() : nullptr;
}

float currentClockMinute() {
  const GameStatus* s = currentGameStatus();
  // 0 is also midnight, so a caller that must tell the two apart should test currentGameStatus()
  // instead.
  return s ? s->time : 0.0f;
}

}  // namespace game
