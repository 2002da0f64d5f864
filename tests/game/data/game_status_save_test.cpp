/// @file The save files: exact round trips, their text forms, load defaults and stop rules, and
/// the repairs of damaged or hostile files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "core/PrefsFile.h"
#include "game/data/StationObjectSource.h"
#include "support/FileSizeLimit.h"
#include "support/StationTest.h"

namespace {

using statustest::FakeMaster;
// A fixed clock for each status, so that the saved ct_time text and the time added for an absence
// can be compared exactly.
constexpr double kNow = 1700000000.0;

// Joins without a separator, so the directory has to end in one.
std::string path(const std::string& name) { return stationtest::writableDir() + name; }

// Hand-made files are plain text; loading takes them as it takes scrambled ones.
void writePlain(const std::string& name, const std::string& text) {
  // The stream is a temporary: it empties an existing file, and it is flushed and closed at the
  // end of the statement, before a load can open the file.
  std::ofstream(path(name), std::ios::binary) << text;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// load the test goes on with whatever map the file object holds.
core::PrefsFile::Map readMap(const std::string& name) {
  core::PrefsFile file;
  EXPECT_TRUE(file.load(name)) << name;
  return file.getMap();
}

bool exists(const std::string& name) { return std::ifstream(path(name)).good(); }

// Sizes are stored as character codes, 83 being 'S'. The index is a parameter because loading
// checks it against the number in the file name.
std::string stationText(int index, const std::string& extra = "") {
  return "STATION-index=" + std::to_string(index) + "\nSTATION-homeSize=83\nSTATION-homeNum=7\n" +
         extra;
}

// Gives each status of a test the same fake master data and clock, so a saved state and a loaded
// one can be compared, even by pointers into the master data. The tests count on an empty save
// directory at their start: some check what happens while a file is absent.
class SaveSet : public ::testing::Test {
 protected:
  void SetUp() override { prepare(status); }
  void prepare(game::GameStatus& g) {
    g.setMasterData(master.data());
    g.setClock([] { return kNow; });
  }
  // A fresh state loaded from the files on disk.
  bool reload(game::GameStatus& g) {
    // Has to come before loading, which looks up items and station types in the master data and
    // measures the time away with the clock.
    prepare(g);
    return g.loadAll();
  }

  FakeMaster master;
  game::GameStatus status;
};

TEST_F(SaveSet, RichStateRoundTripsExactly) {
  statustest::fillRich(status, master);
  ASSERT_TRUE(statustest::saveAll(status));

  game::GameStatus loaded;
  ASSERT_TRUE(reload(loaded));
  statustest::expectSameState(status, loaded);
  // The type is compared by address: the loaded station id must lead to the entry of the master
  // data itself.
  EXPECT_EQ(loaded.getNowSysStationType(), &master.emptyLand);
  EXPECT_EQ(master.trophyRestores, 1);
  EXPECT_EQ(loaded.getPaletteColor(0, 2), engine::Color4B(0, 187, 0, 255));

  // Saving what was loaded writes the same text again.
  const auto before = readMap("st000.hru");
  ASSERT_TRUE(statustest::saveAll(loaded));
  EXPECT_EQ(readMap("st000.hru"), before);
}

TEST_F(SaveSet, FilesHoldTheirValuesInTheirTextForms) {
  statustest::fillRich(status, master);
  // This key would survive if saving merged into the old file instead of writing it anew.
  writePlain("hrut.sys", "stale=1\n");
  ASSERT_TRUE(statustest::saveAll(status));

  const auto sys = readMap("hrut.sys");
  std::set<std::string> keys;
  for (const auto& entry : sys) keys.insert(entry.first);
  // An exact set, so a key added to or removed from the system save needs the same change here.
  // The two trains give two keys each, and the train colours take eight.
  const std::set<std::string> expected = {"tutorialpos",
                                          "time",
                                          "money",
                                          "cost",
                                          "getCost",
                                          "nowstation",
                                          "day",
                                          "weather",
                                          "itemPriceMultM",
                                          "itemPriceMultL",
                                          "NCMB_objectId",
                                          "UserID",
                                          "CompanyName",
                                          "assetPrice",
                                          "listing",
                                          "train-num",
                                          "train-m_objID-0",
                                          "train-m_testDay-0",
                                          "train-m_objID-1",
                                          "train-m_testDay-1",
                                          "train-col-0",
                                          "train-col-1",
                                          "train-col-2",
                                          "train-col-3",
                                          "train-col-4",
                                          "train-col-5",
                                          "train-col-6",
                                          "train-col-7",
                                          "ct_time_clear",
                                          "ct_time"};
  EXPECT_EQ(keys, expected);  // the stale key is gone and the company name injected nothing
  // Colours are one decimal number made of their bytes: 66051 is 1 x 65536 + 2 x 256 + 3. The
  // company name contains a line break and text shaped like a key, and must come back as one value
  // while money keeps its own.
  const std::pair<const char*, const char*> sysForms[] = {{"time", "1234.5"},
                                                          {"money", "123456789013"},
                                                          {"itemPriceMultM", "12.5"},
                                                          {"itemPriceMultL", "0.1"},
                                                          {"train-num", "2"},
                                                          {"train-m_objID-0", "電車・青"},
                                                          {"train-col-0", "66051"},
                                                          {"train-col-7", "16416768"},
                                                          {"train-col-1", "13056"},
                                                          {"ct_time_clear", "0"},
                                                          {"ct_time", "1700000000.000000"},
                                                          {"CompanyName", "駅の会社\nmoney=99"}};
  for (const auto& [key, value] : sysForms) EXPECT_EQ(sys.at(key), value) << key;

  const auto st = readMap("st000.hru");
  // The size is the character code, vectors are joined by commas, and whole floats lose their
  // decimal point. The object lists are stored as a count followed by numbered keys.
  const std::pair<const char*, const char*> stationForms[] = {
      {"STATION-homeSize", "83"},
      {"STATION-degreePercent", "0.75"},
      {"STATION-maxAttribute[Travel]", "300"},
      {"STATION-nowAttribute[Play]", "40"},
      {"STATION-objnum", "2"},
      {"STATION-objBGnum", "1"},
      {"STATION-obj-1-mdl-vPos", "10.25,0,-2.5"},
      {"STATION-obj-1-mdl-vRot", "0,180,0"},
      {"STATION-obj-1-mdl-item-name", "無人かいさつ1x1"},
      {"STATION-obj-1-mdl-PassIndexs-num", "3"},
      {"STATION-obj-1-mdl-PassIndexs-2", "125"},
      {"STATION-obj-1-param-buyDay", "7"},
      {"STATION-objBG-0-mdl-vPos", "-12,0,-2.5"},
  };
  for (const auto& [key, value] : stationForms) EXPECT_EQ(st.at(key), value) << key;
  EXPECT_EQ(readMap("st001.hru").at("STATION-homeSize"), "77");
  // The value is the flag, the count and a closing 0.
  EXPECT_EQ(readMap("hrut.ito").at("ベンチ"), "2,5,0");
  EXPECT_EQ(readMap("hrut.ito").at("無人かいさつ1x1"), "1,999999,0");
  EXPECT_EQ(readMap("hrut.syf").at("TR1"), "2");
  EXPECT_EQ(readMap("hrut.evf").at("kind-talk"), "-4");
  const auto cpl = readMap("hrut.cpl");
  // Palettes 1 and 2 are written in full, unused colours as 0. Palette 0 is not in the file;
  // loading fills it with the standard colours. A colour packs red in the highest byte and alpha
  // in the lowest: 4278190335 is 255, 0, 0, 255.
  EXPECT_EQ(cpl.size(), 16u);
  EXPECT_EQ(cpl.at("col-pl1-no0"), "4278190335");
  EXPECT_EQ(cpl.at("col-pl2-no7"), "16909060");
  EXPECT_EQ(cpl.at("col-pl1-no1"), "0");
}

TEST_F(SaveSet, WithoutTheSystemFileOrAStationNothingChanges) {
  statustest::fillRich(status, master);
  // A readable item file with flag 1. The flag in memory must stay 0, which shows that loading
  // gives up before it reads the other files.
  writePlain("hrut.ito", "木=1,1,0\n");
  EXPECT_FALSE(status.loadAll());
  EXPECT_EQ(status.stationList.size(), 3u);
  EXPECT_EQ(status.itemTable.at("木").flag, 0);
  EXPECT_EQ(status.money, 123456789013LL);
  // Not even the standard colours of palette 0 are filled in when loading stops here.
  EXPECT_EQ(status.getPaletteColor(0, 0), engine::Color4B(0, 0, 0, 0));
}

TEST_F(SaveSet, SystemFileDefaultsAndLimits) {
  struct Case {
    const char* name;
    std::string sys;
    std::function<void(const game::GameStatus&)> check;
  };
  // A check passed 900 before the current clock. With the tutorial done this adds 720 to the time,
  // 0.8 for each unit of the clock, so 100 becomes 820.
  const std::string away = "ct_time_clear=1\nct_time=" + std::to_string(kNow - 900.0) + "\n";
  // Money down to -10000 is kept and anything lower becomes 0, not -10000. Time away counts only
  // with tutorialpos 99 and ct_time_clear set, and adds at most 2880, two days of 1440 minutes.
  const Case cases[] = {
      {"defaults", "tutorialpos=5\n",
       [](const game::GameStatus& g) {
         EXPECT_EQ(g.tutorialpos, 5);
         EXPECT_EQ(g.time, 0.0f);
         EXPECT_EQ(g.money, 0);
         EXPECT_EQ(g.day, 0);
         EXPECT_EQ(g.itemPriceMultM, 10.0f);
         EXPECT_EQ(g.itemPriceMultL, 10.0f);
         EXPECT_EQ(g.CompanyName, "");
         EXPECT_TRUE(g.trainList.empty());
         EXPECT_EQ(g.getTrainColorB()[0], engine::Color3B(51, 102, 0));
       }},
      {"money far below zero", "money=-20000\n",
       [](const game::GameStatus& g) { EXPECT_EQ(g.money, 0); }},
      {"money at the floor", "money=-10000\n",
       [](const game::GameStatus& g) { EXPECT_EQ(g.money, -10000); }},
      {"money above the cap", "money=5000000000000000000\n",
       [](const game::GameStatus& g) { EXPECT_EQ(g.money, game::GameStatus::kMoneyMax); }},
      {"time away after the tutorial", "tutorialpos=99\ntime=100\n" + away,
       [](const game::GameStatus& g) { EXPECT_EQ(g.time, 820.0f); }},
      {"no time away in the tutorial", "tutorialpos=98\ntime=100\n" + away,
       [](const game::GameStatus& g) { EXPECT_EQ(g.time, 100.0f); }},
      {"no time away without a passed check", "tutorialpos=99\ntime=100\nct_time=1\n",
       [](const game::GameStatus& g) { EXPECT_EQ(g.time, 100.0f); }},
      {"a tampered save clock", "tutorialpos=99\ntime=100\nct_time_clear=1\nct_time=1e300\n",
       [](const game::GameStatus& g) { EXPECT_EQ(g.time, 100.0f + 2880.0f); }},
      {"a clock out of range", "time=-5\n",
       [](const game::GameStatus& g) { EXPECT_EQ(g.time, 0.0f); }},
      {"colours stop at the first absent one",
       "train-col-0=65793\ntrain-col-1=131586\ntrain-col-2=197379\ntrain-col-4=0\n",
       [](const game::GameStatus& g) {
         // 197379 is the byte 3 three times. Key 3 is absent, so reading ends there: colour 4
         // keeps its 9s although the file has a 0 for it.
         EXPECT_EQ(g.getTrainColorB()[2], engine::Color3B(3, 3, 3));
         EXPECT_EQ(g.getTrainColorB()[3], engine::Color3B(9, 9, 9));
         EXPECT_EQ(g.getTrainColorB()[4], engine::Color3B(9, 9, 9));
         EXPECT_EQ(g.getTrainColorF()[2].r, static_cast<float>(3 / 255.0));
       }},
      {"trains stop where the file does",
       "train-num=4000000000\ntrain-m_objID-0=A\ntrain-m_testDay-0=3\n",
       [](const game::GameStatus& g) {
         // The count of 4000000000 is not taken at its word: the list ends at the first train
         // without keys.
         ASSERT_EQ(g.trainList.size(), 1u);
         EXPECT_EQ(g.trainList[0].m_objID, "A");
         EXPECT_EQ(g.trainList[0].m_testDay, 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writePlain("hrut.sys", c.sys);
    game::GameStatus g;
    // Set before loading, so that a colour left alone can be told from one that was read. Slot 0
    // gets a value of its own, which the defaults row expects to find unchanged.
    for (int i = 0; i < game::GameStatus::kTrainColorNum; ++i)
      g.setTrainColor(i, engine::Color3B(9, 9, 9));
    g.setTrainColor(0, engine::Color3B(51, 102, 0));
    ASSERT_TRUE(reload(g));
    c.check(g);
  }
}

TEST_F(SaveSet, StationsEndAtTheFirstMissingFileAndAMisnumberedOneIsSetAside) {
  writePlain("hrut.sys", "nowstation=0\n");
  writePlain("st000.hru", stationText(0));
  // The gap at number 1 ends the list, so this file is not read although it is in order.
  writePlain("st002.hru", stationText(2));
  ASSERT_TRUE(status.loadAll());
  EXPECT_EQ(status.stationList.size(), 1u);

  // Judged on its own: the station after it still loads under its number.
  writePlain("st001.hru", stationText(5));
  ASSERT_TRUE(status.loadAll());
  ASSERT_EQ(status.stationList.size(), 3u);
  EXPECT_EQ(status.stationList[1].index, 1);
  EXPECT_TRUE(status.stationList[1].obj.empty());
  EXPECT_EQ(status.stationList[2].index, 2);
  EXPECT_FALSE(std::filesystem::exists(path("st001.hru")));

  // Writes 52 files, numbers 0 to 51. Loading stops after number 50, so 51 stations are the most a
  // save can bring in.
  for (int i = 0; i <= 51; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "st%03d.hru", i);
    writePlain(name, stationText(i));
  }
  ASSERT_TRUE(status.loadAll());
  EXPECT_EQ(status.stationList.size(), 51u);
  EXPECT_EQ(status.stationList.back().index, 50);
}

TEST_F(SaveSet, StationFieldDefaultsAndObjectReading) {
  writePlain("hrut.sys", "nowstation=0\n");
  // Three objects: one with an empty position, one whose item is not in the master data, and one
  // with pass indexes at and beyond the 16-bit range.
  writePlain("st000.hru",
             "STATION-index=0\nSTATION-homeSize=77\nSTATION-homeNum=13\n"
             "STATION-objnum=3\n"
             "STATION-obj-0-mdl-item-name=ベンチ\nSTATION-obj-0-mdl-vPos=\n"
             "STATION-obj-1-mdl-item-name=もう無い品\nSTATION-obj-1-param-cost=50\n"
             "STATION-obj-2-mdl-item-name=木\nSTATION-obj-2-mdl-vPos=1,2,3\n"
             "STATION-obj-2-mdl-PassIndexs-num=2\nSTATION-obj-2-mdl-PassIndexs-0=65535\n"
             "STATION-obj-2-mdl-PassIndexs-1=70000\n");
  ASSERT_TRUE(status.loadAll());
  ASSERT_EQ(status.stationList.size(), 1u);
  const game::STATION& s = status.stationList[0];
  EXPECT_EQ(s.homeSize, 'M');
  EXPECT_EQ(s.degreePercent, 0.1f);
  EXPECT_EQ(s.name, "");
  EXPECT_EQ(s.stationTypeID, "");
  EXPECT_TRUE(s.objBG.empty());
  // The object of an item the master data lost is not shown but kept; the others keep their
  // places.
  ASSERT_EQ(s.obj.size(), 2u);
  EXPECT_EQ(s.obj[0].item.id, "ベンチ");
  EXPECT_EQ(s.obj[0].vPos, engine::Vec3(0, 0, 0));
  EXPECT_EQ(s.obj[1].vPos, engine::Vec3(1, 2, 3));
  // 65535 is read as the 16-bit pattern of -1. 70000 does not fit in 16 bits and is dropped, so
  // one of the two entries remains.
  EXPECT_EQ(s.obj[1].passIndexs, std::vector<std::int16_t>{-1});
  // The file names no type, and loading does not put one in its place, unlike for a station it has
  // to make itself.
  EXPECT_EQ(status.getNowSysStationType(), nullptr);
  ASSERT_EQ(s.objKept.size(), 1u);
  EXPECT_EQ(s.objKept[0].cost, 50);

  // The next save writes it back, so a data file that lacks the item costs the player nothing.
  ASSERT_TRUE(status.saveNowStation());
  const auto written = readMap("st000.hru");
  // The count includes the kept object. It is written after the two shown ones, so it moves from
  // place 1 to place 2.
  EXPECT_EQ(written.at("STATION-objnum"), "3");
  EXPECT_EQ(written.at("STATION-obj-2-mdl-item-name"), "もう無い品");
  EXPECT_EQ(written.at("STATION-obj-2-param-cost"), "50");
}

TEST_F(SaveSet, ItemFlagAndPaletteFiles) {
  writePlain("hrut.sys", "tutorialpos=1\n");
  writePlain("hrut.ito", "無人かいさつ1x1=2,5,0\n大量=1,5000000,0\n壊れ=nan,-3\n");
  writePlain("hrut.syf", "a=12abc\nb=x\nc=-3\nd= 7\n");
  writePlain("hrut.cpl", "col-pl1-no0=4278190335\ncol-pl2-no3=16909060\n");
  // Three values set before loading show what a file replaces: "old" goes because a flag file
  // exists, "kept" stays because no event file does, and the palette colour is cleared because its
  // file lacks that key.
  status.setSystemflag("old", 1);
  status.setEventflag("kept", 4);
  status.setPaletteColor(1, 5, engine::Color4B(9, 9, 9, 9));
  ASSERT_TRUE(status.loadAll());

  EXPECT_EQ(status.itemTable.at("無人かいさつ1x1").flag, 2);
  EXPECT_EQ(status.itemTable.at("無人かいさつ1x1").count, 5);
  EXPECT_EQ(status.itemTable.at("大量").count, game::GameStatus::kItemCountMax);
  // Text that is no number and a negative count both become 0.
  EXPECT_EQ(status.itemTable.at("壊れ").flag, 0);
  EXPECT_EQ(status.itemTable.at("壊れ").count, 0);
  // A number is read as far as it goes, so "12abc" gives 12 and "x" gives 0. A leading space is
  // skipped and negative values are allowed.
  EXPECT_EQ(status.getSystemflagMap(),
            (std::unordered_map<std::string, int>{{"a", 12}, {"b", 0}, {"c", -3}, {"d", 7}}));
  EXPECT_EQ(status.getEventflag("kept"), 4);  // no event file: the flags stay
  EXPECT_EQ(status.getPaletteColor(1, 0), engine::Color4B(255, 0, 0, 255));
  EXPECT_EQ(status.getPaletteColor(2, 3), engine::Color4B(1, 2, 3, 4));
  EXPECT_EQ(status.getPaletteColor(1, 5), engine::Color4B(0, 0, 0, 0));
  for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n)
    EXPECT_EQ(status.getPaletteColor(0, n),
              engine::Color4B(game::GameStatus::standardColor(n), 255));
}

TEST_F(SaveSet, LoadingBalancesTheCostCapacity) {
  statustest::fillRich(status, master);
  ASSERT_TRUE(statustest::saveAll(status));
  // Both loads below use the station files saved above and differ only in the system file.
  const std::int64_t cost = status.cost;

  // A stored cost of 10 is less than the stations provide, so it is raised to their figure, and
  // getCost stays as stored.
  writePlain("hrut.sys", "tutorialpos=1\nnowstation=1\ncost=10\ngetCost=500\n");
  game::GameStatus lowered;
  ASSERT_TRUE(reload(lowered));
  EXPECT_EQ(lowered.cost, cost);
  EXPECT_EQ(lowered.getCost, 500);

  // Here the stored cost is 700 more than the stations provide. It is kept, and the surplus goes
  // to getCost: 500 + 700 = 1200.
  writePlain("hrut.sys",
             "tutorialpos=1\nnowstation=1\ncost=" + std::to_string(cost + 700) + "\ngetCost=500\n");
  game::GameStatus raised;
  ASSERT_TRUE(reload(raised));
  EXPECT_EQ(raised.cost, cost + 700);
  EXPECT_EQ(raised.getCost, 1200);
}

TEST_F(SaveSet, DamagedSetsAreRepairedIntoAPlayableState) {
  // No station file: one new S station is made, and the current index points at it.
  writePlain("hrut.sys", "nowstation=7\n");
  status.itemTable["木"] = {1, 3};
  ASSERT_TRUE(status.loadAll());
  EXPECT_EQ(status.itemTable.at("木").count, 3);  // no item file: the table stays
  // The new station brings its own name, size, type and cost of 3000, so the game can go on from a
  // system file alone.
  ASSERT_EQ(status.stationList.size(), 1u);
  EXPECT_EQ(status.nowstation, 0);
  EXPECT_EQ(status.getNowStation().name, "msg:UISC012");
  EXPECT_EQ(status.getNowStation().homeNum, 7);
  EXPECT_EQ(status.cost, 3000);
  EXPECT_EQ(status.getNowSysStationType(), &master.emptyLand);

  // Hostile counts, sizes and numbers read as far as the file goes, never further.
  writePlain("hrut.sys", "nowstation=-3\n");
  // The object count promises far more than the file holds, so reading ends after object 0; the
  // negative background count gives none. 1e999 is too large for a float and is treated like the
  // infinities.
  writePlain("st000.hru",
             "STATION-index=0\nSTATION-homeSize=77\nSTATION-homeNum=1000000\nSTATION-type=9\n"
             "STATION-objnum=2147483647\nSTATION-objBGnum=-5\n"
             "STATION-obj-0-mdl-item-name=木\nSTATION-obj-0-mdl-vPos=nan,inf,1\n"
             "STATION-obj-0-mdl-vRot=-inf,1e999,2\nSTATION-obj-0-mdl-PassIndexs-num=4000000000\n"
             "STATION-obj-0-mdl-PassIndexs-0=5\n");
  writePlain("st001.hru", "STATION-index=1\nSTATION-homeSize=88\nSTATION-homeNum=99\n");
  ASSERT_TRUE(status.loadAll());
  ASSERT_EQ(status.stationList.size(), 2u);
  EXPECT_EQ(status.nowstation, 0);
  const game::STATION& s = status.stationList[0];
  // A house number out of range becomes 13 for size M and 7 for size S. The second station's size
  // 88 is no known size, so it turns into S first and then gets 7.
  EXPECT_EQ(s.homeNum, 13);
  EXPECT_EQ(s.type, 0);
  ASSERT_EQ(s.obj.size(), 1u);
  // Each component is judged alone: those that are not finite become 0, and the 1 beside them
  // stays.
  EXPECT_EQ(s.obj[0].vPos, engine::Vec3(0, 0, 1));
  EXPECT_EQ(s.obj[0].vRot, engine::Vec3(0, 0, 2));
  EXPECT_EQ(s.obj[0].passIndexs, std::vector<std::int16_t>{5});
  EXPECT_TRUE(s.objBG.empty());
  EXPECT_EQ(status.stationList[1].homeSize, 'S');
  EXPECT_EQ(status.stationList[1].homeNum, 7);
}

TEST_F(SaveSet, BackgroundSavePatchesOnlyTheDaysFigures) {
  statustest::fillRich(status, master);
  status.nowstation = 0;
  // The system file is written even though there is no station to patch.
  status.saveBackground();
  EXPECT_TRUE(exists("hrut.sys"));
  EXPECT_FALSE(exists("st000.hru"));  // no station file to patch: none is made

  ASSERT_TRUE(statustest::saveAll(status));
  game::STATION& now = status.getNowStation();
  // These two figures belong to the patch. The changed exp and the emptied object list below do
  // not, so the file must keep 4001 and 2 for them.
  now.guestAdd = 77;
  now.nowAttribute[game::ATTR_HOUSE] = 555;
  now.exp = 1;
  now.obj.clear();
  status.money = 5;
  ASSERT_TRUE(status.saveBackground());
  const auto st = readMap("st000.hru");
  EXPECT_EQ(st.at("STATION-guestAdd"), "77");
  EXPECT_EQ(st.at("STATION-nowAttribute[House]"), "555");
  EXPECT_EQ(st.at("STATION-exp"), "4001");
  EXPECT_EQ(st.at("STATION-objnum"), "2");
  // The system file, unlike the station file, takes its new values from memory.
  EXPECT_EQ(readMap("hrut.sys").at("money"), "5");
}

// Stands in for the scene as the source of live objects. Both methods append to the caller's list
// and leave clearing it to the caller.
class RecordSource : public game::StationObjectSource {
 public:
  std::vector<game::STATION_OBJ> placed;
  std::vector<game::STATION_OBJ> background;
  void collectPlaced(std::vector<game::STATION_OBJ>& out) const override {
    out.insert(out.end(), placed.begin(), placed.end());
  }
  void collectBackground(std::vector<game::STATION_OBJ>& out) const override {
    out.insert(out.end(), background.begin(), background.end());
  }
};

TEST_F(SaveSet, SavingTheCurrentStationTakesTheLiveObjects) {
  statustest::fillRich(status, master);
  status.nowstation = 0;
  ASSERT_TRUE(status.saveNowStation());  // no live objects known: the records stay as they are
  EXPECT_EQ(readMap("st000.hru").at("STATION-objnum"), "2");

  RecordSource live;
  live.placed = {master.object("木", 1.0f, 0), master.object("ベンチ", 2.0f, 0),
                 master.object("ベンチ", 3.0f, 0)};
  // Passed by address and asked again at the save below, so the source has to live at least that
  // long.
  status.setStationObjectSource(&live);
  ASSERT_TRUE(status.saveNowStation());
  // Saving also replaces the station's records in memory, not just those in the file.
  EXPECT_EQ(status.getNowStation().obj.size(), 3u);
  EXPECT_TRUE(status.getNowStation().objBG.empty());
  const auto st = readMap("st000.hru");
  EXPECT_EQ(st.at("STATION-objnum"), "3");
  EXPECT_EQ(st.at("STATION-obj-2-mdl-vPos"), "3,0,-2.5");
  EXPECT_EQ(st.at("STATION-objBGnum"), "0");
  // The background object of the first save has gone with its keys, not just from the count.
  EXPECT_EQ(st.count("STATION-objBG-0-mdl-index"), 0u);
}

TEST_F(SaveSet, AFailedWriteIsReportedAndKeepsTheOldFile) {
  statustest::fillRich(status, master);
  ASSERT_TRUE(statustest::saveAll(status));
  const auto before = readMap("st000.hru");
  status.nowstation = 0;
  // The name alone is longer than the limit set below, so the write cannot finish. Station 0 is
  // made current first because its file is the one compared.
  status.getNowStation().name = std::string(8192, 'x');
  {
    // In a block of its own, so that the limit ends before the file is read back.
    stationtest::FileSizeLimit limit(4096);
    EXPECT_FALSE(status.saveNowStation());
  }
  EXPECT_EQ(readMap("st000.hru"), before);
}

}  // namespace
