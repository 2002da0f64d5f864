/*
 * Drives the data manager from small XML tables written into the test folder and checks its
 * lookups after start-up and after a reload. DataManagerTest swaps the player-state operations for
 * a recorder, so its tests see which operations were asked for; DataManagerFilesTest keeps the
 * real ones and looks at the save files they leave. A test makes the manager by its registered
 * name, usually calls initLoad(), and may then rewrite a table or switch the language before
 * load(). System and game events arrive as messages through the shared senders, which the manager
 * hears without being called directly.
 */
#include "game/data/DataManagerImplement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DataFixture.h"
#include "game/scene/GameMessage.h"
#include "gc/SystemMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"

namespace {

using game::DataManager;
using Strings = std::vector<std::string>;

/// Notes which player-state operations the manager asked for, in order.
class RecordingCalls : public game::StatusCalls {
 public:
  // The log is held by reference because the manager takes ownership of this object, while the
  // test still has to read the list.
  explicit RecordingCalls(Strings& log) : m_log(log) {}
  // These overrides note the name and leave the GameStatus untouched, so a test that needs a
  // changed state sets it up by hand.
  void initDefault(game::GameStatus&) override { m_log.push_back("initDefault"); }
  void saveParam(game::GameStatus&) override { m_log.push_back("saveParam"); }
  void saveNowStation(game::GameStatus&) override { m_log.push_back("saveNowStation"); }
  void saveBackground(game::GameStatus&) override { m_log.push_back("saveBackground"); }
  void loadAll(game::GameStatus&) override { m_log.push_back("loadAll"); }
  void changeDayCall(game::GameStatus&) override { m_log.push_back("changeDayCall"); }

 private:
  Strings& m_log;
};

// Registers itself on construction, so it has to exist before the message is sent; the seconds are
// kept in order of arrival.
class TimeHearer : public game::GameMessage {
 public:
  TimeHearer() { registMessage<TimeHearer, game::msgTimeAddDelta>(); }
  void message(game::msgTimeAddDelta& msg) { heard.push_back(msg.seconds); }
  std::vector<float> heard;
};

// Every test starts from the same full set of tables. A test that needs other contents overwrites
// single files, before initLoad() or between two loads.
class DataManagerTest : public stationtest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    system = new stationtest::LanguageOnlySystemManager;
    writeData();
  }

  /// The manager as the boot scene makes it: by its registered name.
  DataManager& create() {
    zul::NewClass<zul::ManagerImp>("game::DataManager");
    DataManager* manager = DataManager::getReference();
    EXPECT_NE(manager, nullptr);
    // setStatusCalls belongs to the implementing class, so the cast relies on the registered name
    // producing exactly that class. It has to happen before initLoad(), whose initDefault call
    // would otherwise miss the recorder.
    static_cast<game::DataManagerImplement*>(manager)->setStatusCalls(
        std::make_unique<RecordingCalls>(calls));
    return *manager;
  }

  static void writeData() {
    // N_SHOP has no English text, to show the fallback to Japanese, and EMPTY has a text of no
    // length, to tell an empty text from a missing one.
    write("data/txt_data.bin",
          "<string name='N_BENCH' text_ja='ベンチ' text_en='Bench'/>\n"
          "<string name='N_SHOP' text_ja='売店'/>\n<string name='EMPTY' text_ja=''/>");
    // "扉" comes before "無" here and "休" before both: the start-up registration still puts
    // "無" and "扉" first.
    write("data/obj_bg.bin",
          "<object id='tree' group='bg' star='1' use='休'><item id='tree1'/></object>\n"
          "<object id='shared' group='bgcat' star='1' use='扉'><item id='s_bg'/></object>");
    // bench, bench_b and bench_c hold two, one and no items within one category, which the
    // numbering in CategoryLookups depends on. The id "shared" also stands in obj_bg.bin, with
    // another group, star and use.
    write("data/obj_put.bin",
          "<object id='bench' group='rest' star='2' use='休'>\n"
          "  <item id='bench1' name='N_BENCH'/><item id='bench2' use='店' name='N_SHOP'/>\n"
          "</object>\n"
          "<object id='bench_b' group='rest' star='3'><item id='bench3'/></object>\n"
          "<object id='bench_c' group='rest' star='3'/>\n"
          "<object id='shared' group='putcat' star='4' use='無'><item id='s_put'/></object>");
    // No star is given here, so the start-up test can see the default of 1.
    write("data/obj_human.bin",
          "<object id='guest' group='お客さん' use='出'><item id='g0'/></object>");
    // The doubled chara and station rows differ in one attribute, which shows which of them a
    // lookup picks. The two rank rows share an id and differ by language code.
    write("data/system.bin",
          "<chara id='c1' name='first'/><chara id='c1' name='second'/>\n"
          "<station id='何もない土地' maxguest='10'/><station id='何もない土地' maxguest='20'/>\n"
          "<guest_pop id='町' T12='1'/>\n<icon id='i' img='i.png'/><moji code='@' img='m'/>\n"
          "<itemgroup group='rest' name='Rest' img='rest'/>\n"
          "<rank id='r' code='ja' name='見習い'/><rank id='r' code='en' name='Novice'/>");
    write("data/event.bin", "<guest id='g' eventID='E1'/><station id='何もない土地' ifNum='1'/>");
    // Scene "op" stands in both the main and the sub file with different texts, so the text found
    // tells which file wins.
    write("data/event_main.bin", "<scene id='op'><string talk='c1' text_ja='main'/></scene>");
    write("data/event_sub.bin", "<scene id='op'><string talk='c1' text_ja='sub'/></scene>");
    write("data/event_sys.bin", "<scene id='sys'/>");
    write("data/trophy.bin", "<trophy id='t1' getMoney='500'/><trophy id='t2'/>");
  }

  // Kept so that a test can change the language between two loads.
  stationtest::LanguageOnlySystemManager* system = nullptr;
  Strings calls;
};

TEST_F(DataManagerTest, StartUpLoadsEveryTableAndResetsThePlayerState) {
  DataManager& dm = create();
  dm.initLoad();
  // Start-up asks for defaults alone; reading the saves is left to gameLoad().
  EXPECT_EQ(calls, (Strings{"initDefault"}));

  EXPECT_EQ(dm.getMessage("N_BENCH"), "ベンチ");
  // An empty text counts as found and stays empty, while an unknown id comes back as the id
  // itself.
  EXPECT_EQ(dm.getMessage("EMPTY"), "");
  EXPECT_EQ(dm.getMessage("NONE"), "NONE");
  ASSERT_NE(dm.getObjItem("bench1"), nullptr);
  EXPECT_EQ(dm.getObjItem("bench1")->name, "ベンチ");
  EXPECT_NE(dm.getObjItem("tree1"), nullptr);
  EXPECT_NE(dm.getObjItem("g0"), nullptr);
  EXPECT_EQ(dm.getObject("guest")->star, 1);
  // A lookup by id gives the first of two equal ids, yet the list keeps both rows, hence the size
  // of 2 below.
  EXPECT_EQ(dm.getSysChara("c1")->name, "first");
  EXPECT_EQ(dm.getSysStation("何もない土地")->maxguest, 10);
  EXPECT_EQ(dm.getSysGuestPop("町")->total, 1.0f);
  EXPECT_EQ(dm.getSysChara().size(), 2u);
  EXPECT_EQ(dm.getSysIconList(), (Strings{"i.png"}));
  EXPECT_EQ(*dm.getSysMojiMap().find("@"), "m");
  EXPECT_EQ(dm.getMenuItem().size(), 1u);
  EXPECT_EQ(dm.getEventData().guest->size(), 1u);
  EXPECT_EQ(dm.getEventData().station->at(0).kind, "station");
  EXPECT_EQ(dm.getTrophyData("t1")->getMoney, 500);
  // Both "op" scenes and "sys" stay in the list, three in all; the lookup by id then finds the one
  // from the main file.
  EXPECT_EQ(dm.getTalkSceneList().size(), 3u);
  EXPECT_EQ(dm.getTalkScene("op")->lines[0].text, "main");
  EXPECT_EQ(dm.getSysRanking()[0].name, "見習い");

  // Counted before the misses, so that a lookup which added an empty entry for an unknown id would
  // show up in the check after the loop.
  const size_t groups = dm.getObject().size();
  for (const char* id : {"none", ""}) {
    EXPECT_EQ(dm.getObject(id), nullptr) << id;
    EXPECT_EQ(dm.getObjItem(id), nullptr) << id;
    EXPECT_EQ(dm.getSysChara(id), nullptr) << id;
    EXPECT_EQ(dm.getSysStation(id), nullptr) << id;
    EXPECT_EQ(dm.getSysGuestPop(id), nullptr) << id;
    EXPECT_EQ(dm.getTrophyData(id), nullptr) << id;
    EXPECT_EQ(dm.getTalkScene(id), nullptr) << id;
  }
  EXPECT_EQ(dm.getObject().size(), groups);  // a miss inserts nothing
  EXPECT_NE(dm.gameData(), nullptr);
}

TEST_F(DataManagerTest, EachObjectTableHoldsItsOwnFilesAndSharedIdsMerge) {
  DataManager& dm = create();
  dm.initLoad();
  std::set<std::string> bg, put, bgItems;
  // Only the ids are gathered, into sets, so the test does not depend on the order in which the
  // tables are walked.
  for (const auto& [id, group] : dm.getObjectBg()) bg.insert(id);
  for (const auto& [id, group] : dm.getObjectItem()) put.insert(id);
  for (const auto& [id, item] : dm.getObjectItemBg()) bgItems.insert(id);
  EXPECT_EQ(bg, (std::set<std::string>{"tree", "shared"}));
  EXPECT_EQ(put, (std::set<std::string>{"bench", "bench_b", "bench_c", "shared"}));
  EXPECT_EQ(bgItems, (std::set<std::string>{"tree1", "s_bg"}));
  // Two background, four placeable and one human group make seven, and "shared" counts once, which
  // leaves six.
  EXPECT_EQ(dm.getObject().size(), 6u);

  const game::OBJECT* shared = dm.getObject("shared");
  ASSERT_NE(shared, nullptr);
  // In the merged table the attributes come from the placeable file (putcat, star 4, 無), while the
  // items of both files are joined, the background one first.
  EXPECT_EQ(shared->group, "putcat");
  EXPECT_EQ(shared->star, 4);
  EXPECT_EQ(shared->use, dm.getUseID("無"));
  ASSERT_EQ(shared->items.size(), 2u);
  EXPECT_EQ(shared->items[0].id, "s_bg");
  // The merge touches the combined table only: the background table keeps its own group name and
  // its single item.
  EXPECT_EQ(dm.getObjectBg().find("shared")->items.size(), 1u);
  EXPECT_EQ(dm.getObjectBg().find("shared")->group, "bgcat");
}

TEST_F(DataManagerTest, CategoryLookups) {
  DataManager& dm = create();
  dm.initLoad();
  // Looks up by category and star. bench is the one "rest" group with star 2, and star 1 has none,
  // so that gives null.
  ASSERT_NE(dm.getObject("rest", 2), nullptr);
  EXPECT_EQ(dm.getObject("rest", 2)->id, "bench");
  EXPECT_EQ(dm.getObject("rest", 1), nullptr);
  // The third argument is an item position counted from 0: 1 is bench2, while 2 (one past the end)
  // and -1 give null instead of reading outside the list.
  EXPECT_EQ(dm.getObject("rest", 2, 1)->id, "bench2");
  EXPECT_EQ(dm.getObject("rest", 2, 2), nullptr);
  EXPECT_EQ(dm.getObject("rest", 2, -1), nullptr);
  EXPECT_EQ(dm.getObject("rest", 9, 0), nullptr);

  std::vector<int> numbers;
  std::set<std::string> ids;
  // The number passed to the callback grows by 2 per group, however many items the group has: 0,
  // 2, 4 for the three groups. The return value is the number the next group would get, 6. Ids go
  // into a set because the order of the groups is not part of the check.
  const int result = dm.getObjectCall("rest", [&](int n, const game::OBJECT* group) {
    numbers.push_back(n);
    ids.insert(group->id);
  });
  EXPECT_EQ(numbers, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(ids, (std::set<std::string>{"bench", "bench_b", "bench_c"}));
  EXPECT_EQ(result, 6);
  // An unknown category never reaches the callback, and the count stays at 0.
  EXPECT_EQ(dm.getObjectCall("nothing", [&](int, const game::OBJECT*) { ADD_FAILURE(); }), 0);
}

TEST_F(DataManagerTest, UsePositionsHoldFromStartUpAcrossAReloadInAnotherLanguage) {
  DataManager& dm = create();
  dm.initLoad();
  EXPECT_EQ(dm.getUseIndex("無"), 0);
  EXPECT_EQ(dm.getUseIndex("扉"), 1);
  // Then bg, put, bg again, put again, human, each name at its first sight; a group without
  // a use registers the empty name.
  EXPECT_EQ(dm.getUseIndex("休"), 2);
  EXPECT_EQ(dm.getUseIndex("店"), 3);
  EXPECT_EQ(dm.getUseIndex(""), 4);
  EXPECT_EQ(dm.getUseIndex("出"), 5);
  EXPECT_EQ(dm.getUseIndexMax(), 6);

  system->language = "en";
  // The new file brings in 電 and no longer has the empty use of bench_b. Positions already given
  // out must not move, so 電 takes the next free one, 6, which was the maximum before the reload.
  write("data/obj_put.bin", "<object id='phone' use='電'/><object id='bench' use='店'/>");
  dm.load();
  EXPECT_EQ(dm.getUseIndex("無"), 0);
  EXPECT_EQ(dm.getUseIndex("扉"), 1);
  EXPECT_EQ(dm.getUseIndex("休"), 2);
  EXPECT_EQ(dm.getUseIndex("店"), 3);
  EXPECT_EQ(dm.getUseIndex("出"), 5);
  EXPECT_EQ(dm.getUseIndex("電"), 6);
  // A name that was never registered has position -1, which cannot be mistaken for 無 at 0.
  EXPECT_EQ(dm.getUseIndex("照"), -1);
  // The id from getUseID must lead back to the same name.
  EXPECT_EQ(dm.getUseIDKey(dm.getUseID("電")), "電");
}

TEST_F(DataManagerTest, AReloadInAnotherLanguageReplacesTextsItemsAndRankTitles) {
  DataManager& dm = create();
  dm.initLoad();
  // Used only before the first reload. Further down the items are looked up again after each load
  // instead of going through this pointer.
  const game::OBJ_ITEM* bench = dm.getObjItem("bench1");
  EXPECT_EQ(bench->name, "ベンチ");

  // N_SHOP has no English text and stays 売店 even in "en". "de" and "all" have no texts of their
  // own, so everything falls back to Japanese.
  const struct {
    const char* language;
    const char* benchName;
    const char* shopName;
    const char* rank;
  } cases[] = {
      {"en", "Bench", "売店", "Novice"},
      {"de", "ベンチ", "売店", "見習い"},
      {"all", "ベンチ", "売店", "見習い"},
  };
  for (const auto& c : cases) {
    system->language = c.language;
    dm.load();
    EXPECT_EQ(dm.getMessage("N_BENCH"), c.benchName) << c.language;
    EXPECT_EQ(dm.getObjItem("bench1")->name, c.benchName) << c.language;
    EXPECT_EQ(dm.getObjItem("bench2")->name, c.shopName) << c.language;
    // Of the two rows for rank r one is taken: the row of the current language, or the Japanese
    // one when there is none.
    ASSERT_EQ(dm.getSysRanking().size(), 1u) << c.language;
    EXPECT_EQ(dm.getSysRanking()[0].name, c.rank) << c.language;
  }
  // With neither a German nor a Japanese row left, the English title is not used as a substitute
  // and the list ends up empty.
  write("data/system.bin", "<rank id='r' code='en' name='Novice'/>");
  system->language = "de";
  dm.load();
  EXPECT_TRUE(dm.getSysRanking().empty());
  EXPECT_EQ(calls, (Strings{"initDefault"}));  // a reload leaves the player state alone
}

TEST_F(DataManagerTest, AReloadKeepsTheTrophyStatesOfThePlayer) {
  DataManager& dm = create();
  dm.initLoad();
  // The state of a trophy is stored as a system flag named "TR" plus its id. Flag and list entry
  // are both set to 2 here, so they agree before the reload; t2 has neither and must stay at 0.
  dm.gameData()->setSystemflag("TRt1", 2);
  dm.getTrophyList()[0].state = 2;
  system->language = "en";
  dm.load();
  EXPECT_EQ(dm.getTrophyData("t1")->state, 2);
  EXPECT_EQ(dm.getTrophyData("t2")->state, 0);
}

TEST_F(DataManagerTest, AReloadLeavesThePlayerStatePointingIntoTheNewStationTypes) {
  // Every caller of the reload (the system menu, both language lists) relies on this: the
  // old table is freed, and the station's panels read the type through this pointer.
  DataManager& dm = create();
  dm.initLoad();
  game::GameStatus& game = *dm.gameData();
  // The state needs a current station whose type id exists in system.bin, or there would be no
  // station type to look at after the reload.
  game.stationList.assign(1, game::STATION());
  game.stationList[0].stationTypeID = "何もない土地";
  game.changeStation(0, false);
  // The limit changes from 10 to 30, so a pointer still showing the old row would give a different
  // number.
  write("data/system.bin", "<station id='何もない土地' maxguest='30'/>");
  system->language = "en";
  dm.load();
  ASSERT_NE(game.getNowSysStationType(), nullptr);
  // Compares addresses: the pointer has to lead to the row in the manager's new table, not to an
  // equal copy.
  EXPECT_EQ(game.getNowSysStationType(), dm.getSysStation("何もない土地"));
  EXPECT_EQ(game.getNowSysStationType()->maxguest, 30);
}

TEST_F(DataManagerTest, MissingAndBrokenFilesLeaveWhatWasReadAndTheGameStillStarts) {
  // Removes every table the fixture wrote; only the two written next exist when the manager loads.
  std::filesystem::remove_all(stationtest::writableDir() + "data");
  write("data/trophy.bin", "<trophy id='t1'/>");
  // The quote after name= is never closed, so parsing stops inside the second chara. c1 was
  // complete by then and is kept, c2 is not.
  writeRaw("data/system.bin", "<data><chara id='c1'/><chara id='c2' name='x></data>");
  testing::internal::CaptureStderr();
  DataManager& dm = create();
  dm.initLoad();
  const std::string log = testing::internal::GetCapturedStderr();
  // A broken file is reported with its line, a missing one at least by its name.
  EXPECT_NE(log.find("data/system.bin at line 1"), std::string::npos) << log;
  EXPECT_NE(log.find("data/obj_put.bin"), std::string::npos) << log;
  EXPECT_EQ(dm.getMessage("N_BENCH"), "N_BENCH");
  EXPECT_TRUE(dm.getObject().empty());
  EXPECT_TRUE(dm.getSysRanking().empty());
  EXPECT_NE(dm.getSysChara("c1"), nullptr);
  EXPECT_EQ(dm.getSysChara("c2"), nullptr);
  EXPECT_EQ(dm.getTrophyList().size(), 1u);
  // Only the two names registered at start-up, 無 and 扉, are left when no object file can be read.
  EXPECT_EQ(dm.getUseIndexMax(), 2);
}

TEST_F(DataManagerTest, TimeAwayOfMoreThanTenSecondsMovesTheClock) {
  create();
  TimeHearer clock;
  auto& sender = call::MessageSender<gc::SystemMessage>::instance();
  // The limit is strict: exactly 10.0 and 3.0 are dropped, 10.5 and 3600 are passed on as game
  // time.
  for (double seconds : {10.0, 3.0, 10.5, 3600.0}) sender.sendAllDirect(gc::sysTimeGoes(seconds));
  EXPECT_EQ(clock.heard, (std::vector<float>{10.5f, 3600.0f}));
}

TEST_F(DataManagerTest, GoingToTheBackgroundSavesOnlyPastTheTutorialWithAutoSaveOn) {
  DataManager& dm = create();
  auto& sender = call::MessageSender<gc::SystemMessage>::instance();
  const struct {
    int tutorialpos;
    bool autoSave;
    bool saves;
  } cases[] = {{99, true, true}, {98, true, false}, {0, true, false}, {99, false, false}};
  // The log is emptied for each case, since one manager serves them all. The tutorial position has
  // to reach 99: 98 does not save even with auto save on, and 99 does not save with it off.
  for (const auto& c : cases) {
    calls.clear();
    dm.gameData()->tutorialpos = c.tutorialpos;
    dm.setAutoSave(c.autoSave);
    sender.sendAllDirect(gc::sysBackground());
    // Coming back adds no call of its own, so the saving case still shows exactly one entry.
    sender.sendAllDirect(gc::sysForeground());
    EXPECT_EQ(calls, c.saves ? Strings{"saveBackground"} : Strings{}) << c.tutorialpos;
  }
}

TEST_F(DataManagerTest, DayChangeAndTrainsReachThePlayerState) {
  DataManager& dm = create();
  auto& sender = call::MessageSender<game::GameMessage>::instance();
  sender.sendAllDirect(game::msgChangeDayCall());
  EXPECT_EQ(calls, (Strings{"changeDayCall"}));
  sender.sendAllDirect(game::msgTrainArrival());
  // A second arrival leaves the value at 1, so it is a flag rather than a count and one departure
  // clears it.
  sender.sendAllDirect(game::msgTrainArrival());
  EXPECT_EQ(dm.gameData()->trainInStation, 1);
  sender.sendAllDirect(game::msgTrainDeparture());
  EXPECT_EQ(dm.gameData()->trainInStation, 0);
}

TEST_F(DataManagerTest, SaveEntryPointsAndClearDeletingTheSavesButThePalettes) {
  DataManager& dm = create();
  dm.gameSave();
  dm.gameLoad();
  // Saving asks for the general state first and the current station second, and the comparison
  // includes that order.
  EXPECT_EQ(calls, (Strings{"saveParam", "saveNowStation", "loadAll"}));

  const std::string root = stationtest::writableDir();
  // The station numbers jump from 000 to 012, so a clearing that stopped at the first absent
  // number would leave files behind.
  const Strings saves = {"hrut.sys",  "hrut.ito",  "hrut.evf",  "hrut.syf", "st000.hru",
                         "st000.pap", "st000.pat", "st012.hru", "st012.pap"};
  // Listed in sorted order, because the names found on disk are sorted before the comparison.
  const Strings kept = {"hrut.cpl", "settings.xml"};
  for (const Strings* names : {&saves, &kept})
    for (const std::string& name : *names) writeRaw(name, "x");
  // Drops the calls of gameSave() and gameLoad(), so that only those of gameClear() are compared.
  calls.clear();
  dm.gameClear();
  EXPECT_EQ(calls, (Strings{"initDefault"}));
  Strings left;
  // The data folder that SetUp filled is no regular file and is passed over.
  for (const auto& entry : std::filesystem::directory_iterator(root))
    if (entry.is_regular_file()) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, kept);
}

TEST_F(DataManagerTest, ThePlayerStateFindsItsEventsAndTrophiesInTheManagersTables) {
  DataManager& dm = create();
  dm.initLoad();
  game::GameStatus& status = *dm.gameData();
  ASSERT_NE(status.getEventGuest(0), nullptr);
  EXPECT_EQ(status.getEventGuest(0)->eventID, "E1");

  dm.getTrophyList()[0].state = 1;
  // Returns the manager's own row, checked by address, and moves its state from 1 to 2, so both
  // sides see the change.
  EXPECT_EQ(status.getTrophyReward("t1"), dm.getTrophyData("t1"));
  EXPECT_EQ(dm.getTrophyData("t1")->state, 2);
}

// Installs no recorder, so the player-state operations really run and write into the test folder.
class DataManagerFilesTest : public stationtest::DataTest {};

// Hears the weather and the day change after the data manager, as the game's plug-ins do.
class DayHearer : public game::GameMessage {
 public:
  explicit DayHearer(const game::GameStatus& status) : m_status(status) {
    registMessage<DayHearer, game::msgChangeWeather>();
    registMessage<DayHearer, game::msgChangeDayCall>();
  }
  void message(game::msgChangeWeather& msg) {
    heard.push_back("weather " + std::to_string(msg.weather));
  }
  void message(game::msgChangeDayCall&) {
    heard.push_back("day " + std::to_string(m_status.day) + " gold " +
                    std::to_string(m_status.money));
  }
  Strings heard;

 private:
  // A reference, so day and gold are read at the moment the message arrives and show whether the
  // manager had finished by then.
  const game::GameStatus& m_status;
};

TEST_F(DataManagerFilesTest, OtherReceiversHearTheWeatherFirstThenTheSettledDay) {
  new stationtest::LanguageOnlySystemManager;
  write("data/system.bin", "<station id='何もない土地' maxguest='10' maxexp='100'/>");
  zul::NewClass<zul::ManagerImp>("game::DataManager");
  DataManager& dm = *DataManager::getReference();
  dm.initLoad();
  game::GameStatus& status = *dm.gameData();
  status.weather = 1;
  status.money = 1000;
  status.getNowStation().oneDayGuest = 30;
  // Made after the manager, so it also registers after it.
  DayHearer hearer(status);

  call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgChangeDayCall());
  // The 30 guests of the day bring 30 gold on top of 1000. The weather entry comes from a message
  // sent while the day change was still being handled, which is why it is heard first.
  EXPECT_EQ(hearer.heard, (Strings{"weather 1", "day 1 gold 1030"}));
  EXPECT_TRUE(std::filesystem::exists(stationtest::writableDir() + "hrut.sys"));
  EXPECT_TRUE(std::filesystem::exists(stationtest::writableDir() + "st000.hru"));
}

TEST_F(DataManagerFilesTest, TheManagerReachesThePlayerStatesOwnSaveFiles) {
  new stationtest::LanguageOnlySystemManager;
  write("data/trophy.bin", "<trophy id='t1'/>");
  zul::NewClass<zul::ManagerImp>("game::DataManager");
  DataManager& dm = *DataManager::getReference();
  dm.initLoad();
  game::GameStatus& status = *dm.gameData();
  // Without a station there would be no st000.hru for gameSave() to write.
  status.stationList.push_back(game::STATION());
  // The background save needs this position; auto save is left at its default here.
  status.tutorialpos = 99;
  const std::string root = stationtest::writableDir();
  auto exists = [&](const char* name) { return std::filesystem::exists(root + name); };

  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysBackground());
  EXPECT_TRUE(exists("hrut.sys"));
  status.setSystemflag("TRt1", 1);
  ASSERT_TRUE(status.saveSystemFlag());
  dm.gameSave();
  EXPECT_TRUE(exists("st000.hru"));

  // Sets the list apart from the saved flag, so the 1 found after gameLoad() can only have come
  // from the files.
  dm.getTrophyList()[0].state = 0;
  dm.gameLoad();
  EXPECT_EQ(dm.getTrophyData("t1")->state, 1);  // the save's trophy states reach the list

  dm.gameClear();
  EXPECT_FALSE(exists("hrut.sys"));
  EXPECT_FALSE(exists("st000.hru"));
  EXPECT_FALSE(exists("hrut.syf"));
}

}  // namespace
