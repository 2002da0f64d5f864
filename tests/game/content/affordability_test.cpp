/// @file The economy's first step on the shipped data: what a new game can buy on its first day.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/content/ContentFixture.h"
#include "game/content/WeekFigures.h"

namespace {

using stationtest::ContentTest;

// A new game starts with 1000 gold and one S station, whose 3000 of cost capacity are all free.
constexpr std::int64_t kNewGameMoney = 1000;
constexpr std::int64_t kNewGameFreeCost = 3000;

TEST_F(ContentTest, ANewGameBuysAGateAndABenchAtTheirSmallStationPrices) {
  const game::OBJ_ITEM* gate = data->getObjItem("無人かいさつ1x1");
  const game::OBJ_ITEM* bench = data->getObject("ベンチ", 1, 0);
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(bench, nullptr);
  // At an S station an item costs its own price.
  EXPECT_LE(gate->price + bench->price, kNewGameMoney);
  EXPECT_LE(gate->cost + bench->cost, kNewGameFreeCost);
}

// The first week's purchases at the S station, from what the seeded week earned (week_run_test
// measures it, guests and facilities together): the kiosk and a lamp over each half of the doors,
// in gold and in free cost.
TEST_F(ContentTest, AFirstWeeksIncomeBuysTheKioskAndTwoLamps) {
  const game::OBJ_ITEM* gate = data->getObjItem("無人かいさつ1x1");
  const game::OBJ_ITEM* bench = data->getObject("ベンチ", 1, 0);
  const game::OBJ_ITEM* kiosk = data->getObjItem("小さな売店");
  const game::OBJ_ITEM* lamp = data->getObjItem("街灯L1_1");
  ASSERT_NE(gate, nullptr);
  ASSERT_NE(bench, nullptr);
  ASSERT_NE(kiosk, nullptr);
  ASSERT_NE(lamp, nullptr);
  const std::int64_t left = kNewGameMoney - gate->price - bench->price;
  EXPECT_LE(kiosk->price + 2 * lamp->price, left + stationtest::kWeekIncome);
  EXPECT_LE(gate->cost + bench->cost + kiosk->cost + 2 * lamp->cost, kNewGameFreeCost);
}

}  // namespace
