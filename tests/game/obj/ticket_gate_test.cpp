/// @file The ticket gate: where it may stand, which doors it reaches by day and by night, the
/// boarding groups it releases, and its ruined form's flicker.
#include "game/obj/objKaisatuImp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/PassengerStandIns.h"
#include "game/data/UseIdList.h"
#include "game/obj/LampFixture.h"
#include "game/plug/plugBase.h"
#include "zul/ClassRegistry.h"

namespace {

using engine::Vec3;
using Points = game::objKaisatuImp::Points;

class TicketGateTest : public stationtest::LampTest {
 protected:
  void SetUp() override {
    LampTest::SetUp();
    stationtest::registerTestCharas<0, 1, 2, 3, 4, 5, 6, 7, 8, 9>();
    stationtest::madeGroups().clear();
    for (const char* use : {"無", "扉", "出"}) data->addUseID(use);
    status->getNowStation().homeNum = 7;
    status->time = 720.0f;
    // A lamp like the others, with two entrance points beside its middle that probe a unit
    // toward the platforms; and the paving it stands on.
    box("paving.glb", {-1.0f, 0.0f, -1.0f}, {1.0f, 0.1f, 1.0f});
    readModels("model/gates.xml",
               lamp("gate",
                    std::string("<pointLight renge=\"3\" rgba=\"") + kPointRgb +
                        "\" pos=\"0,2,0\"/><sprites img=\"glow.png\" pos=\"0,2,0\" "
                        "rgba=\"255,255,255,255\"/><color rgba=\"255,255,255,255\"/>"
                        "<color rgba=\"255,200,100,255\"/>"
                        "<point xyz=\"-1,0,0\" dir=\"0,0,1\"/><point xyz=\"1,0,0\" dir=\"0,0,1\"/>") +
                   model("改札地面", "paving.glb"));
    guests = stationtest::guestGroup();
    data->object = [this](const std::string& id) -> const game::OBJECT* {
      return id == "お客さん" && haveGuests ? &guests : nullptr;
    };
    game::objKaisatuImp::random().seed(5u);
  }
  void TearDown() override {
    manager->finishPassUpdate();
    LampTest::TearDown();
  }

  game::objKaisatuImp* gate(float x, float reach = 100.0f, Vec3 rotation = {},
                            const std::string& program = "objKaisatu") {
    item("gate", program);
    items.back()->prgVal1 = reach;
    game::STATION_OBJ record;
    record.item = *items.back();
    return dynamic_cast<game::objKaisatuImp*>(game::NewObjClass(
        program, game::objRecordArgs{&record, manager->get3DNode(), Vec3(x, 0.0f, 0.0f),
                                     rotation}));
  }
  void build() {
    ASSERT_TRUE(manager->updatePass());
    manager->finishPassUpdate();
  }
  const Points& doors() { return manager->getPass("扉"); }

  game::OBJECT guests;
  bool haveGuests = true;
};

TEST_F(TicketGateTest, AGateSnapsToAnEndOfTheStationOrItsBackEdge) {
  struct Case {
    float x;
    Vec3 at;
    float turn;
  };
  // The station runs from 0 to 35; a gate may not stand within 2.5 of either end.
  const Case cases[] = {
      {2.4f, {-1.5f, 0.0f, -2.5f}, 90.0f},  {-0.7f, {-1.5f, 0.0f, -2.5f}, 90.0f},
      {2.5f, {2.5f, 0.0f, -6.5f}, 0.0f},    {3.9f, {3.5f, 0.0f, -6.5f}, 0.0f},
      {32.5f, {32.5f, 0.0f, -6.5f}, 0.0f},  {33.0f, {36.5f, 0.0f, -2.5f}, -90.0f},
  };
  game::objKaisatuImp* g = gate(12.3f, 1.0f, Vec3(10.0f, 45.0f, 20.0f));
  EXPECT_EQ(g->getPosition3D(), Vec3(12.0f, 0.0f, -6.5f));  // snapped when made
  EXPECT_FALSE(g->isRotMove());
  for (const Case& c : cases) {
    g->setPutPosition(Vec3(c.x, 3.0f, -1.0f));
    EXPECT_EQ(g->getPosition3D(), c.at) << c.x;
    EXPECT_EQ(g->getRotation3D(), Vec3(10.0f, c.turn, 20.0f)) << c.x;  // only y is set
  }

  // It stands on its paving.
  gc::Model* paving = nullptr;
  for (engine::Node* child : g->getChildren())
    if (auto* m = dynamic_cast<gc::Model*>(child)) paving = m;
  ASSERT_NE(paving, nullptr);
  EXPECT_EQ(paving->getModelData().id, "改札地面");
  EXPECT_EQ(paving->getPosition3D(), Vec3(0.0f, -0.92f, 0.0f));
}

TEST_F(TicketGateTest, AGateCountsOnlyTheDoorsNearestAlongXThatItsCapacityAllows) {
  build();
  ASSERT_EQ(doors(), (Points{11, 14, 17, 22, 25, 28}));
  game::objKaisatuImp* all = gate(12.0f, 100.0f);
  game::objKaisatuImp* two = gate(12.0f, 2.9f);
  game::objKaisatuImp* none = gate(12.0f, 0.0f);
  EXPECT_FALSE(all->isDoor() || all->isNowTimeUse());  // nothing before the first update
  build();
  status->nowStationItemUpdate();

  const Points own{175, 176};  // its two entrances, at x 11 and 13
  ASSERT_EQ(all->getDayPoints(), own);
  // Nearest first along x from 12; every door is reachable.
  const Points nearest{11, 14, 17, 22, 25, 28};
  EXPECT_EQ(all->getDayDoors(), (std::vector<Points>{nearest, nearest}));
  EXPECT_EQ(two->getDayDoors(), (std::vector<Points>{{11, 14}, {11, 14}}));
  EXPECT_TRUE(two->isDoor() && two->isNowTimeUse());
  EXPECT_TRUE(none->getDayPoints().empty());
  EXPECT_FALSE(none->isDoor() || none->isNowTimeUse());
  // No door is lit: by day the gate is open, at night it reaches nothing.
  EXPECT_TRUE(all->getNightPoints().empty());
}

TEST_F(TicketGateTest, AtNightOnlyLitDoorsCount) {
  game::objKaisatuImp* all = gate(12.0f, 100.0f);
  game::objKaisatuImp* two = gate(12.0f, 2.0f);
  build();
  manager->addPassBitLight(11);
  manager->addPassBitLight(17);
  all->dataUpdate();
  two->dataUpdate();
  EXPECT_EQ(all->getNightDoors(), (std::vector<Points>{{11, 17}, {11, 17}}));
  EXPECT_EQ(two->getNightDoors(), (std::vector<Points>{{11}, {11}}));

  night();
  EXPECT_FALSE(all->isDay());
  EXPECT_TRUE(all->isNowTimeUse());
  manager->setPassBitFlg(11, 0);
  two->dataUpdate();
  EXPECT_TRUE(two->isDoor());
  EXPECT_FALSE(two->isNowTimeUse());
  // Its releases take this hour's lists: only the lit door 17 is left for the first gate.
  all->dataUpdate();
  for (int i = 0; i < 20; ++i) all->popGuest(1);
  for (const stationtest::MadeGroup& made : stationtest::madeGroups()) EXPECT_EQ(made.target, 17);
  morning();
  EXPECT_TRUE(two->isNowTimeUse());
}

TEST_F(TicketGateTest, AGateMadeAtNightIsLitAndFollowsTheClock) {
  status->time = 1200.0f;
  game::objKaisatuImp* g = gate(12.0f);
  EXPECT_FALSE(g->isDay());
  LampState lit = state(g);
  EXPECT_TRUE(lit.point && lit.sprites);
  EXPECT_EQ(lit.colour, kNight);
  morning();
  EXPECT_TRUE(g->isDay());
  lit = state(g);
  EXPECT_FALSE(lit.point || lit.sprites);
  EXPECT_EQ(lit.colour, kDay);
}

TEST_F(TicketGateTest, AGroupIsDrawnAtAGatePointForOneOfItsDoors) {
  game::objKaisatuImp* g = gate(12.0f, 3.0f, Vec3(0.0f, 30.0f, 0.0f));
  build();
  g->dataUpdate();
  bool apart = false;
  for (int i = 0; i < 60; ++i) EXPECT_EQ(g->popGuest(3), 1);
  ASSERT_EQ(stationtest::madeGroups().size(), 60u);
  for (const stationtest::MadeGroup& made : stationtest::madeGroups()) {
    // The class and the record come from two draws among the first nine passengers.
    EXPECT_GE(made.kind, 0);
    EXPECT_LT(made.kind, 9);
    EXPECT_NE(made.record, "guest9");
    apart = apart || made.record != "guest" + std::to_string(made.kind);
    EXPECT_TRUE(made.position == Vec3(11.0f, 0.0f, -6.5f) ||
                made.position == Vec3(13.0f, 0.0f, -6.5f));
    EXPECT_EQ(made.rotation, g->getRotation3D());
    EXPECT_EQ(made.num, 3);
    EXPECT_EQ(made.boarding, 1);
    EXPECT_TRUE(made.target == 11 || made.target == 14 || made.target == 17) << made.target;
  }
  EXPECT_TRUE(apart);

  stationtest::madeGroups().clear();
  EXPECT_EQ(g->popTelGuest(2), 1);
  ASSERT_EQ(stationtest::madeGroups().size(), 1u);
  EXPECT_EQ(stationtest::madeGroups()[0].kind, 9);
  EXPECT_EQ(stationtest::madeGroups()[0].record, "guest9");
  EXPECT_EQ(stationtest::madeGroups()[0].num, 2);
}

TEST_F(TicketGateTest, AShortOrMissingPassengerGroupReleasesWhatItCan) {
  game::objKaisatuImp* g = gate(12.0f);
  game::objKaisatuImp* closed = gate(20.0f, 0.0f);
  build();
  status->nowStationItemUpdate();

  // Four passengers: every draw among them; no tenth for the telephone.
  guests = stationtest::guestGroup(4);
  for (int i = 0; i < 40; ++i) g->popGuest(1);
  EXPECT_EQ(stationtest::madeGroups().size(), 40u);
  for (const stationtest::MadeGroup& made : stationtest::madeGroups()) EXPECT_LT(made.kind, 4);
  stationtest::madeGroups().clear();
  EXPECT_EQ(g->popTelGuest(1), 1);
  guests = stationtest::guestGroup(9);
  EXPECT_EQ(g->popTelGuest(1), 1);
  haveGuests = false;
  EXPECT_EQ(g->popGuest(1), 1);
  EXPECT_TRUE(stationtest::madeGroups().empty());

  // A gate that reaches no door releases nothing, and says 1 all the same; so does a
  // passenger class that is not registered.
  haveGuests = true;
  guests = stationtest::guestGroup(10);
  EXPECT_EQ(closed->popGuest(2), 1);
  EXPECT_EQ(closed->popTelGuest(2), 1);
  guests = stationtest::guestGroup(1);
  guests.items[0].program = "nobody";
  EXPECT_EQ(g->popGuest(2), 1);
  EXPECT_TRUE(stationtest::madeGroups().empty());
}

TEST_F(TicketGateTest, TheWorldBuildGivesASavedGateItsDoorsAndTheStationItsCurve) {
  // A station edited before: its gate saved with its entrances, its network in its files.
  game::objKaisatuImp* edited = gate(12.0f, 2.0f);
  build();
  ASSERT_TRUE(manager->savePass());
  status->getNowStation().obj = {edited->getSTATION_OBJ()};
  edited->removeFromParent();
  frame(0.0f);
  game::SYS_GUESTPOP town;
  town.id = "町";
  town.total = 25.0f;
  for (int h = 0; h <= 24; ++h) town.points.push_back({static_cast<float>(h) / 24.0f, 1.0f});
  game::GameStatus::MasterData master;
  master.guestPop = [&town](const std::string& id) -> const game::SYS_GUESTPOP* {
    return id == town.id ? &town : nullptr;
  };
  status->setMasterData(master);

  engine::RefPtr<game::plugBase> world(
      zul::NewArgClass<game::plugBase>("plugScene", static_cast<engine::Scene*>(scene)));
  game::objKaisatuImp* built = nullptr;
  for (game::objKaisatuAcc& g : game::objKaisatuAcc::List::instance())
    built = dynamic_cast<game::objKaisatuImp*>(&g);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->getDayDoors(), (std::vector<Points>{{11, 14}, {11, 14}}));
  EXPECT_TRUE(built->isNowTimeUse());
  EXPECT_EQ(status->popData.size(), 25u);
  EXPECT_FLOAT_EQ(status->popNightLoss, 15.0f / 25.0f);  // no door is lit
}

class RuinedGateTest : public TicketGateTest {};

TEST_F(RuinedGateTest, ARuinedGateFlickersOnlyAtNightAndReleasesLikeAnyGate) {
  game::objKaisatuImp* g = gate(12.0f, 100.0f, {}, "objKaisaturRuins");
  auto* ruin = dynamic_cast<game::objKaisaturRuinsImp*>(g);
  ASSERT_NE(ruin, nullptr);
  build();
  g->dataUpdate();
  EXPECT_TRUE(g->isNowTimeUse());

  run(10.0f);  // by day the timer stands still and the lamp stays dark
  EXPECT_EQ(ruin->getBurstTimer(), 0.0f);
  EXPECT_FALSE(state(g).point);

  night();
  bool dark = false;
  int bursts = 0;
  float timer = ruin->getBurstTimer();
  for (int f = 0; f < 1500; ++f) {  // 15 seconds of night
    run(0.01f);
    dark = dark || !state(g).point;
    if (ruin->getBurstTimer() > timer) ++bursts;
    timer = ruin->getBurstTimer();
  }
  // The first on the second night frame, then one every 4 to 6 seconds.
  EXPECT_GE(bursts, 3);
  EXPECT_LE(bursts, 4);
  EXPECT_TRUE(dark);
  morning();
  run(3.0f);
  EXPECT_FALSE(state(g).point);  // a burst under way ends with the morning
}

}  // namespace
