/// @file The trains: the extra-train list and its test runs, the train sent next, and the train
/// figures of the current station.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "StatusFixture.h"
#include "core/PrefsFile.h"
#include "engine/base/Random.h"
#include "game/data/GameStatus.h"
#include "support/StationTest.h"

namespace {

// The state's general data goes to hrut.sys, so its presence shows that a call saved.
bool savedParam() { return std::ifstream(stationtest::writableDir() + "hrut.sys").good(); }

class Trains : public ::testing::Test {
 protected:
  void SetUp() override {
    // The items know the green standard train and the blue one. 電車・赤 is left out on purpose of the
    // lookup tests, so its id resolves to no item.
    for (const char* id : {"電車・緑", "電車・青"}) {
      game::OBJ_ITEM item;
      item.id = id;
      master.items[id] = item;
    }
    status.setMasterData(master.data());
  }
  void stationOfSize(char size) {
    status.stationList = {statustest::station(0, size, 0, "s")};
    status.nowstation = 0;
  }

  statustest::FakeMaster master;
  game::GameStatus status;
};

TEST_F(Trains, ListAddsEachTrainOnceAndSavesOnlyAChange) {
  status.addTrainNew("電車・青", 100);
  ASSERT_TRUE(savedParam());
  // Removes the first save, so a file found later can only come from a later call.
  ASSERT_EQ(std::remove((stationtest::writableDir() + "hrut.sys").c_str()), 0);

  // Neither call changes anything: a listed train keeps its 100 days, and setTrainNew does not add
  // an unlisted one.
  status.addTrainNew("電車・青", 5);
  status.setTrainNew("電車・赤", 3);
  EXPECT_FALSE(savedParam());
  ASSERT_EQ(status.trainList.size(), 1u);
  EXPECT_EQ(status.trainList[0].m_testDay, 100);
  EXPECT_TRUE(status.isTrainTest());

  status.setTrainNew("電車・青", 0);
  EXPECT_TRUE(savedParam());
  EXPECT_EQ(status.trainList[0].m_testDay, 0);
  EXPECT_FALSE(status.isTrainTest());
}

TEST_F(Trains, TestRunUsesADayOfTheFirstTrainThatHasOne) {
  status.trainList = {{"A", 0}, {"B", 2}};
  EXPECT_EQ(status.playTrainTest(), "B");
  EXPECT_EQ(status.trainList[1].m_testDay, 1);
  EXPECT_TRUE(savedParam());
  core::PrefsFile saved;
  ASSERT_TRUE(saved.load("hrut.sys"));
  // The key ends in the train's list index, and the default -1 tells a missing key from a saved
  // day.
  EXPECT_EQ(saved.getData("train-m_testDay-1", -1), 1);

  EXPECT_EQ(status.playTrainTest(), "B");
  EXPECT_FALSE(status.isTrainTest());
  // Without test days left the first train answers; without trains, nothing.
  EXPECT_EQ(status.playTrainTest(), "A");
  // The fallback uses no day, so the count does not fall below zero.
  EXPECT_EQ(status.trainList[0].m_testDay, 0);
  status.trainList.clear();
  EXPECT_EQ(status.playTrainTest(), "");
}

TEST_F(Trains, CarsAndStopPositionFollowThePlatformCount) {
  struct Case {
    int homeNum;
    int cars;
    float stop;
  };
  // Pairs on either side of each step: 25 and up gives 10 cars, 13 gives 5, 7 gives 2, fewer gives
  // 1. The stop position is 5 × (homeNum - 1), so 13 gives 60.
  const Case cases[] = {{25, 10, 120.0f}, {24, 5, 115.0f}, {13, 5, 60.0f},
                        {12, 2, 55.0f},   {7, 2, 30.0f},   {6, 1, 25.0f}};
  stationOfSize('S');
  for (const Case& c : cases) {
    status.stationList[0].homeNum = c.homeNum;
    EXPECT_EQ(status.getNowHomeTrainSize(), c.cars) << c.homeNum;
    EXPECT_EQ(status.getNowHomeStopLength(), c.stop) << c.homeNum;
  }
}

TEST_F(Trains, ExtraTrainGoesOnlyFromLargeStationsOnADrawOfZero) {
  status.trainList = {{"電車・青", 0}, {"電車・赤", 0}};
  for (char size : {'S', 'M', 'L'}) {
    stationOfSize(size);
    engine::randomSeed(99u);
    // A second generator with the same seed predicts each draw of the engine's.
    std::mt19937 reference(99u);
    int extras = 0;
    for (int i = 0; i < 300; ++i) {
      // Scales a 32-bit draw to 0 to 10, so zero comes up about once in 11 calls, or some 27 times
      // in 300.
      const bool zero = ((static_cast<std::uint64_t>(reference()) * 11u) >> 32) == 0;
      const game::OBJ_ITEM* train = status.getGoTrain();
      ASSERT_NE(train, nullptr);
      const bool extra = size == 'L' && zero;
      EXPECT_EQ(train->id, extra ? "電車・青" : "電車・緑") << size << " call " << i;
      extras += extra;
    }
    // Every call draws once, at every size.
    EXPECT_EQ(engine::randomNext(), reference()) << size;
    if (size == 'L') {
      EXPECT_GT(extras, 10);
    }
  }

  // Without extra trains the standard one goes; an id the items lack gives null.
  status.trainList.clear();
  // The station is still the large one from the last pass, so extra trains would be possible.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(status.getGoTrain()->id, "電車・緑");
  status.trainList = {{"幻の電車", 0}};
  // Now neither the extra train nor the standard one is among the items, so both outcomes of the
  // draw end in null.
  master.items.erase("電車・緑");
  for (int i = 0; i < 200; ++i) EXPECT_EQ(status.getGoTrain(), nullptr);
}

}  // namespace
