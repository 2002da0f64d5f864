/// @file Buying an item into the standing station and taking a placed one off the books.
#include <gtest/gtest.h>

#include <vector>

#include "game/StationObjectFixture.h"

namespace {

class BuyTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    game::STATION& s = status->getNowStation();
    s.homeSize = 'M';
    s.homeNum = 13;
    status->itemPriceMultM = 10.0f;
    status->money = 5000;
    status->cost = 1000;
    status->day = 12;
    bench = item("unit", "objTestPut");
    bench.price = 100;
    bench.cost = 50;
    game::StationObjects::instance().open(manager->get3DNode(), *status);
  }
  std::vector<game::STATION_OBJ> placed() const {
    std::vector<game::STATION_OBJ> out;
    game::StationObjects::instance().collectPlaced(out);
    return out;
  }
  game::OBJ_ITEM bench;
};

TEST_F(BuyTest, BoughtItemStandsInFrontOfTheCameraAndIsPaidFor) {
  manager->get3DCamera()->setPositionX(7.5f);
  status->addNewItem(bench);

  const std::vector<game::STATION_OBJ> now = placed();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].item.id, bench.id);
  EXPECT_EQ(now[0].vPos.x, 7.5f);  // dropping in from above
  EXPECT_EQ(now[0].vPos.z, -2.5f);
  EXPECT_EQ(now[0].buyDay, 12);
  EXPECT_EQ(now[0].cost, 50);
  EXPECT_EQ(status->money, 5000 - 2200);
  EXPECT_EQ(status->cost, 950);
  EXPECT_EQ(status->itemTable[bench.id].flag, 2);
  EXPECT_FALSE(status->isNewItem(bench.id));

  status->money = 100;  // the shop refuses what gold cannot pay; the books do not
  status->addNewItem(bench);
  EXPECT_EQ(status->money, 100 - 2200);

  ASSERT_TRUE(status->saveNowStation());
  EXPECT_EQ(status->getNowStation().obj.size(), 2u);
}

TEST_F(BuyTest, NothingIsChargedForAnObjectTheSceneCannotMake) {
  bench.program = "objNoSuchClass";
  status->addNewItem(bench);
  EXPECT_TRUE(placed().empty());
  EXPECT_EQ(status->money, 5000);
  EXPECT_EQ(status->cost, 1000);
  EXPECT_TRUE(status->isLockItem(bench.id));
}

TEST_F(BuyTest, RemovalChargesTheFeeAndFreesTheCapacity) {
  status->addNewItem(bench);
  game::objBase* object = game::NewObjClass(
      "objTestPut", game::objRecordArgs{
                        &status->getNowStation().obj.emplace_back(), manager->get3DNode(), {}, {}});
  ASSERT_NE(object, nullptr);
  object->getSTATION_OBJ().item = bench;
  object->getSTATION_OBJ().cost = 80;  // what it took when it was placed
  status->stationEdited = 0;

  EXPECT_EQ(status->delItem(object), 600);
  EXPECT_EQ(status->money, 5000 - 2200 - 600);
  EXPECT_EQ(status->cost, 950 + 80);
  EXPECT_EQ(status->stationEdited, 1);
  EXPECT_FALSE(object->isClosed());
}

}  // namespace
