/// @file The day change: the weather draw, the settlement of each station in order, the price
/// multipliers, the guest plans, and what is saved, achieved and logged at its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/PrefsFile.h"
#include "engine/platform/JavaBridgeRecorder.h"
#include "game/scene/GameMessage.h"

namespace {

using economytest::EconomyTest;
using economytest::station;
using economytest::stationType;

// Plays day changes on a player state and checks what they do to stations, gold, prices, trophies
// and the save. Two generators with the same seed run side by side: the state draws from one, and
// the tests draw from the other to predict the result. Those predictions hold only if both are
// drawn from in the same order and number, so several tests compare the next raw value as well.
// The message listener collects the announced weather, and a recorded Java bridge collects the log
// call.
class WeatherHearer : public game::GameMessage {
 public:
  WeatherHearer() { registMessage<WeatherHearer, game::msgChangeWeather>(); }
  void message(game::msgChangeWeather& msg) { heard.push_back(msg.weather); }
  std::vector<int> heard;
};

class DayChange : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    master.types = {stationType("plain", "SML", 1000, 10000)};
    status.statusRand().seed(kSeed);
    reference.seed(kSeed);
  }
  // The guest share the day change draws for the next station, from the reference stream.
  float nextLuck() { return 0.3f * reference.fractionF(); }

  static constexpr std::uint32_t kSeed = 20240601;
  zul::Rand2 reference;
};

TEST_F(DayChange, EachStationTurnsItsGuestsIntoGoldExperienceAndTomorrowsPlan) {
  // 120 planned guests and 5 added ones make 125. That is the day's income and lifts experience
  // from 100 to 225, well under this station's limit of 5000 (500 of 1000 places, so half of
  // 10000).
  game::STATION open = station(0, 'S', "plain");
  open.maxGuest = 500;
  open.oneDayGuest = 120;
  open.guestAdd = 5;
  open.exp = 100;
  open.logPeople0 = 7;
  open.logPeople1 = 8;
  open.logPeople2 = 9;
  // 950 + 100 would be 1050, but 100 of the type's 1000 places allow a tenth of 10000, so
  // experience stops at 1000.
  game::STATION full = station(1, 'M', "plain");  // experience capped by its 10% capacity
  full.maxGuest = 100;
  full.oneDayGuest = 100;
  full.exp = 950;
  // Its 77 + 3 guests are still settled as 80, though tomorrow's plan stays as it was.
  game::STATION closed = station(2, 'L', "plain");  // no gate: keeps its plan
  closed.oneDayGuest = 77;
  closed.oneDayTrainGuest = 66;
  closed.guestAdd = 3;
  status.stationList = {open, full, closed};
  status.money = 1000;
  status.day = 2;
  status.changeDayCall();

  // Elements of a braced list are evaluated left to right, so luck[i] belongs to station i.
  const float luck[3] = {nextLuck(), nextLuck(), nextLuck()};
  // Three draws, one per station, those without guests included; no weather draw on day 2.
  EXPECT_EQ(status.statusRand().get(), reference.get());
  EXPECT_EQ(status.day, 3);
  EXPECT_EQ(status.money, 1000 + 125 + 100 + 80);

  const game::STATION& a = status.stationList[0];
  EXPECT_EQ(a.exp, 225);
  EXPECT_EQ(a.lastDayGuest, 125);
  EXPECT_EQ(a.lastDayIncome, 125);
  EXPECT_EQ(a.guestAdd, 0);
  EXPECT_EQ(a.logPeople0, 125);
  EXPECT_EQ(a.logPeople1, 7);
  EXPECT_EQ(a.logPeople2, 8);
  // The share is experience over its maximum plus luck: 225 / 10000 = 0.0225, and a luck of 0.1
  // would give 0.1225, or 122 guests after truncation.
  EXPECT_EQ(a.degreePercent, 225.0f / 10000.0f + luck[0]);
  const int plan = static_cast<int>(a.degreePercent * 1000.0f);
  EXPECT_EQ(a.oneDayGuest, plan);
  EXPECT_EQ(a.oneDayTrainGuest, plan);

  const game::STATION& b = status.stationList[1];
  EXPECT_EQ(b.exp, 1000);
  // Its plan of about 100 to 400 is above its 100 places: the places and a random share.
  EXPECT_EQ(b.oneDayGuest, 100 + static_cast<int>(luck[1] * 100.0f));

  const game::STATION& c = status.stationList[2];
  EXPECT_EQ(c.oneDayGuest, 77);
  EXPECT_EQ(c.oneDayTrainGuest, 66);
  EXPECT_EQ(c.logPeople0, 80);
  EXPECT_EQ(c.guestAdd, 0);
}

TEST_F(DayChange, WeatherIsDrawnFromTheFifthDayOnAndAlwaysAnnounced) {
  WeatherHearer hearer;
  bool rained = false, cleared = false;
  // Tries seeds until the fifth day has shown both outcomes, so neither branch goes untested.
  for (std::uint32_t seed = 1; seed < 200 && !(rained && cleared); ++seed) {
    // Day 3 turns into day 4, which draws no weather; day 4 turns into day 5, the first that does.
    for (const std::int64_t dayBefore : {3, 4}) {
      SCOPED_TRACE(std::to_string(seed) + " day " + std::to_string(dayBefore));
      status.statusRand().seed(seed);
      reference.seed(seed);
      status.day = dayBefore;
      status.weather = 1;
      hearer.heard.clear();
      status.changeDayCall();
      // One value in eight means rain: 16 gives 1, 17 gives 0. The reference is drawn from only
      // when the state should draw too, which keeps the streams level.
      const int expected = dayBefore < 4 ? 1 : (reference.get() % 8 == 0 ? 1 : 0);
      EXPECT_EQ(status.weather, expected);
      // Exactly one message per day change is expected, even when the weather stays the same.
      EXPECT_EQ(hearer.heard, std::vector<int>{expected});
      EXPECT_EQ(status.statusRand().get(), reference.get());
      // The conditional picks one of the two flags as an lvalue, and the assignment sets that one.
      if (dayBefore == 4) (expected == 1 ? rained : cleared) = true;
    }
  }
  EXPECT_TRUE(rained && cleared);
}

TEST_F(DayChange, RainHalvesTomorrowsShare) {
  // Settles the same station in a fresh state with the same seed, so the luck is equal and weather
  // is the one difference. The station is returned by value because the state ends with the call.
  auto settle = [this](int weather) {
    game::GameStatus g;
    g.setMasterData(master.data());
    g.statusRand().seed(kSeed);
    g.weather = weather;
    game::STATION s = station(0, 'S', "plain");
    // The share stays below 0.3 + 0.3, so the plan stays under 600 and 2000 places never limit it.
    s.maxGuest = 2000;
    s.exp = 3000;
    g.stationList = {s};
    g.changeDayCall();
    return g.stationList[0];
  };
  const game::STATION clear = settle(0);
  const game::STATION rain = settle(1);
  // With a luck of 0.1 the share would be 0.4 in clear weather and 0.2 in rain. Halving a float is
  // exact, so equality can be tested.
  EXPECT_EQ(rain.degreePercent, clear.degreePercent * 0.5f);
  EXPECT_EQ(rain.oneDayGuest, static_cast<int>(rain.degreePercent * 1000.0f));
  EXPECT_LT(rain.oneDayGuest, clear.oneDayGuest);
}

TEST_F(DayChange, SmallAndMediumStationsMakeTheNextSizesItemsCheaper) {
  struct Case {
    std::vector<std::pair<char, float>> stations;  // size and its type's item power
    float multM, multL;
  };
  // Each multiplier is 10 x (1 - summed power), not below 0. S stations lower M and M stations
  // lower L: in the first case 0.25 + 0.25 gives M 5, and 0.25 gives L 7.5. L stations lower
  // neither.
  const Case cases[] = {
      {{{'S', 0.25f}, {'S', 0.25f}, {'M', 0.25f}, {'L', 0.5f}}, 5.0f, 7.5f},
      {{{'S', 0.5f}}, 5.0f, 10.0f},
      {{{'S', 1.2f}, {'M', 1.5f}}, 0.0f, 0.0f},
      {{{'L', 0.5f}}, 10.0f, 10.0f},
  };
  for (const Case& c : cases) {
    master.types.clear();
    status.stationList.clear();
    for (const auto& [size, power] : c.stations) {
      const std::string id = "t" + std::to_string(master.types.size());
      master.types.push_back(stationType(id, "SML", 1000, 10000, 0.0f, power));
      status.stationList.push_back(station(static_cast<int>(status.stationList.size()), size, id));
    }
    // The same state serves all cases, so the multipliers must be computed afresh: the last case
    // has to return to 10 after the 0 before it.
    status.changeDayCall();
    EXPECT_EQ(status.itemPriceMultM, c.multM) << c.stations.size();
    EXPECT_EQ(status.itemPriceMultL, c.multL) << c.stations.size();
  }
}

TEST_F(DayChange, TypesEvolveBeforeTheirGuestBonusIsSummed) {
  // Every L station qualifies for "grand" today, and its guest power reaches all sizes.
  master.types = {stationType("plain", "SML", 1000, 10000),
                  stationType("grand", "L", 2000, 10000, 0.5f)};
  const char sizes[] = {'S', 'M', 'L', 'X'};
  for (char size : sizes) {
    game::STATION s = station(static_cast<int>(status.stationList.size()), size, "plain");
    // Keeps the places far above any plan, so the capacity rule does not hide the bonus.
    s.maxGuest = 100000;
    s.exp = 2000;
    status.stationList.push_back(s);
  }
  status.changeDayCall();

  EXPECT_EQ(status.stationList[2].stationTypeID, "grand");
  EXPECT_EQ(status.stationList[2].prevStationTypeID, "plain");
  const int maxguest[] = {1000, 1000, 2000, 1000};
  // The 0.5 comes from "grand" alone, so summing before the L station evolves would give no bonus
  // at all.
  const float bonus[] = {0.5f, 0.5f, 0.5f, 0.0f};  // unknown sizes get none
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(sizes[i]);
    const game::STATION& s = status.stationList[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.degreePercent, 0.2f + nextLuck());
    const int base = static_cast<int>(s.degreePercent * static_cast<float>(maxguest[i]));
    // The base is truncated before the bonus is taken and truncated in turn: 301 guests with 0.5
    // become 301 + 150 = 451.
    EXPECT_EQ(s.oneDayGuest, base + static_cast<int>(bonus[i] * static_cast<float>(base)));
  }
}

TEST_F(DayChange, GoldStopsAtItsCeiling) {
  game::STATION s = station(0, 'S', "plain");
  s.oneDayGuest = 20;
  status.stationList = {s};
  // Twenty guests would carry the gold 10 past the ceiling.
  status.money = game::GameStatus::kMoneyMax - 10;
  status.changeDayCall();
  EXPECT_EQ(status.money, game::GameStatus::kMoneyMax);
}

TEST_F(DayChange, TheNewDayIsSavedCheckedForTrophiesAndLogged) {
  // The day goes from 9 to 10 before the trophies are checked, so a goal of 10 is met and 11 is
  // not.
  master.trophies = {economytest::trophy("days", "日数", 10),
                     economytest::trophy("later", "日数", 11)};
  game::STATION first = station(0, 'S', "plain");
  first.oneDayGuest = 40;
  game::STATION second = station(1, 'M', "plain");
  second.oneDayGuest = 60;
  status.stationList = {first, second};
  status.nowstation = 1;
  status.day = 9;
  status.money = 500;
  status.cost = 2500;
  engine::JavaBridgeRecorder bridge;
  bridge.answer("logCustomEvent", "(JJJI)V", std::monostate{});
  status.changeDayCall();

  EXPECT_EQ(master.trophies[0].state, 1);
  EXPECT_EQ(master.trophies[1].state, 0);
  const auto calls = bridge.calls();
  ASSERT_EQ(calls.size(), 1u);
  // Day, gold after income (500 + 40 + 60), cost and the day's guests, with three longs and an int
  // as the signature demands.
  const std::vector<engine::JavaValue> logged = {std::int64_t{10}, std::int64_t{600},
                                                 std::int64_t{2500}, std::int32_t{100}};
  EXPECT_EQ(calls[0].args, logged);

  // A second state reads the files back, which shows that the day change saved by itself.
  game::GameStatus loaded;
  loaded.setMasterData(master.data());
  ASSERT_TRUE(loaded.loadAll());
  EXPECT_EQ(loaded.day, 10);
  EXPECT_EQ(loaded.money, 600);
  EXPECT_EQ(loaded.getTrophyflag("days"), 1);
  ASSERT_EQ(loaded.stationList.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(loaded.stationList[i].logPeople0, status.stationList[i].logPeople0);
    EXPECT_EQ(loaded.stationList[i].oneDayGuest, status.stationList[i].oneDayGuest);
    EXPECT_EQ(loaded.stationList[i].exp, status.stationList[i].exp);
  }
  // Compares addresses: the loaded state must resolve its current station to the master data's own
  // entry.
  EXPECT_EQ(loaded.getNowSysStationType(), &master.types[0]);
}

}  // namespace
