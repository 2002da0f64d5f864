/// @file The guest figures of the station that stands in the scene: lit and rain-covered path
/// points, the day's curve from the lighting of the train doors, the capacities and the plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/StationObjectFixture.h"
#include "game/data/UseIdList.h"
#include "game/obj/objKaisatuAcc.h"

namespace {

using engine::Vec3;

/// A gate that reaches a door or not, as the test says, and counts its door updates.
class objTestGate : public game::objKaisatuAcc {
 public:
  explicit objTestGate(const game::objRecordArgs& args) { create(args); }
  bool isDoor() override { return door; }
  bool isNowTimeUse() override { return door; }
  void dataUpdate() override { ++updates; }
  bool door = true;
  int updates = 0;
};

class StationGuestFigures : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    game::EntryObjClass<objTestGate, game::objRecordArgs>("objTestGate");
    for (const char* use : {"無", "扉", "出", "照", "雨"}) data->addUseID(use);
    box("post.glb", {-0.05f, 0.0f, -0.05f}, {0.05f, 1.0f, 0.05f});
    readModels("model/post.xml",
               "<model id=\"post\"><file name=\"post.glb\"/><shader name=\"unlit\"/>"
               "<point xyz=\"0,0,0\" dir=\"0,0,-1\"/></model>");
    // Night hours weigh 1 each (15 of them), day hours 4.5 (10 of them): the night is a
    // quarter of the day's 60.
    curve.id = "町";
    curve.total = 60.0f;
    for (int h = 0; h <= 24; ++h)
      curve.points.push_back({static_cast<float>(h) / 24.0f, h >= 7 && h <= 16 ? 4.5f : 1.0f});
    type.id = "town";
    type.maxguest = 200;
    type.maxexp = 1000;
    type.maxattr = 1000;
    type.attributeRatio = 1.0f;
    game::GameStatus::MasterData master;
    master.stationType = [this](const std::string& id) -> const game::SYS_STATIONTYPE* {
      return id == type.id ? &type : nullptr;
    };
    master.guestPop = [this](const std::string& id) -> const game::SYS_GUESTPOP* {
      return id == curve.id ? &curve : nullptr;
    };
    status->setMasterData(master);
    game::STATION& s = status->getNowStation();
    s.homeNum = 7;
    s.homeSize = 'S';
    s.stationTypeID = "town";
    s.degreePercent = 0.5f;
  }
  void TearDown() override {
    manager->finishPassUpdate();
    StationObjectTest::TearDown();
  }

  game::objPutBase* facility(const std::string& model, float x, const std::string& use = "",
                             float reach = 0.0f, int capacity = 0,
                             const std::string& program = "objTestPut") {
    item(model, program);
    game::OBJ_ITEM& it = *items.back();
    it.use = game::UseIdList::getUseID(use);
    it.prgVal1 = reach;
    it.workVal1 = capacity;
    game::STATION_OBJ record;
    record.item = it;
    return dynamic_cast<game::objPutBase*>(game::NewObjClass(
        program, game::objRecordArgs{&record, manager->get3DNode(), Vec3(x, 0.0f, 0.5f), {}}));
  }
  objTestGate* gate(int capacity) {
    return dynamic_cast<objTestGate*>(facility("unit", 1.0f, "", 0.0f, capacity, "objTestGate"));
  }
  void build() {
    ASSERT_TRUE(manager->updatePass());
    manager->finishPassUpdate();
  }
  /// The grid point of row 0 at x = c + 0.5.
  bool lit(int c) { return manager->isPassBitLight(c); }
  bool rain(int c) { return manager->isPassBitRain(c); }
  const std::vector<std::uint16_t>& doors() { return manager->getPass("扉"); }

  game::SYS_GUESTPOP curve;
  game::SYS_STATIONTYPE type;
};

TEST_F(StationGuestFigures, LampsAndCoversLightThePointsWithinTheirReach) {
  facility("unit", 10.0f, "照", 4.5f);
  facility("unit", 30.0f, "雨", 1.0f);
  // The post's own point is lit and covered through the item's own settings only.
  game::objPutBase* own = facility("post", 20.5f);
  own->getSTATION_OBJ().item.light = 1;
  own->getSTATION_OBJ().item.rain = 1;
  build();
  manager->addPassBitLight(0);  // left from before: cleared first
  status->nowStationUpdate();

  EXPECT_FALSE(lit(0));
  EXPECT_FALSE(lit(4));  // x 4.5: 5.5 away from the lamp
  for (int c = 5; c <= 14; ++c) {  // x 5.5 to 14.5, the ends included
    EXPECT_TRUE(lit(c)) << c;
    EXPECT_FALSE(rain(c)) << c;
  }
  EXPECT_FALSE(lit(15));
  EXPECT_TRUE(lit(29) && rain(29) && lit(30) && rain(30));  // x 29.5 and 30.5 under the cover
  EXPECT_FALSE(lit(31) || rain(28));
  ASSERT_EQ(own->getSTATION_OBJ().passIndexs.size(), 1u);
  const int ownPoint = own->getSTATION_OBJ().passIndexs[0];
  EXPECT_TRUE(manager->isPassBitLight(ownPoint) && manager->isPassBitRain(ownPoint));
  EXPECT_FALSE(lit(20));  // the grid point it links to is not its own
}

TEST_F(StationGuestFigures, DarkDoorsLoseTheNightShareOfTheDaysGuests) {
  struct Case {
    bool lamp;
    float nightLoss;
    int maxGuest;
    float dueAt12;  // the curve's value at 12:00
  };
  // Dark: the night hours count for nothing and the ten day hours share the day; lit: the
  // whole curve, 7 + 6 × 4.5 = 34 of 60 by 12:00.
  for (const Case c : {Case{false, 0.25f, 75, 0.6f}, Case{true, 0.0f, 100, 34.0f / 60.0f}}) {
    SCOPED_TRACE(c.lamp);
    if (c.lamp) facility("unit", 20.0f, "照", 40.0f);
    gate(100);
    build();
    ASSERT_FALSE(doors().empty());
    status->nowStationUpdate();
    EXPECT_FLOAT_EQ(status->popNightLoss, c.nightLoss);
    EXPECT_EQ(status->getNowStation().maxGuest, c.maxGuest);
    ASSERT_EQ(status->popData.size(), 25u);
    EXPECT_FLOAT_EQ(status->popData[12].value, c.dueAt12);
    EXPECT_EQ(status->popData.back().value, 1.0f);
    EXPECT_EQ(status->popName, "町");
    EXPECT_EQ(status->popTotal, 60.0f);
    game::objPutBase::List::instance().forEach([](game::objPutBase& f) { f.removeFromParent(); });
    frame(0.0f);
  }
}

TEST_F(StationGuestFigures, EveryFacilityUpdatesBeforeTheCurveFollowsTheDoors) {
  objTestGate* g = gate(10);
  build();
  status->nowStationItemUpdate();
  EXPECT_EQ(g->updates, 1);
  EXPECT_EQ(status->popData.size(), 25u);

  // Without door points, or without the town's curve, the curve stays as it was.
  status->popData = {{0.0f, 0.0f}, {1.0f, 1.0f}};
  status->popNightLoss = 0.5f;
  curve.id = "村";
  status->nowStationPopTimeUpdate();
  EXPECT_EQ(status->popData.size(), 2u);
  curve.id = "町";
  manager->loadNowPass();  // no files: an empty network
  status->nowStationPopTimeUpdate();
  EXPECT_EQ(status->popData.size(), 2u);
  EXPECT_EQ(status->popNightLoss, 0.5f);
}

TEST_F(StationGuestFigures, WithoutAGateThatReachesADoorTheStationPlansNobody) {
  gate(100)->door = false;
  build();
  game::STATION& s = status->getNowStation();
  s.oneDayGuest = 80;
  s.oneDayTrainGuest = 80;
  status->nowStationUpdate();
  EXPECT_EQ(s.maxGuest, 0);
  EXPECT_EQ(s.oneDayGuest, 0);
  EXPECT_EQ(s.oneDayTrainGuest, 0);
}

TEST_F(StationGuestFigures, ThePlanChangesButTheGuestsCountedTodayStay) {
  facility("unit", 20.0f, "照", 40.0f);
  gate(60);
  build();
  status->nowStationItemUpdate();  // the curve, as the world build leaves it
  game::STATION& s = status->getNowStation();
  status->time = 900.0f;  // 15:00
  s.oneDayGuest = 20;
  s.guestAdd = 3;
  const int before = status->getNowTotalOneDayGuest();
  struct Case {
    int weather;
    int exp;
    int plan;
  };
  // 0.5 × 200 is beyond the 60 the station holds, so the plan is 60 + (0.5 - e) × 60, where e
  // is the type's share of experience, halved in the rain.
  for (const Case c : {Case{0, 0, 90}, Case{0, 500, 60}, Case{1, 500, 75}}) {
    status->weather = c.weather;
    s.exp = c.exp;
    status->nowStationUpdate();
    EXPECT_EQ(s.maxGuest, 60);
    EXPECT_EQ(s.oneDayGuest, c.plan) << c.weather << " " << c.exp;
    EXPECT_EQ(s.oneDayTrainGuest, c.plan);
    EXPECT_EQ(status->getNowTotalOneDayGuest(), before);
  }
  // Within what the station holds the plan is the type's share.
  type.maxguest = 100;
  status->nowStationUpdate();
  EXPECT_EQ(s.oneDayGuest, 50);
  EXPECT_EQ(status->getNowTotalOneDayGuest(), before);
}

TEST_F(StationGuestFigures, TheDayChangeRedrawsTheCurveFromTheDoors) {
  gate(100);
  build();
  ASSERT_TRUE(status->popData.empty());
  status->changeDayCall();
  ASSERT_EQ(status->popData.size(), 25u);
  EXPECT_FLOAT_EQ(status->popNightLoss, 0.25f);  // no lamp: every door is dark
}

}  // namespace
