/// @file The current station's guest figures that need no scene: the guests due by the hour,
/// the trains' passengers, the attribute figures and the influence texts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "game/data/GameStatus.h"

namespace {

using game::ATTR_HOUSE;
using game::ATTR_PLAY;
using game::ATTR_TRAVEL;
using game::ATTR_WORK;

// Gives each test a status with one current station whose type lookup returns the fixture's own
// type for any id. The lookup hands out a pointer to that member, so a test changes the limits by
// writing to type between two calls, without setting the master data again.
class AddNowAttributeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::GameStatus::MasterData master;
    master.stationType = [this](const std::string&) { return &type; };
    status.setMasterData(master);
    // The station has to be in the list before index 0 can be made the current one.
    status.stationList.emplace_back();
    status.changeStation(0, false);
  }
  // Copies the attributes so that one comparison covers the whole set, neighbours included. The
  // tests compare it with std::array<int, 5>, so they compile only while ATTR_NUM is 5.
  std::array<int, game::ATTR_NUM> now() {
    std::array<int, game::ATTR_NUM> a{};
    for (int i = 0; i < game::ATTR_NUM; ++i) a[i] = status.getNowStation().nowAttribute[i];
    return a;
  }

  // Declared before status and so destroyed after it: the pointer from the lookup stays valid as
  // long as status lives.
  game::SYS_STATIONTYPE type;
  game::GameStatus status;
};

// Work is paired with play and house with travel: what one gains the other loses, down to 0. The
// cap is the lower of maxAttribute times attributeRatio and maxattr, so work stops at 30 x 2 = 60
// and the others at 100.
TEST_F(AddNowAttributeTest, GainGoesAgainstItsPairWithinTheTypesLimits) {
  type.maxattr = 100;
  type.attributeRatio = 2.0f;
  game::STATION& s = status.getNowStation();
  s.maxAttribute[ATTR_WORK] = 30;     // capped at 60 by the ratio
  s.maxAttribute[ATTR_HOUSE] = 1000;  // capped at 100 by maxattr
  s.maxAttribute[ATTR_TRAVEL] = 1000;
  s.maxAttribute[ATTR_PLAY] = 1000;
  s.nowAttribute[ATTR_PLAY] = 4;
  s.nowAttribute[ATTR_TRAVEL] = 50;

  status.addNowAttribute(ATTR_WORK, 10);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 10, 0, 50, 0}));  // play 4 - 10 kept at 0
  status.addNowAttribute(ATTR_WORK, 70);
  EXPECT_EQ(now()[ATTR_WORK], 60);
  status.addNowAttribute(ATTR_HOUSE, 200);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 60, 100, 0, 0}));
  // The pair works in both directions: travel rises from 0 to 30 and house falls from 100 to 70.
  status.addNowAttribute(ATTR_TRAVEL, 30);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 60, 70, 30, 0}));

  // Anything else only applies the limits.
  type.maxattr = 20;
  // Work 60, house 70 and travel 30 all drop to the new limit of 20, although the call itself adds
  // nothing.
  status.addNowAttribute(0, 0);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 20, 20, 20, 0}));
  status.addNowAttribute(7, 5);
  EXPECT_EQ(now(), (std::array<int, 5>{0, 20, 20, 20, 0}));
}

// The gain of 300 stays under maxattr, so a smaller result could come only from the ratio being
// used as a cap.
TEST_F(AddNowAttributeTest, ARatioThatIsNoNumberCapsNothing) {
  type.maxattr = 500;
  for (float ratio : {std::numeric_limits<float>::infinity(), std::nanf("")}) {
    type.attributeRatio = ratio;
    // Back to 0 for the second ratio, which would otherwise start from the 300 of the first.
    status.getNowStation().nowAttribute[ATTR_WORK] = 0;
    status.addNowAttribute(ATTR_WORK, 300);
    EXPECT_EQ(now()[ATTR_WORK], 300) << ratio;
  }
}

class GuestFiguresTest : public AddNowAttributeTest {};

TEST_F(GuestFiguresTest, TrainPassengersFollowTheDayTableAtItsHourEdges) {
  game::STATION& s = status.getNowStation();
  struct Case {
    float minute;
    int carried;  // of 100000 a day
  };
  const Case cases[] = {
      {0.0f, 0},         {300.0f, 0},        // nobody before 05:00
      {360.0f, 2500},                        // halfway to 07:00: 2.5 %
      {420.0f, 5000},    {540.0f, 40000},    {720.0f, 45000},  {900.0f, 50000},
      {1020.0f, 55000},  {1320.0f, 99000},
      {1380.0f, 100000}, {1440.0f, 100000},  {2000.0f, 100000},  // past midnight stays full
  };
  // With 100000 a day the expected counts read as shares: 40000 at minute 540 is 40 %. Between two
  // hours of the table the share grows in a straight line.
  s.oneDayTrainGuest = 100000;
  for (const Case& c : cases) EXPECT_EQ(status.getNowTrainGuest(c.minute), c.carried) << c.minute;
  // A small figure truncates: 2.5 % of 39 is 0.975.
  s.oneDayTrainGuest = 39;
  EXPECT_EQ(status.getNowTrainGuest(360.0f), 0);
  EXPECT_EQ(status.getNowTrainGuest(1380.0f), 39);
}

TEST_F(GuestFiguresTest, GuestsDueFollowTheCumulativeCurve) {
  game::STATION& s = status.getNowStation();
  s.oneDayGuest = 1000;
  s.guestAdd = 7;
  EXPECT_EQ(status.getNowOneDayGuest(), 0);  // no curve yet
  // Each point is a part of the day and the share of guests due by then. Minute 1080 is 0.75 of
  // the day, halfway between the last two points: 0.2 + 0.8 / 2 = 0.6, so 600 of 1000.
  status.popData = {{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 1.0f}};
  struct Case {
    float minute;
    int due;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{360.0f, 100}, Case{720.0f, 200}, Case{1080.0f, 600},
                        Case{1440.0f, 1000}, Case{1500.0f, 1000}}) {
    // This figure takes its minute from status.time, while the train figure gets it as an
    // argument.
    status.time = c.minute;
    EXPECT_EQ(status.getNowOneDayGuest(), c.due) << c.minute;
    EXPECT_EQ(status.getNowTotalOneDayGuest(), c.due + 7) << c.minute;
  }
  // The result is the new extra figure, 7 + 3, without the guests due by the curve. The setter
  // below replaces that figure instead of adding to it.
  EXPECT_EQ(status.addOneDayGuest(3), 10);
  status.setOneDayGuest(2);
  EXPECT_EQ(s.guestAdd, 2);
  status.popData = {{0.0f, 0.5f}};  // a single point plans nobody
  EXPECT_EQ(status.getNowOneDayGuest(), 0);
}

TEST_F(GuestFiguresTest, InfluenceTextsNameWhatTheTypeGivesBySize) {
  game::GameStatus::MasterData master;
  master.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
    return id == "town" ? &type : nullptr;
  };
  // Two places for the value, to show that only the first is filled in.
  master.message = [](const std::string& id) { return id + "<[p]|[p]>"; };
  status.setMasterData(master);
  struct Case {
    char size;
    float powGuest, powItem;
    std::string text;
  };
  // A zero value drops its text. The guest text of M and S brings its own line break, which stays
  // even when no item text follows. Shares are shown as percent and may pass 100: 1.05 gives 105.
  const Case cases[] = {
      {'L', 0.05f, 0.2f, "SYS007<0.05|[p]>"},  // the value as it is; items never for L
      {'M', 0.05f, 0.1f, "SYS005<5|[p]>\nSYS006<10|[p]>"},
      {'M', 0.0f, 0.53f, "SYS006<53|[p]>"},    // 0.53 as read shows 53, not 52
      {'S', 0.59f, 0.0f, "SYS003<59|[p]>\n"},
      {'S', 0.02f, 1.05f, "SYS003<2|[p]>\nSYS004<105|[p]>"},
      {'S', 0.0f, 0.0f, ""},
  };
  game::STATION station;
  station.stationTypeID = "town";
  for (const Case& c : cases) {
    station.homeSize = c.size;
    type.powGuest = c.powGuest;
    type.powItem = c.powItem;
    EXPECT_EQ(status.getInfluenceDesc(station), c.text) << c.size << c.powGuest << c.powItem;
  }
  station.stationTypeID = "unknown";
  EXPECT_EQ(status.getInfluenceDesc(station), "");
  // A text without a place for the value is taken as it is.
  master.message = [](const std::string& id) { return id; };
  status.setMasterData(master);
  station.stationTypeID = "town";
  station.homeSize = 'L';
  type.powGuest = 0.05f;
  EXPECT_EQ(status.getInfluenceDesc(station), "SYS007");
}

}  // namespace
