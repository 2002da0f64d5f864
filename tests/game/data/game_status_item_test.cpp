/// @file Items: unlocking and owning them, and their prices and removal fees by station size.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "core/PrefsFile.h"

namespace {

using economytest::EconomyTest;
using ItemTest = EconomyTest;

// The flag goes from 1, owned but new, to 2 once openItem has been called. getItem returns true
// for the first copy only; later copies raise the count and leave the flag alone.
TEST_F(ItemTest, GettingAnItemUnlocksItAndCountsUpToTheCap) {
  EXPECT_TRUE(status.getItem("bench"));
  EXPECT_EQ(status.itemTable["bench"].flag, 1);
  EXPECT_EQ(status.itemTable["bench"].count, 1);
  EXPECT_TRUE(status.isNewItem("bench"));
  EXPECT_TRUE(status.isGetItem("bench"));

  EXPECT_FALSE(status.getItem("bench"));
  EXPECT_EQ(status.itemTable["bench"].count, 2);

  status.openItem("bench");
  EXPECT_FALSE(status.getItem("bench"));
  EXPECT_EQ(status.itemTable["bench"].flag, 2);
  EXPECT_FALSE(status.isNewItem("bench"));

  // Starts at the cap, so one more copy must leave the count where it is.
  status.itemTable["lamp"] = {2, game::GameStatus::kItemCountMax};
  EXPECT_FALSE(status.getItem("lamp"));
  EXPECT_EQ(status.itemTable["lamp"].count, game::GameStatus::kItemCountMax);
}

// Each question adds the missing item to the table with zeros, so the save that follows writes
// "0,0,0" for ids that nobody ever gained.
TEST_F(ItemTest, AskingAboutAnItemFilesItLockedInTheSavedTable) {
  EXPECT_TRUE(status.isLockItem("asked"));
  EXPECT_FALSE(status.isGetItem("other"));
  EXPECT_FALSE(status.isNewItem("third"));
  ASSERT_TRUE(status.saveOpenItem());

  core::PrefsFile file;
  ASSERT_TRUE(file.load("hrut.ito"));
  for (const char* id : {"asked", "other", "third"}) {
    ASSERT_EQ(file.getMap().count(id), 1u) << id;
    EXPECT_EQ(file.getMap().at(id), "0,0,0") << id;
  }
}

TEST_F(ItemTest, PricesAndFeesFollowTheStationSize) {
  struct Case {
    char size;
    float multM, multL;
    std::int64_t price, buy, fee;
  };
  // M costs twice the price plus that amount times multM: 200 + 200 x 10 = 2200. L does the same
  // with four times the price and multL. The fee is 5, 6 or 7 times the price for S, M and L, and
  // stays exact where the purchase price is rounded: 6 x 16777217 = 100663302.
  const Case cases[] = {
      {'S', 10.0f, 10.0f, 100, 100, 500},
      {'M', 10.0f, 10.0f, 100, 2200, 600},
      {'M', 0.0f, 10.0f, 100, 200, 600},
      {'L', 10.0f, 10.0f, 100, 4400, 700},
      {'L', 10.0f, 0.0f, 100, 400, 700},
      {'X', 10.0f, 10.0f, 100, 1000, 1000},
      // Worked in float: the product is rounded before the sum (fused, this would be 539).
      {'M', 1.69999981f, 10.0f, 100, 540, 600},
      // Above 2^24 the float loses the last digits: 2 x 16777217 x 1.5 is 50331651 exactly.
      {'M', 0.5f, 10.0f, 16777217, 50331648, 100663302},
  };
  for (const Case& c : cases) {
    status.stationList = {economytest::station(0, c.size, "t")};
    status.nowstation = 0;
    status.itemPriceMultM = c.multM;
    status.itemPriceMultL = c.multL;
    game::OBJ_ITEM item;
    item.price = c.price;
    EXPECT_EQ(status.getItemPrice(item), c.buy) << c.size << " " << c.multM << " " << c.price;
    EXPECT_EQ(status.delItemPrice(item), c.fee) << c.size << " " << c.price;
  }
}

TEST_F(ItemTest, AddMaxCostRaisesFreeAndGainedCapacity) {
  status.cost = 1200;
  status.getCost = 300;
  // Returns the raised getCost, 300 + 500, and not the raised cost.
  EXPECT_EQ(status.addMaxCost(500), 800);
  EXPECT_EQ(status.cost, 1700);
  EXPECT_EQ(status.getCost, 800);
}

}  // namespace
