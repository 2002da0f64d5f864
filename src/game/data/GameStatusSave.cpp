/// @file The player state's save files: what each key holds, the defaults when reading, and the
/// repairs that keep a damaged or hand-edited save set playable.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/PrefsFile.h"
#include "engine/base/Log.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectData.h"
#include "game/data/StationObjectSource.h"
#include "game/data/StationSize.h"
#include "platform/SystemManager.h"
#include "util/VectorText.h"

namespace game {
namespace {

// The state is split over several files so each part can be saved alone. loadAll gives up when
// this one cannot be read, while any of the others may be absent.
constexpr const char* kSystemFile = "hrut.sys";
constexpr const char* kItemFile = "hrut.ito";
constexpr const char* kSystemFlagFile = "hrut.syf";
constexpr const char* kEventFlagFile = "hrut.evf";
constexpr const char* kPaletteFile = "hrut.cpl";
// One prefix begins the other, yet their keys cannot meet: the count is "STATION-objnum" against
// "STATION-objBGnum", and an entry continues with a dash against "BG".
constexpr const char* kPlacedPrefix = "STATION-obj";
constexpr const char* kBackgroundPrefix = "STATION-objBG";
// The attribute number is the index, so the order must follow the ATTR_ values. The names become
// part of the keys: changing one makes the saved figure read as 0.
constexpr const char* kAttributeNames[ATTR_NUM] = {"", "Work", "House", "Travel", "Play"};
// The key of a train colour reads as this when it is absent, and reading stops there.
constexpr unsigned int kNoColor = 4294967295u;
// Any clock above 1440 gives one day change all the same, so time away is capped at two days
// and the clock at three: a tampered save clock cannot push it to huge values.
constexpr double kAwayMinutesMax = 2.0 * 1440.0;
constexpr float kTimeMax = 3.0f * 1440.0f;

// Index 7 gives "st007.hru". saveStation and loadStation both take their names from here, so a
// change to the format cuts off the existing station files.
std::string stationFile(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "st%03d.hru", index);
  return name;
}

// The cost of the third placed object is under "STATION-obj-2-param-cost". A field that ends in a
// dash, as for the path points, gets a second number added by the caller.
std::string objectKey(const std::string& prefix, std::size_t i, const char* field) {
  return prefix + "-" + std::to_string(i) + "-" + field;
}

std::string attributeKey(const char* list, int i) {
  return std::string("STATION-") + list + "[" + kAttributeNames[i] + "]";
}

// Gives 0 for a letter that is not a known size, which loadStation uses as its test for a damaged
// letter.
int homeNumOf(char size) {
  const StationSize* known = stationSizeOf(size);
  return known ? known->homeNum : 0;
}

// A float of the file as an int, for values whose text may hold anything.
int clampedInt(float value, int low, int high) {
  // A value that is not finite becomes 0 whatever the bounds are, so the range asked for should
  // contain 0.
  if (!std::isfinite(value)) return 0;
  // The clamp is done while the value is still a float, because converting a float outside the
  // range of int is undefined.
  return static_cast<int>(std::clamp(value, static_cast<float>(low), static_cast<float>(high)));
}

// Each axis is repaired on its own: a NaN height becomes 0 while x and z keep what was read.
engine::Vec3 finiteVec3(const std::string& text) {
  engine::Vec3 v = util::stringToVec3(text);
  if (!std::isfinite(v.x)) v.x = 0.0f;
  if (!std::isfinite(v.y)) v.y = 0.0f;
  if (!std::isfinite(v.z)) v.z = 0.0f;
  return v;
}

// Reading never trusts a count: a file can hold no more entries than it has keys.
std::size_t countOf(core::PrefsFile& file, const std::string& key) {
  // A count of 2000000000 in a file of 300 keys becomes 300. That only bounds the loop; the
  // readers still have to deal with entries that are not there.
  const int count = file.getData(key, 0);
  if (count <= 0) return 0;
  return std::min(static_cast<std::size_t>(count), file.getMap().size());
}

// The failure is logged here with the file's name, so callers only need to pass the result on.
bool writeFile(core::PrefsFile& file, const std::string& name) {
  if (file.save()) return true;
  engine::log(engine::LogLevel::Error, "save: could not write %s; the previous file is kept",
              name.c_str());
  return false;
}

// Of the item itself only the id is written; readObjects looks the rest up again. Any field added
// to STATION_OBJ that must survive needs a key here and the same key there.
void writeObjects(core::PrefsFile& file, const std::string& prefix,
                  const std::vector<STATION_OBJ>& list) {
  file.setData(prefix + "num", static_cast<unsigned int>(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const STATION_OBJ& o = list[i];
    file.setData(objectKey(prefix, i, "mdl-index"), o.index);
    file.setData(objectKey(prefix, i, "mdl-vPos"), util::vec3ToString(o.vPos));
    file.setData(objectKey(prefix, i, "mdl-vRot"), util::vec3ToString(o.vRot));
    file.setData(objectKey(prefix, i, "mdl-item-name"), o.item.id);
    file.setData(objectKey(prefix, i, "mdl-PassIndexs-num"),
                 static_cast<unsigned int>(o.passIndexs.size()));
    // The points are held as signed 16-bit numbers, so point 40000 is written as -25536.
    for (std::size_t n = 0; n < o.passIndexs.size(); ++n)
      file.setData(objectKey(prefix, i, "mdl-PassIndexs-") + std::to_string(n),
                   static_cast<int>(o.passIndexs[n]));
    file.setData(objectKey(prefix, i, "param-buyDay"), static_cast<long>(o.buyDay));
    file.setData(objectKey(prefix, i, "param-cost"), o.cost);
    file.setData(objectKey(prefix, i, "param-light"), o.light);
    file.setData(objectKey(prefix, i, "param-rain"), o.rain);
  }
}

// Reads one object list of a station file. Objects whose item the master data no longer has
// are left out: nothing could show them, and their cost goes back to the free capacity when the
// books are balanced. Gives the number left out.
int readObjects(core::PrefsFile& file, const std::string& prefix,
                const GameStatus::MasterData& master, std::vector<STATION_OBJ>& out) {
  // Counts only entries without a known item. Path points that are left out do not add to it.
  int dropped = 0;
  const std::size_t count = countOf(file, prefix + "num");
  for (std::size_t i = 0; i < count; ++i) {
    const std::string id = file.getData(objectKey(prefix, i, "mdl-item-name"), std::string());
    const OBJ_ITEM* item = master.objItem ? master.objItem(id) : nullptr;
    if (!item) {
      ++dropped;
      continue;
    }
    STATION_OBJ o;
    o.index = file.getData(objectKey(prefix, i, "mdl-index"), 0);
    o.vPos = finiteVec3(file.getData(objectKey(prefix, i, "mdl-vPos"), std::string()));
    o.vRot = finiteVec3(file.getData(objectKey(prefix, i, "mdl-vRot"), std::string()));
    // The item is copied from the current master data, so a changed table also reaches objects
    // bought earlier. The cost below is read from the file instead, since it is what was taken
    // from the free capacity at purchase and what delItem gives back.
    o.item = *item;
    const std::string passPrefix = objectKey(prefix, i, "mdl-PassIndexs-");
    const std::size_t passCount = countOf(file, passPrefix + "num");
    for (std::size_t n = 0; n < passCount; ++n) {
      const std::string passKey = passPrefix + std::to_string(n);
      if (!file.has(passKey)) break;  // the list is longer than the file
      // Both spellings of a high point are accepted: -25536 and 40000 end as the same 16 bits,
      // which nowStationUpdate reads back as unsigned. A value such as 70000 is skipped without
      // ending the list.
      const int pass = file.getData(passKey, 0);
      // Path points are 16-bit; a number that does not fit names no point.
      if (pass >= -32768 && pass <= 65535) o.passIndexs.push_back(static_cast<std::int16_t>(pass));
    }
    o.buyDay = file.getData(objectKey(prefix, i, "param-buyDay"), 0L);
    o.cost = file.getData(objectKey(prefix, i, "param-cost"), 0);
    o.light = file.getData(objectKey(prefix, i, "param-light"), 0);
    o.rain = file.getData(objectKey(prefix, i, "param-rain"), 0);
    out.push_back(std::move(o));
  }
  return dropped;
}

// The flag names are used as keys without a prefix, and loadFlags takes every key of the file for
// a flag. Nothing else may therefore be written into these files.
bool saveFlags(const char* name, const std::unordered_map<std::string, int>& flags) {
  core::PrefsFile file;
  file.create(name);
  for (const auto& [key, value] : flags) file.setData(key, value);
  return writeFile(file, name);
}

void loadFlags(const char* name, std::unordered_map<std::string, int>& flags) {
  core::PrefsFile file;
  if (!file.load(name)) return;
  // Cleared only once the file has been read, so a missing file leaves the flags in memory alone.
  // A file that was read replaces them entirely, and flags it does not name are gone.
  flags.clear();
  for (const auto& entry : file.getMap()) flags[entry.first] = file.getData(entry.first, 0);
}

}  // namespace

// Each key here has its counterpart in loadAll. A field added on one side alone would come back as
// its default after loading.
bool GameStatus::saveParam() {
  core::PrefsFile file;
  file.create(kSystemFile);
  file.setData("tutorialpos", tutorialpos);
  file.setData("time", time.get());
  file.setData("money", static_cast<long>(money));
  file.setData("cost", static_cast<long>(cost));
  file.setData("getCost", static_cast<long>(getCost));
  file.setData("nowstation", nowstation);
  file.setData("day", static_cast<long>(day));
  file.setData("weather", weather);
  file.setData("itemPriceMultM", itemPriceMultM.get());
  file.setData("itemPriceMultL", itemPriceMultL.get());
  file.setData("NCMB_objectId", NCMB_objectId);
  file.setData("UserID", UserID);
  file.setData("CompanyName", CompanyName);
  file.setData("assetPrice", static_cast<long>(assetPrice));
  file.setData("listing", listing);
  file.setData("train-num", static_cast<unsigned int>(trainList.size()));
  for (std::size_t i = 0; i < trainList.size(); ++i) {
    const int n = static_cast<int>(i);
    file.setData("train-m_objID-" + std::to_string(n), trainList[i].m_objID);
    file.setData("train-m_testDay-" + std::to_string(n), trainList[i].m_testDay);
  }
  for (int i = 0; i < kTrainColorNum; ++i) {
    const engine::Color3B& c = m_trainColor[static_cast<std::size_t>(i)];
    // Red 255, green 128 and blue 0 give 16711680 + 32768 + 0 = 16744448. The largest colour is
    // 16777215, so no written colour can be mistaken for kNoColor.
    file.setData("train-col-" + std::to_string(i),
                 static_cast<unsigned int>(c.r * 65536u + c.g * 256u + c.b));
  }
  gc::SystemManager* system = gc::SystemManager::getReference();
  // Without a system manager this is written as false, and loadAll then adds no time for the
  // absence.
  file.setData("ct_time_clear", system != nullptr && system->isTimeCheckClear());
  file.setData("ct_time", m_clock());
  return writeFile(file, kSystemFile);
}

// The file is chosen by the station's own index, not by its place in the list. loadStation expects
// the indexes to run from 0 without a gap, so two stations sharing one would overwrite each other.
bool GameStatus::saveStation(const STATION& s) {
  const std::string name = stationFile(s.index);
  core::PrefsFile file;
  file.create(name);
  file.setData("STATION-index", s.index);
  file.setData("STATION-type", s.type);
  file.setData("STATION-name", s.name);
  file.setData("STATION-homeSize", s.homeSize);
  file.setData("STATION-homeNum", s.homeNum);
  file.setData("STATION-stationTypeID", s.stationTypeID);
  file.setData("STATION-maxGuest", s.maxGuest);
  file.setData("STATION-degreePercent", s.degreePercent);
  file.setData("STATION-oneDayTrainGuest", s.oneDayTrainGuest);
  file.setData("STATION-oneDayGuest", s.oneDayGuest);
  file.setData("STATION-guestAdd", s.guestAdd);
  file.setData("STATION-exp", s.exp);
  // Starts at ATTR_WORK because the entry before it has no name to form a key from. loadStation
  // runs over the same range.
  for (int i = ATTR_WORK; i < ATTR_NUM; ++i)
    file.setData(attributeKey("maxAttribute", i), s.maxAttribute[i]);
  for (int i = ATTR_WORK; i < ATTR_NUM; ++i)
    file.setData(attributeKey("nowAttribute", i), s.nowAttribute[i]);
  file.setData("STATION-logPeople0", s.logPeople0);
  file.setData("STATION-logPeople1", s.logPeople1);
  file.setData("STATION-logPeople2", s.logPeople2);
  writeObjects(file, kPlacedPrefix, s.obj);
  writeObjects(file, kBackgroundPrefix, s.objBG);
  return writeFile(file, name);
}

bool GameStatus::saveNowStation() {
  if (nowstation < 0 || nowstation >= static_cast<int>(stationList.size())) {
    engine::log(engine::LogLevel::Error, "save: there is no current station to save");
    return false;
  }
  STATION& station = getNowStation();
  // With an object source the stored list is emptied and collected afresh, so the file gets the
  // objects as they stand in the scene. Without one the list already in the station is written.
  if (m_objectSource) {
    station.obj.clear();
    m_objectSource->collectPlaced(station.obj);
    // Previewed scenery is not the station's: its stored list stands.
    if (!m_backgroundPreview) {
      station.objBG.clear();
      m_objectSource->collectBackground(station.objBG);
    }
  }
  return saveStation(station);
}

// Writes the game state, then patches just the guest count and the attributes into the existing
// station file. Objects in the scene are not collected, so placements not yet saved by
// saveNowStation stay out of the file.
bool GameStatus::saveBackground() {
  const bool saved = saveParam();
  if (nowstation < 0 || nowstation >= static_cast<int>(stationList.size())) return saved;
  const STATION& station = getNowStation();
  const std::string name = stationFile(station.index);
  core::PrefsFile file;
  // Loaded rather than created, so that the keys not set below keep their saved values. When there
  // is no file to patch, the result is that of the state file alone.
  if (!file.load(name)) return saved;
  file.setData("STATION-guestAdd", station.guestAdd);
  for (int i = ATTR_WORK; i < ATTR_NUM; ++i)
    file.setData(attributeKey("nowAttribute", i), station.nowAttribute[i]);
  // The write stands first in the condition so that it is tried even when the state file failed;
  // the result is true only if both succeeded.
  return writeFile(file, name) && saved;
}

// Flag and count travel as the x and y of a vector, with z unused: an item with flag 2 owned five
// times is stored as (2, 5, 0). loadOpenItem takes them apart in the same order.
bool GameStatus::saveOpenItem() {
  core::PrefsFile file;
  file.create(kItemFile);
  for (const auto& [id, open] : itemTable)
    file.setData(id, util::vec3ToString(static_cast<float>(open.flag),
                                        static_cast<float>(open.count), 0.0f));
  return writeFile(file, kItemFile);
}

bool GameStatus::saveSystemFlag() { return saveFlags(kSystemFlagFile, m_systemFlag); }

bool GameStatus::saveEventFlag() { return saveFlags(kEventFlagFile, m_eventFlag); }

// Palette 0 is left out because loadColorPalette fills it from the standard colours each time.
bool GameStatus::saveColorPalette() {
  core::PrefsFile file;
  file.create(kPaletteFile);
  for (int p = 1; p < kPaletteNum; ++p) {
    for (int n = 0; n < kPaletteSlotNum; ++n) {
      // Red 255, green 128, blue 0 and alpha 255 give 4278190080 + 8388608 + 0 + 255 = 4286578943.
      // This needs all 32 bits, hence the unsigned factors. Opaque white equals kNoColor, so that
      // marker cannot stand for an absent colour here.
      const engine::Color4B& c =
          m_palette[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)];
      file.setData("col-pl" + std::to_string(p) + "-no" + std::to_string(n),
                   static_cast<unsigned int>(c.r * 16777216u + c.g * 65536u + c.b * 256u + c.a));
    }
  }
  return writeFile(file, kPaletteFile);
}

// The position moves on before the write so that the file holds the new step. It stays moved on in
// memory even when the write fails.
bool GameStatus::saveNextTutorial() {
  ++tutorialpos;
  return saveParam();
}

// Returns false, with the state untouched, only when the system file cannot be read. Damage found
// later is repaired and still gives true. The order matters: the plain values come first, then the
// stations, then the checks that need both.
bool GameStatus::loadAll() {
  core::PrefsFile file;
  if (!file.load(kSystemFile)) {
    engine::log(engine::LogLevel::Info, "save: no %s, nothing loaded", kSystemFile);
    return false;
  }
  // Holds one name, so when several parts are damaged the log mentions the last one found.
  std::string damage;
  // Every save writes the tutorial position: a file without it is not one of ours, or was cut.
  if (!file.has("tutorialpos")) damage = "game state";
  tutorialpos = file.getData("tutorialpos", 0);
  time = file.getData("time", 0.0f);
  // Written as a negated range so that NaN, which fails every comparison, is caught too. The
  // accepted range is 0 to 4320 minutes.
  if (!(time >= 0.0f && time <= kTimeMax)) {
    time = 0.0f;
    damage = "clock";
  }
  money = file.getData("money", 0L);
  // Debts down to -10000 are kept as they are; -10001 becomes 0 rather than being raised to the
  // limit.
  if (money < -10000) money = 0;
  money = std::min<std::int64_t>(money, kMoneyMax);
  // Bounded so that the books can be balanced below without overflowing.
  cost = std::clamp<std::int64_t>(file.getData("cost", 0L), -kMoneyMax, kMoneyMax);
  getCost = std::clamp<std::int64_t>(file.getData("getCost", 0L), -kMoneyMax, kMoneyMax);
  // Taken over unchecked for now, since the number of stations is known only after loadStation.
  nowstation = file.getData("nowstation", 0);
  day = file.getData("day", 0L);
  weather = file.getData("weather", 0);
  itemPriceMultM = file.getData("itemPriceMultM", 10.0f);
  itemPriceMultL = file.getData("itemPriceMultL", 10.0f);
  NCMB_objectId = file.getData("NCMB_objectId", std::string());
  UserID = file.getData("UserID", std::string());
  CompanyName = file.getData("CompanyName", std::string());
  assetPrice = file.getData("assetPrice", 0L);
  listing = file.getData("listing", 0);

  trainList.clear();
  // This count needs no cap of its own: the loop ends at the first missing id, however large the
  // number is.
  const unsigned int trains = file.getData("train-num", 0u);
  for (unsigned int i = 0; i < trains; ++i) {
    const std::string idKey = "train-m_objID-" + std::to_string(i);
    // Every train is written with its id, so a missing one means the file ends early.
    if (!file.has(idKey)) {
      damage = "train list";
      break;
    }
    TRAIN_DATA train;
    train.m_objID = file.getData(idKey, std::string());
    train.m_testDay = file.getData("train-m_testDay-" + std::to_string(i), 0);
    trainList.push_back(std::move(train));
  }
  for (int i = 0; i < kTrainColorNum; ++i) {
    const unsigned int value = file.getData("train-col-" + std::to_string(i), kNoColor);
    if (value == kNoColor) break;
    // The remainder on the red part drops whatever lies above 24 bits, so an oversized number
    // still gives a valid colour.
    setTrainColor(i, engine::Color3B(static_cast<std::uint8_t>(value / 65536 % 256),
                                     static_cast<std::uint8_t>(value / 256 % 256),
                                     static_cast<std::uint8_t>(value % 256)));
  }
  if (file.getData("ct_time_clear", false) && tutorialpos > 98) {
    const double now = m_clock();
    // A clock difference of 1800 counts as one game day: 900 gives 720 minutes, while 9000 gives
    // 7200 and is cut to 2880 below. A clock that was set back counts the same as one that ran on.
    // Without a saved clock the default is the present one and the difference is 0.
    double away = std::fabs(file.getData("ct_time", now) - now) / 1800.0 * 1440.0;
    // Needed before the minimum below, which would let a NaN through into the game clock.
    if (!std::isfinite(away)) away = 0.0;
    time = std::min(time + static_cast<float>(std::min(away, kAwayMinutesMax)), kTimeMax);
  }
  if (!damage.empty())
    engine::log(engine::LogLevel::Warning, "save: %s holds a damaged %s; defaults used for it",
                kSystemFile, damage.c_str());

  // Has to come before the repairs below, which read the station list. The other loaders leave
  // their data in memory as it was when their file is missing.
  loadStation();
  loadOpenItem();
  loadEventFlag();
  loadSystemFlag();
  loadColorPalette();

  // A set whose first station file is lost still has to give the scene a station to show.
  if (stationList.empty()) {
    STATION station;
    station.name = m_master.message ? m_master.message("UISC012") : std::string("UISC012");
    station.homeSize = 'S';
    station.homeNum = homeNumOf('S');
    station.stationTypeID = "何もない土地";
    stationList.push_back(std::move(station));
    engine::log(engine::LogLevel::Warning, "save: no station could be read; a new one was made");
  }
  // The list has at least one station by now, so this is never negative and the clamp has valid
  // bounds. With three stations a saved position of 5 becomes 2.
  const int last = static_cast<int>(stationList.size()) - 1;
  if (nowstation < 0 || nowstation > last) {
    engine::log(engine::LogLevel::Warning, "save: current station %d does not exist; %d used",
                nowstation, std::clamp(nowstation, 0, last));
    nowstation = std::clamp(nowstation, 0, last);
  }

  // Called once the station list and the current position are settled, and before cost and getCost
  // are read for the balance below.
  if (m_master.restoreTrophies) m_master.restoreTrophies(*this);
  m_nowSysStationType =
      m_master.stationType ? m_master.stationType(getNowStation().stationTypeID) : nullptr;

  // The free capacity plus the cost of all placed objects must equal the capacity earned plus what
  // each station's size gives. addNewItem, delItem and addMaxCost keep both sides level.
  // Background objects are not part of the sum.
  std::int64_t placed = cost;
  std::int64_t capacity = getCost;
  for (const STATION& s : stationList) {
    for (const STATION_OBJ& o : s.obj) placed += o.cost;
    capacity += stationCapacityOf(s.homeSize);
  }
  // The smaller side is raised, so the player loses nothing. With 20 free, 70 placed and a
  // capacity of 100, the free part grows to 30; with 50 free and 70 placed, getCost rises by 20
  // instead.
  if (placed < capacity) cost += capacity - placed;
  if (capacity < placed) getCost += placed - capacity;
  return true;
}

// Reads the files in number order and stops at the first one that is missing or wrong, so a
// station's place in the list equals its index. If st003.hru is lost, st004.hru is not read
// either.
void GameStatus::loadStation() {
  stationList.clear();
  for (int i = 0; i <= kStationFileMax; ++i) {
    const std::string name = stationFile(i);
    core::PrefsFile file;
    if (!file.load(name)) break;
    // The default of -1 matches no index, so a file without this key ends the list as well.
    if (file.getData("STATION-index", -1) != i) {
      engine::log(engine::LogLevel::Warning, "save: %s is not station %d; stations end before it",
                  name.c_str(), i);
      break;
    }
    std::string damage;
    STATION s;
    s.index = i;
    s.type = file.getData("STATION-type", 0);
    if (s.type < 0 || s.type > 2) {
      s.type = 0;
      damage = "terrain";
    }
    s.name = file.getData("STATION-name", std::string());
    s.homeSize = file.getData("STATION-homeSize", '\0');
    s.homeNum = file.getData("STATION-homeNum", 0);
    // The platform length sizes the station's grid and path network; only the three sizes the
    // game builds can be drawn, so the size letter decides it.
    if (homeNumOf(s.homeSize) == 0) {
      // The letter is repaired before the length is compared, because the expected length is
      // worked out from it.
      s.homeSize = 'S';
      damage = "size";
    }
    if (s.homeNum != homeNumOf(s.homeSize)) {
      s.homeNum = homeNumOf(s.homeSize);
      damage = "size";
    }
    s.stationTypeID = file.getData("STATION-stationTypeID", std::string());
    s.maxGuest = file.getData("STATION-maxGuest", 0);
    s.degreePercent = file.getData("STATION-degreePercent", 0.1f);
    s.oneDayTrainGuest = file.getData("STATION-oneDayTrainGuest", 0);
    s.oneDayGuest = file.getData("STATION-oneDayGuest", 0);
    s.guestAdd = file.getData("STATION-guestAdd", 0);
    s.exp = file.getData("STATION-exp", 0);
    for (int a = ATTR_WORK; a < ATTR_NUM; ++a) {
      s.maxAttribute[a] = file.getData(attributeKey("maxAttribute", a), 0);
      s.nowAttribute[a] = file.getData(attributeKey("nowAttribute", a), 0);
    }
    s.logPeople0 = file.getData("STATION-logPeople0", 0);
    s.logPeople1 = file.getData("STATION-logPeople1", 0);
    s.logPeople2 = file.getData("STATION-logPeople2", 0);
    // Left-out objects of both lists are added up, but the log names them only when no terrain or
    // size repair was noted before.
    const int dropped = readObjects(file, kPlacedPrefix, m_master, s.obj) +
                        readObjects(file, kBackgroundPrefix, m_master, s.objBG);
    if (dropped > 0 && damage.empty())
      damage = "object list (" + std::to_string(dropped) + " unknown)";
    if (!damage.empty())
      engine::log(engine::LogLevel::Warning, "save: %s holds a damaged %s; repaired", name.c_str(),
                  damage.c_str());
    stationList.push_back(std::move(s));
  }
  // A save may hold attributes its type no longer allows (a changed table, an edited file).
  for (STATION& s : stationList) stationSysUpdate(s, false);
}

void GameStatus::loadOpenItem() {
  core::PrefsFile file;
  if (!file.load(kItemFile)) return;
  itemTable.clear();
  for (const auto& [id, value] : file.getMap()) {
    // The text may hold anything, so both parts are bounded: a flag of 7 becomes 2, the highest
    // that getItem and openItem set, and a NaN count becomes 0.
    const engine::Vec3 v = util::stringToVec3(value);
    itemTable[id] = ITEM_OPEN{clampedInt(v.x, 0, 2), clampedInt(v.y, 0, kItemCountMax)};
  }
}

void GameStatus::loadEventFlag() { loadFlags(kEventFlagFile, m_eventFlag); }

void GameStatus::loadSystemFlag() { loadFlags(kSystemFlagFile, m_systemFlag); }

// Palette 0 is rebuilt with full alpha even when there is no file. The other palettes then keep
// the colours they have in memory.
void GameStatus::loadColorPalette() {
  for (int n = 0; n < kPaletteSlotNum; ++n)
    m_palette[0][static_cast<std::size_t>(n)] = engine::Color4B(standardColor(n), 255);
  core::PrefsFile file;
  if (!file.load(kPaletteFile)) return;
  for (int p = 1; p < kPaletteNum; ++p) {
    for (int n = 0; n < kPaletteSlotNum; ++n) {
      // An absent key gives 0, a fully transparent black. Otherwise 4286578943 comes apart as 255,
      // 128, 0 and 255; the first part needs no remainder, since a 32-bit number divided by
      // 16777216 is at most 255.
      const unsigned int v =
          file.getData("col-pl" + std::to_string(p) + "-no" + std::to_string(n), 0u);
      m_palette[static_cast<std::size_t>(p)][static_cast<std::size_t>(n)] = engine::Color4B(
          static_cast<std::uint8_t>(v / 16777216), static_cast<std::uint8_t>(v / 65536 % 256),
          static_cast<std::uint8_t>(v / 256 % 256), static_cast<std::uint8_t>(v % 256));
    }
  }
}

}  // namespace game
