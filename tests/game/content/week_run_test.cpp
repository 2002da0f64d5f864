/// @file A first week of the shipped game, headless: a small station with the first day's
/// purchases runs seven days on a fast clock with every generator that moves the figures seeded,
/// each day's result tapped through, and the save of the last day holds what the week made.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StationRun.h"
#include "game/content/WeekFigures.h"

namespace {

class WeekRunTest : public stationtest::StationRunTest {
 protected:
  /// A day of five real minutes at a quarter-second step: 1,200 steps a day. The day change's
  /// figures come from the plan and the stream, not from how long the day lasted.
  static constexpr int kDayMinutes = 5;

  void furnish() {
    placeFirstPurchases();
    game::GameManager* manager = game::GameManager::getReference();
    ASSERT_TRUE(manager->updatePass());
    dynamic_cast<game::GameManagerImplement*>(manager)->finishPassUpdate();
    ASSERT_TRUE(manager->savePass());
    status().nowStationUpdate();
    // The spawner and the dispatch start again with the gates as they now stand.
    send(game::msgStationMode());
  }

  struct Day {
    int weather;
    std::int64_t money;
    int guests;
    int exp;
    bool operator==(const Day& o) const {
      return weather == o.weather && money == o.money && guests == o.guests && exp == o.exp;
    }
  };
  /// Runs to the end of the seventh day change and until its result has been answered.
  std::vector<Day> week() {
    std::vector<Day> days;
    const std::int64_t first = status().day;
    std::int64_t seen = first;
    // Seven days and room for the results and talks; a clock held for good ends the loop.
    for (int step = 0; step < 7 * 2000 && days.size() < 7; ++step) {
      if (!settle()) frames(1, kDt);
      if (status().day != seen) {
        seen = status().day;
        const game::STATION& station = status().getNowStation();
        days.push_back({status().weather, status().money, station.lastDayGuest, station.exp});
      }
    }
    // The last result, answered, and a moment of the new day.
    for (int step = 0; step < 400; ++step)
      if (!settle()) frames(1, kDt);
    return days;
  }
};

TEST_F(WeekRunTest, ASeededWeekEarnsTheSameAndItsSaveLoads) {
  // Weather, gold, guests and experience at the end of each day change.
  const std::vector<Day> pinned = {
      {0, 568, 18, 18},  {0, 582, 14, 32},   {0, 619, 37, 69},    {0, 739, 120, 189},
      {0, 834, 95, 284}, {0, 993, 159, 430}, {0, 1152, 159, 430},
  };
  testing::internal::CaptureStderr();
  launch();
  seedAll(stationtest::kWeekSeed);
  furnish();
  send(game::msgTimeSpeed(kDayMinutes));
  const std::int64_t start = status().money;
  const std::int64_t firstDay = status().day;
  const std::vector<Day> days = week();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("station error"), std::string::npos) << log;
  ASSERT_EQ(days.size(), 7u);
  for (std::size_t i = 0; i < days.size(); ++i)
    EXPECT_EQ(days[i], pinned[i]) << "day " << i + 1 << " is {" << days[i].weather << ", "
                                  << days[i].money << ", " << days[i].guests << ", " << days[i].exp
                                  << "}";
  EXPECT_EQ(days.back().money - start, stationtest::kWeekIncome);
  EXPECT_EQ(resultDays.size(), 7u);
  const Day last = {status().weather, status().money, status().getNowStation().lastDayGuest,
                    status().getNowStation().exp};

  // The next start reads the week back from the saves.
  quit();
  launch();
  EXPECT_EQ(status().day, firstDay + 7);
  const Day loaded = {status().weather, status().money, status().getNowStation().lastDayGuest,
                      status().getNowStation().exp};
  // The day's guests are taken by the event check once counted, so they are compared as left.
  EXPECT_EQ(loaded, last);
  EXPECT_EQ(loaded.money, pinned.back().money);
  EXPECT_EQ(loaded.exp, pinned.back().exp);
  EXPECT_EQ(loaded.weather, pinned.back().weather);
}

}  // namespace
