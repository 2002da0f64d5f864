/// @file Fuzzes loading a whole save set from hostile files: the loaded state must be playable
/// (a current station, sizes the game can draw, balanced books, a clock in range) and must save
/// and load back to the same state.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>

#include "core/WritableStorage.h"
#include "engine/base/Log.h"
#include "game/data/GameStatus.h"
#include "game/data/ObjectData.h"
#include "game/data/SysData.h"

namespace {

// The input is the files of one save set, in this order, separated by a line "====".
const char* const kFiles[] = {"hrut.sys", "st000.hru", "st001.hru", "st002.hru",
                              "hrut.ito", "hrut.syf",  "hrut.evf",  "hrut.cpl"};

// Small master data known in full: two items that cost 150 each and one empty-land station type.
// The lookups that data() hands out capture this, so a Master must outlive each GameStatus that
// uses them; the fuzz entry keeps it static for that reason.
struct Master {
  std::unordered_map<std::string, game::OBJ_ITEM> items;
  game::SYS_STATIONTYPE emptyLand;

  Master() {
    for (const char* id : {"ベンチ", "木"}) {
      items[id].id = id;
      items[id].cost = 150;
    }
    emptyLand.id = "何もない土地";
  }

  // Ids outside the tables give null, so most fuzzed ids take the path for pieces the master data
  // lacks, while the known ones reach the normal placement path.
  game::GameStatus::MasterData data() {
    game::GameStatus::MasterData m;
    m.objItem = [this](const std::string& id) -> const game::OBJ_ITEM* {
      const auto found = items.find(id);
      return found == items.end() ? nullptr : &found->second;
    };
    m.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
      return id == emptyLand.id ? &emptyLand : nullptr;
    };
    return m;
  }
};

// Makes the scratch folder on the first call and returns the same path afterwards, with a trailing
// slash so file names can be appended. mkdtemp overwrites the X characters in pattern itself, so
// the writable path must be set after it. /dev/shm is preferred because it is held in memory and
// each input writes and deletes files.
const std::string& folder() {
  static const std::string dir = [] {
    std::string pattern =
        std::filesystem::exists("/dev/shm") ? "/dev/shm/save-set-XXXXXX" : "/tmp/save-set-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    core::setWritablePath(pattern);
    engine::setLogLevel(engine::LogLevel::Error);
    return pattern + "/";
  }();
  return dir;
}

// Names the broken expectation before stopping, so a crash report says what went wrong.
#define check(ok)                                                \
  do {                                                           \
    if (!(ok)) {                                                 \
      std::fprintf(stderr, "save set: %s does not hold\n", #ok); \
      std::abort();                                              \
    }                                                            \
  } while (false)

// Cost capacity a station adds by its home size. Another letter gives 0, which checkPlayable
// rejects by asking for more than 0.
std::int64_t capacityOf(char size) {
  return size == 'S' ? 3000 : size == 'M' ? 6000 : size == 'L' ? 12000 : 0;
}

// Checks one state on its own and balances its books: free cost plus the cost held by the pieces
// must equal getCost plus the capacity of the stations. With getCost 0 and one S station the total
// is 3000, so two pieces holding 150 each leave a g.cost of 2700.
void checkPlayable(game::GameStatus& g) {
  check(!g.stationList.empty());
  check(g.nowstation >= 0 && g.nowstation < static_cast<int>(g.stationList.size()));
  check(std::isfinite(g.time) && g.time >= 0.0f && g.time <= 3 * 1440.0f);
  check(g.money >= -10000 && g.money <= game::GameStatus::kMoneyMax);
  std::int64_t placed = g.cost;
  std::int64_t capacity = g.getCost;
  for (std::size_t i = 0; i < g.stationList.size(); ++i) {
    const game::STATION& s = g.stationList[i];
    // Each station's index must be its place in the list; the comparison after reloading also
    // pairs stations by place.
    check(s.index == static_cast<int>(i));
    check(s.type >= 0 && s.type <= 2);
    // The capacity test has already limited the letter to S, M or L, so the last branch, 25,
    // stands for L alone.
    check(capacityOf(s.homeSize) > 0 && s.homeNum == (s.homeSize == 'S'   ? 7
                                                      : s.homeSize == 'M' ? 13
                                                                          : 25));
    for (const game::STATION_OBJ& o : s.obj) {
      check(!o.item.id.empty());
      check(std::isfinite(o.vPos.x) && std::isfinite(o.vPos.y) && std::isfinite(o.vPos.z));
      placed += o.cost;
    }
    // Pieces whose item the master data lacks are kept for the next save and hold their cost.
    for (const game::STATION_OBJ& o : s.objKept) placed += o.cost;
    // Background pieces need an id but stay out of the balance: their cost is not added to placed.
    for (const game::STATION_OBJ& o : s.objBG) check(!o.item.id.empty());
    capacity += capacityOf(s.homeSize);
  }
  check(placed == capacity);
  for (const auto& entry : g.itemTable) {
    check(entry.second.flag >= 0 && entry.second.flag <= 2);
    check(entry.second.count >= 0 && entry.second.count <= game::GameStatus::kItemCountMax);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > (1u << 18)) return 0;
  const std::string& dir = folder();
  // Starts from an empty folder, as a file left by an earlier input would be loaded too and a
  // failure could not be repeated from its own input.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    std::filesystem::remove_all(entry.path());

  const std::string input(reinterpret_cast<const char*>(data), size);
  // Cuts the input at each separator, six bytes with both line feeds. For "A\n====\nB" the first
  // file gets "A" and at becomes 7; the second gets "B", end is 8 and at becomes 14, past the
  // size, so the loop stops. The remaining names get no file, whereas a separator at the very end
  // still makes one empty file.
  std::size_t at = 0;
  for (const char* name : kFiles) {
    if (at > input.size()) break;
    std::size_t end = input.find("\n====\n", at);
    if (end == std::string::npos) end = input.size();
    std::ofstream(dir + name, std::ios::binary) << input.substr(at, end - at);
    at = end + 6;
  }

  static Master master;
  game::GameStatus loaded;
  loaded.setMasterData(master.data());
  // A fixed time keeps the result dependent on the input alone, and the second load uses the same
  // one so that no time passes between save and reload.
  loaded.setClock([] { return 1700000000.0; });
  // Refusing the files is a valid outcome; the expectations apply only to a state that loadAll
  // accepted.
  if (!loaded.loadAll()) return 0;
  checkPlayable(loaded);

  // Files the state does not rewrite (a station beyond a gap) would come back on the next load.
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    std::filesystem::remove_all(entry.path());
  bool saved = loaded.saveParam();
  // saveStation stands before && so that each station is written even after one has failed. In the
  // next statement saved comes last, so an earlier failure does not skip those calls either.
  for (const game::STATION& s : loaded.stationList) saved = loaded.saveStation(s) && saved;
  saved = loaded.saveOpenItem() && loaded.saveSystemFlag() && loaded.saveEventFlag() &&
          loaded.saveColorPalette() && saved;
  check(saved);
  // A fresh object, so what it holds can only have come through the files just written.
  game::GameStatus again;
  again.setMasterData(master.data());
  again.setClock([] { return 1700000000.0; });
  check(again.loadAll());
  checkPlayable(again);
  check(again.money == loaded.money && again.day == loaded.day);
  check(again.nowstation == loaded.nowstation);
  check(again.stationList.size() == loaded.stationList.size());
  for (std::size_t i = 0; i < loaded.stationList.size(); ++i) {
    const game::STATION& a = loaded.stationList[i];
    const game::STATION& b = again.stationList[i];
    check(a.name == b.name && a.homeSize == b.homeSize && a.obj.size() == b.obj.size() &&
          a.objBG.size() == b.objBG.size());
    // The sizes were found equal above, so n is in range for both lists.
    for (std::size_t n = 0; n < a.obj.size(); ++n)
      check(a.obj[n].passIndexs == b.obj[n].passIndexs);
  }
  check(again.trainList.size() == loaded.trainList.size());
  check(again.CompanyName == loaded.CompanyName && again.UserID == loaded.UserID);
  check(again.itemTable.size() == loaded.itemTable.size());
  check(again.getSystemflagMap() == loaded.getSystemflagMap());
  check(again.getEventflagMap() == loaded.getEventflagMap());
  return 0;
}
