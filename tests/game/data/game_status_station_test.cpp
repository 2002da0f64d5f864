/// @file The new game and the stations: adding, pricing, switching, rebuilding, type evolution
/// and the attribute caps.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "StatusFixture.h"
#include "game/data/GameStatus.h"
#include "support/StationTest.h"

namespace {

// True when a file of that name can be opened in the writable directory. The tests tell through it
// whether a call saved: station n is written to st00n.hru.
bool exists(const std::string& name) {
  return std::ifstream(stationtest::writableDir() + name).good();
}

// The needs are indexed like a station's attributes, with slot 1 for work, 2 for house, 3 for
// travel and 4 for play.
game::SYS_STATIONTYPE stationType(const std::string& id, const char* sizes, const char* terrains,
                                  int maxguest, game::AttributeArray needs) {
  game::SYS_STATIONTYPE t;
  t.id = id;
  t.supportSize = sizes;
  t.supportTerrain = terrains;
  t.maxguest = maxguest;
  t.attribute = needs;
  // High limits and a ratio of 1 keep the type's own cap out of the way, so a test that wants
  // capping lowers these values itself.
  t.maxattr = 100000;
  t.attribute100 = 100000;
  t.attributeRatio = 1.0f;
  return t;
}

/// A type table shaped like the shipped one, with two types of equal rank at the plain terrain.
std::vector<game::SYS_STATIONTYPE> typeTable() {
  // The order matters: on a tie the earlier type wins, and tests refer to types[0] and types[1] by
  // position. The first type has no needs and takes every size and terrain used here, so it is the
  // one a station can fall back to. 田園の駅 and 工場の駅 tie at 1000 guests.
  return {
      stationType("何もない土地", "SML", "PMS", 300, {0, 0, 0, 0, 0}),
      stationType("ひなびた駅", "S", "PMS", 600, {0, 0, 30, 0, 0}),
      stationType("田園の駅", "S", "P", 1000, {0, 60, 120, 0, 0}),
      stationType("山あいの駅", "S", "M", 1000, {0, 0, 0, 120, 60}),
      stationType("工場の駅", "S", "PMS", 1000, {0, 100, 0, 0, 0}),
      stationType("郊外の駅", "M", "PMS", 2500, {0, 0, 200, 0, 100}),
  };
}

// Gives the game state a fake master whose station types come from the types member. The lookups
// read that member at call time, so a test can change a type after SetUp and the state sees it.
class Stations : public ::testing::Test {
 protected:
  void SetUp() override {
    types = typeTable();
    status.setMasterData(data());
  }

  game::GameStatus::MasterData data() {
    game::GameStatus::MasterData m = master.data();
    // Returns a pointer into types, not a copy, which lets tests compare getNowSysStationType()
    // with &types[0]. Adding or removing a type invalidates pointers taken earlier. An unknown id
    // such as 廃線 gives null.
    m.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
      for (const game::SYS_STATIONTYPE& t : types)
        if (t.id == id) return &t;
      return nullptr;
    };
    m.stationTypes = [this] { return &types; };
    return m;
  }

  // Free capacity plus what is placed against what all stations and rewards bring.
  static void expectBalanced(const game::GameStatus& g) {
    std::int64_t placed = 0;
    std::int64_t capacity = 0;
    for (const game::STATION& s : g.stationList) {
      for (const game::STATION_OBJ& o : s.obj) placed += o.cost;
      // Any letter other than S or M counts as a large station. Background objects in objBG are
      // left out of the sum.
      capacity += s.homeSize == 'S' ? 3000 : s.homeSize == 'M' ? 6000 : 12000;
    }
    // For example a new game that kept 500 of reward capacity has 3500 free and nothing placed,
    // against 500 + 3000.
    EXPECT_EQ(g.cost + placed, g.getCost + capacity);
  }

  statustest::FakeMaster master;
  std::vector<game::SYS_STATIONTYPE> types;
  game::GameStatus status;
};

TEST_F(Stations, NewGameStartsFromOneEmptyStationAndKeepsFlagsTrainsAndRewards) {
  status.setSystemflag("opening", 1);
  status.trainList = {{"電車・青", 100}};
  status.setTrainColor(3, engine::Color3B(9, 9, 9));
  status.setPaletteColor(1, 2, engine::Color4B(1, 2, 3, 255));
  status.CompanyName = "駅の会社";
  status.getCost = 500;
  status.itemTable["ベンチ"] = {2, 4};
  // Two used stations with the second one current, so the checks below can see both the list and
  // nowstation being reset.
  status.stationList = {statustest::station(0, 'L', 2, "old"), statustest::station(1, 'M', 1, "o")};
  status.nowstation = 1;
  status.day = 99;
  status.weather = 1;
  status.tutorialpos = 99;

  status.initDefault();

  EXPECT_EQ(status.tutorialpos, 0);
  EXPECT_EQ(status.day, 0);
  EXPECT_EQ(status.weather, 0);
  EXPECT_EQ(status.money, 1000);
  EXPECT_EQ(status.time, 720.0f);
  EXPECT_EQ(status.itemPriceMultM, 10.0f);
  EXPECT_EQ(status.itemPriceMultL, 10.0f);
  EXPECT_EQ(status.nowstation, 0);
  ASSERT_EQ(status.stationList.size(), 1u);
  const game::STATION& s = status.stationList[0];
  EXPECT_EQ(s.index, 0);
  EXPECT_EQ(s.name, "msg:UISC012");
  EXPECT_EQ(s.type, 0);
  EXPECT_EQ(s.homeSize, 'S');
  EXPECT_EQ(s.homeNum, 7);
  EXPECT_EQ(s.stationTypeID, "何もない土地");
  EXPECT_EQ(status.getNowSysStationType(), &types[0]);
  // The only item is the one gate; the bench went with the old game.
  ASSERT_EQ(status.itemTable.size(), 1u);
  // The size check has to come first, because operator[] adds a missing entry and would change the
  // count.
  EXPECT_EQ(status.itemTable["無人かいさつ1x1"].flag, 1);
  EXPECT_EQ(status.itemTable["無人かいさつ1x1"].count, 1);
  EXPECT_FALSE(exists("st000.hru"));
  EXPECT_FALSE(exists("hrut.sys"));

  EXPECT_EQ(status.getSystemflag("opening"), 1);
  ASSERT_EQ(status.trainList.size(), 1u);
  EXPECT_EQ(status.getTrainColorB()[3], engine::Color3B(9, 9, 9));
  // The mixed colours stay; the standard ones are there from the first session on, not only
  // after a save has been loaded.
  EXPECT_EQ(status.getPaletteColor(1, 2), engine::Color4B(1, 2, 3, 255));
  // Palette 0 holds the standard colours, fully opaque, while the colour mixed into palette 1
  // above is kept.
  for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n)
    EXPECT_EQ(status.getPaletteColor(0, n),
              engine::Color4B(game::GameStatus::standardColor(n), 255));
  EXPECT_EQ(status.CompanyName, "駅の会社");
  // The kept reward capacity stays usable: the station's 3000 plus the 500.
  EXPECT_EQ(status.getCost, 500);
  EXPECT_EQ(status.cost, 3500);
  expectBalanced(status);
}

TEST_F(Stations, PriceRisesWithTheStationsOfThatSize) {
  struct Case {
    const char* owned;  // size letters of the stations owned
    int size;
    std::int64_t price;
  };
  // The prices fit a base of 1000, 5000 or 10000 for S, M or L times e^(n/2), with n the owned
  // stations of that size and the fraction dropped. "SSM" at size 1 has n = 1, so 5000 × 1.6487 =
  // 8243; at size 2 it has n = 0 and costs the plain 10000. Size -1 is priced like S.
  const Case cases[] = {
      {"", 0, 1000},    {"S", 0, 1648},    {"SS", 0, 2718},  {"SS", -1, 2718},
      {"SSM", 1, 8243}, {"SSM", 2, 10000}, {"LL", 2, 27182}, {"MLM", 1, 13591},
  };
  for (const Case& c : cases) {
    status.stationList.clear();
    for (const char* p = c.owned; *p; ++p)
      status.stationList.push_back(
          statustest::station(static_cast<int>(status.stationList.size()), *p, 0, "s"));
    EXPECT_EQ(status.getStationPrice(c.size), c.price) << c.owned << " size " << c.size;
  }
}

TEST_F(Stations, AddedStationsAreNumberedAndBringTheirCapacity) {
  status.initDefault();
  // The last argument decides whether the new station is written at once.
  status.addStation("山の駅", 1, 1, false);
  EXPECT_FALSE(exists("st001.hru"));
  status.addStation("海の駅", 2, 2, true);
  EXPECT_TRUE(exists("st002.hru"));

  ASSERT_EQ(status.stationList.size(), 3u);
  // Taken only after both additions, since growing the list may move the stations and leave an
  // older reference dangling.
  const game::STATION& m = status.stationList[1];
  EXPECT_EQ(m.index, 1);
  EXPECT_EQ(m.name, "山の駅");
  EXPECT_EQ(m.type, 1);
  EXPECT_EQ(m.homeSize, 'M');
  EXPECT_EQ(m.homeNum, 13);
  EXPECT_EQ(m.stationTypeID, "何もない土地");
  EXPECT_EQ(m.degreePercent, 0.1f);
  EXPECT_EQ(status.stationList[2].homeNum, 25);
  // The first 3000 belong to the station that initDefault made; each addition raises the free
  // capacity by its own size.
  EXPECT_EQ(status.cost, 3000 + 6000 + 12000);
  expectBalanced(status);
}

TEST_F(Stations, ChangingStationSavesTheOneLeftOnlyWhenAsked) {
  status.initDefault();
  status.addStation("二", 0, 0, false);
  // Gives the two stations different types, so the type lookup shows which station is current.
  status.stationList[1].stationTypeID = "ひなびた駅";

  status.changeStation(1, false);
  EXPECT_EQ(status.nowstation, 1);
  EXPECT_EQ(status.getNowSysStationType(), &types[1]);
  EXPECT_FALSE(exists("st000.hru"));
  EXPECT_FALSE(exists("st001.hru"));

  // Leaving station 1 for station 0 writes st001.hru, the station being left, and not the one
  // entered.
  status.changeStation(0, true);
  EXPECT_EQ(status.nowstation, 0);
  EXPECT_EQ(status.getNowSysStationType(), &types[0]);
  EXPECT_TRUE(exists("st001.hru"));
  EXPECT_FALSE(exists("st000.hru"));
}

TEST_F(Stations, AStationOutsideTheListIsNeverCurrent) {
  status.initDefault();
  status.addStation("二", 0, 0, false);
  status.changeStation(1, false);
  // One past the end and one before the start of a list of two.
  for (int bad : {2, -1}) {
    // A debug build runs the statement in a child process that must die with this message; with
    // NDEBUG it runs right here, so the checks after it see its real effect.
    EXPECT_DEBUG_DEATH(status.changeStation(bad, true), "exists");
    EXPECT_EQ(status.nowstation, 1);  // a release build refuses the change
    EXPECT_DEBUG_DEATH(status.setStationParam(bad, 0, 1), "exists");
  }
  EXPECT_FALSE(exists("st001.hru"));
  status.nowstation = 5;  // set past the list by hand
  EXPECT_DEBUG_DEATH((void)status.getNowStation(), "no current station");
}

TEST_F(Stations, RebuildingReturnsPlacedCapacityAndCarriesAShortfallInGetCost) {
  // Capacity free before the rebuild, then the free capacity expected after it and the expected
  // growth of getCost.
  struct Case {
    std::int64_t freeCost;
    std::int64_t cost;
    std::int64_t getCost;
  };
  // An M station with 2500 placed becomes S: free cost + 2500 - 3000, or 0 and the rest carried.
  const Case cases[] = {{1000, 500, 0}, {500, 0, 0}, {100, 0, 400}};
  for (const Case& c : cases) {
    status.stationList = {statustest::station(0, 'S', 0, "a"),
                          statustest::station(1, 'M', 2, "二の駅")};
    game::STATION& m = status.stationList[1];
    m.obj = {master.object("ベンチ", 2.5f, 2000), master.object("木", 10.0f, 500)};
    m.objBG = {master.object("木", -12.0f, 0)};
    m.exp = 900;
    m.nowAttribute[game::ATTR_WORK] = 50;
    m.stationTypeID = "郊外の駅";
    m.prevStationTypeID = "何もない土地";
    // The 9000 is the capacity of the S and M stations together, 3000 + 6000.
    status.cost = c.freeCost;
    // Free capacity and placed objects balance against capacity through getCost.
    status.getCost = c.freeCost + 2500 - 9000;
    const std::int64_t getCostBefore = status.getCost;

    status.setStationParam(1, 0, 0);

    EXPECT_EQ(status.cost, c.cost) << c.freeCost;
    EXPECT_EQ(status.getCost - getCostBefore, c.getCost) << c.freeCost;
    expectBalanced(status);
    // Looked up again because the rebuild may have replaced the list entry.
    const game::STATION& s = status.stationList[1];
    EXPECT_EQ(s.index, 1);
    EXPECT_EQ(s.name, "二の駅");
    EXPECT_EQ(s.type, 0);
    EXPECT_EQ(s.homeSize, 'S');
    EXPECT_EQ(s.homeNum, 7);
    EXPECT_EQ(s.stationTypeID, "何もない土地");
    EXPECT_TRUE(s.prevStationTypeID.empty());
    EXPECT_TRUE(s.obj.empty());
    EXPECT_TRUE(s.objBG.empty());
    EXPECT_EQ(s.exp, 0);
    EXPECT_EQ(s.nowAttribute[game::ATTR_WORK], 0);
    EXPECT_EQ(s.degreePercent, 0.1f);
  }
  // Only the rebuilt station is saved, although station 0 is the current one.
  EXPECT_TRUE(exists("st001.hru"));
  EXPECT_FALSE(exists("st000.hru"));
}

TEST_F(Stations, TypeEvolvesToTheBestTypeReachedAndKeepsItOnTies) {
  struct Case {
    const char* why;
    char size;
    int terrain;
    const char* from;
    game::AttributeArray now;
    const char* to;
    const char* prev;
  };
  // A type qualifies when it supports the size and terrain and every need is met. Among those the
  // largest maxguest wins; a tie keeps the current type, or else takes the earlier in the table.
  // With 100 work and 120 house at terrain 0, 田園の駅 and 工場の駅 both qualify at 1000 guests, so the
  // starting type decides. The last field is the type left behind, empty when nothing changed.
  const Case cases[] = {
      {"first step up", 'S', 0, "何もない土地", {0, 0, 30, 0, 0}, "ひなびた駅", "何もない土地"},
      {"equal rank: the earlier type",
       'S',
       0,
       "ひなびた駅",
       {0, 100, 120, 0, 0},
       "田園の駅",
       "ひなびた駅"},
      {"equal rank: the current type stays",
       'S',
       0,
       "工場の駅",
       {0, 100, 120, 0, 0},
       "工場の駅",
       ""},
      {"terrain not supported",
       'S',
       1,
       "何もない土地",
       {0, 60, 120, 0, 0},
       "ひなびた駅",
       "何もない土地"},
      {"size not supported", 'M', 0, "何もない土地", {0, 100, 120, 0, 0}, "何もない土地", ""},
      {"mountain type at the mountain",
       'S',
       1,
       "ひなびた駅",
       {0, 0, 30, 120, 60},
       "山あいの駅",
       "ひなびた駅"},
      {"below the current type: back to what is met",
       'S',
       0,
       "田園の駅",
       {0, 60, 40, 0, 0},
       "ひなびた駅",
       "田園の駅"},
      {"unknown type: any type met", 'S', 0, "廃線", {0, 0, 0, 0, 0}, "何もない土地", "廃線"},
  };
  for (const Case& c : cases) {
    game::STATION s = statustest::station(0, c.size, c.terrain, "s");
    s.stationTypeID = c.from;
    // A leftover value, so an empty result proves that an update without a change clears it.
    s.prevStationTypeID = "前日の型";
    for (int a = 0; a < game::ATTR_NUM; ++a) {
      s.nowAttribute[a] = c.now[static_cast<std::size_t>(a)];
      // Above every value in the cases, so capping cannot lower an attribute and alter which types
      // are met.
      s.maxAttribute[a] = 1000;
    }
    status.stationSysUpdate(s, true);
    EXPECT_EQ(s.stationTypeID, c.to) << c.why;
    EXPECT_EQ(s.prevStationTypeID, c.prev) << c.why;
  }
}

TEST_F(Stations, TypeStaysWhenNothingIsMetAndNeverChangesWithoutEvolve) {
  types.erase(types.begin());  // no type without needs
  game::STATION s = statustest::station(0, 'S', 0, "s");
  s.stationTypeID = "田園の駅";
  s.prevStationTypeID = "ひなびた駅";
  status.stationSysUpdate(s, true);
  EXPECT_EQ(s.stationTypeID, "田園の駅");
  // The previous type is cleared even when no type is met and the current one stays.
  EXPECT_TRUE(s.prevStationTypeID.empty());

  s.nowAttribute[game::ATTR_HOUSE] = 30;
  s.prevStationTypeID = "x";
  // Without evolve neither field is touched; an evolving update would have replaced or cleared the
  // "x".
  status.stationSysUpdate(s, false);
  EXPECT_EQ(s.stationTypeID, "田園の駅");
  EXPECT_EQ(s.prevStationTypeID, "x");
}

TEST_F(Stations, AttributesAreCappedByTheTypeThenByItsRatio) {
  game::SYS_STATIONTYPE& t = types[0];
  // Work of 500 ends at 200, its maximum of 100 times the ratio 2, which is below maxattr. House
  // of 250 is under both 300 and 1000 × 2 and stays.
  t.maxattr = 300;
  t.attributeRatio = 2.0f;
  game::STATION s = statustest::station(0, 'S', 0, "s");
  s.nowAttribute[game::ATTR_WORK] = 500;
  s.maxAttribute[game::ATTR_WORK] = 100;
  s.nowAttribute[game::ATTR_HOUSE] = 250;
  s.maxAttribute[game::ATTR_HOUSE] = 1000;
  s.nowAttribute[game::ATTR_PLAY] = -5;  // no floor here
  status.stationSysUpdate(s, false);
  EXPECT_EQ(s.nowAttribute[game::ATTR_WORK], 200);
  EXPECT_EQ(s.nowAttribute[game::ATTR_HOUSE], 250);
  EXPECT_EQ(s.nowAttribute[game::ATTR_PLAY], -5);

  // A type whose attribute100 is 0 has an infinite ratio: it caps nothing, even a negative
  // maximum, and no infinite value is turned into an int.
  t.attributeRatio = std::numeric_limits<float>::infinity();
  s.maxAttribute[game::ATTR_HOUSE] = -10;
  // Zero times infinity is NaN and -10 times infinity is minus infinity; neither may be used as a
  // limit or converted to int.
  s.maxAttribute[game::ATTR_TRAVEL] = 0;
  s.nowAttribute[game::ATTR_TRAVEL] = 40;
  status.stationSysUpdate(s, false);
  EXPECT_EQ(s.nowAttribute[game::ATTR_HOUSE], 250);
  EXPECT_EQ(s.nowAttribute[game::ATTR_TRAVEL], 40);

  // A station of an unknown type keeps its attributes.
  s.stationTypeID = "廃線";
  s.nowAttribute[game::ATTR_WORK] = 5000;
  status.stationSysUpdate(s, false);
  EXPECT_EQ(s.nowAttribute[game::ATTR_WORK], 5000);
}

TEST_F(Stations, LoadingCapsEveryStationByItsType) {
  types[0].maxattr = 200;
  status.initDefault();
  status.addStation("二", 0, 1, false);
  for (game::STATION& s : status.stationList) {
    s.nowAttribute[game::ATTR_WORK] = 900;
    // At ratio 1 this maximum allows 900, which leaves the type's maxattr of 200 as the limit that
    // decides.
    s.maxAttribute[game::ATTR_WORK] = 1000;
  }
  ASSERT_TRUE(statustest::saveAll(status));

  game::GameStatus loaded;
  // Must come before loadAll, which needs the station types to find the caps.
  loaded.setMasterData(data());
  ASSERT_TRUE(loaded.loadAll());
  // Guards the loop below, which would pass without checking anything on an empty list.
  ASSERT_EQ(loaded.stationList.size(), 2u);
  for (const game::STATION& s : loaded.stationList) EXPECT_EQ(s.nowAttribute[game::ATTR_WORK], 200);
}

}  // namespace
