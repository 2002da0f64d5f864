/// @file The economy's first step on the shipped data: what a new game can buy on its first day.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/content/ContentFixture.h"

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

}  // namespace
