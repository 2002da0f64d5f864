/// @file Buying an item into the standing station and taking a placed one off the books.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "game/StationObjectFixture.h"
#include "game/obj/objPutBase.h"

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

// Every way the books change in a live station: pieces bought and removed the way the shop and
// the edit mode do it, rewards, stations added and rebuilt. After each the books must balance.
TEST_F(BuyTest, CostStaysBalancedOverLongRandomRuns) {
  // The books: the free capacity and what stands in every station make up what the stations
  // hold and the rewards gave. The current station's pieces are the live objects.
  const auto capacityOf = [](char size) { return size == 'S' ? 3000 : size == 'M' ? 6000 : 12000; };
  const auto balance = [&] {
    std::int64_t placedCost = 0;
    std::int64_t capacity = 0;
    for (std::size_t i = 0; i < status->stationList.size(); ++i) {
      const game::STATION& s = status->stationList[i];
      if (static_cast<int>(i) == status->nowstation)
        for (const game::STATION_OBJ& o : placed()) placedCost += o.cost;
      else
        for (const game::STATION_OBJ& o : s.obj) placedCost += o.cost;
      capacity += capacityOf(s.homeSize);
    }
    return status->cost + placedCost - status->getCost - capacity;
  };
  status->getCost = 0;
  status->cost = capacityOf('M');
  ASSERT_EQ(balance(), 0);

  std::mt19937 random(20240601u);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 1500; ++step) {
    const int kind = pick(100);
    const int stations = static_cast<int>(status->stationList.size());
    const int other = 1 + (stations > 1 ? pick(stations - 1) : 0);
    if (kind < 40) {
      bench.cost = 50 * pick(40);
      ASSERT_TRUE(status->addNewItem(bench));
    } else if (kind < 75) {
      std::vector<game::objPutBase*> standing;
      game::objPutBase::List::instance().forEach([&](game::objPutBase& piece) {
        if (!piece.isClosed() && piece.getParent()) standing.push_back(&piece);
      });
      if (!standing.empty()) {
        game::objPutBase* gone =
            standing[static_cast<std::size_t>(pick(static_cast<int>(standing.size())))];
        (void)status->delItem(gone);
        gone->removeFromParent();
      }
    } else if (kind < 85) {
      (void)status->addMaxCost(100 * pick(10));
    } else if (kind < 92) {
      if (stations < game::GameStatus::kStationFileMax)
        status->addStation("駅", pick(3), pick(3), false);
    } else if (other < stations) {
      status->setStationParam(other, pick(3), pick(3));
    }
    ASSERT_EQ(balance(), 0) << "step " << step << " kind " << kind;
  }
}

}  // namespace
