/// @file The train dispatch: trains for full crowds or after an hour from 05:00 on, one at a
/// time, their loads, the test trains before dawn and the restarts.
#include "game/plug/plugTrainControlImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/PassengerStandIns.h"
#include "game/StationObjectFixture.h"
#include "gc/SceneBase.h"
#include "gc/SystemMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"

namespace {

constexpr char kTrainName[] = "objTrain";
constexpr char kTestName[] = "objTrainOperation";
using Trains = std::vector<stationtest::MadeTrain>;

class PlugTrainTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    game::EntryObjClass<stationtest::objTestTrain<kTrainName>, game::objTrainArgs>(kTrainName);
    game::EntryObjClass<stationtest::objTestTrain<kTestName>, game::objTrainArgs>(kTestName);
    stationtest::madeTrains().clear();
    train.id = "電車・緑";
    train.model = "none";
    train.prgVal1 = 1.0f;
    testTrain.id = "test-train";
    testTrain.model = "none";
    data->objItem = [this](const std::string& id) -> const game::OBJ_ITEM* {
      if (id == train.id && haveTrain) return &train;
      if (id == testTrain.id) return &testTrain;
      return nullptr;
    };
    game::GameStatus::MasterData master;
    master.objItem = data->objItem;
    status->setMasterData(master);
    game::STATION& s = status->getNowStation();
    s.homeNum = 7;
    s.homeSize = 'S';
    s.maxGuest = 100;
    s.oneDayTrainGuest = 1000;
  }
  void TearDown() override {
    gc::SceneBase::g_SceneNowChange = false;
    StationObjectTest::TearDown();
  }

  game::plugTrainControlImp* dispatch(float minute) {
    status->time = minute;
    plug = static_cast<game::plugTrainControlImp*>(
        zul::NewArgClass<game::plugBase>("plugTrainControl", static_cast<engine::Scene*>(scene)));
    step();
    return plug.get();
  }
  void step() { plug->execute(1.0f / 60.0f); }
  void at(float minute) {
    status->time = minute;
    step();
  }
  /// Runs the clock from one minute to another in steps, and gives the trains made meanwhile.
  Trains run(float from, float to, float stepMinutes = 0.5f) {
    const size_t before = stationtest::madeTrains().size();
    for (float m = from; m <= to; m += stepMinutes) at(m);
    return Trains(stationtest::madeTrains().begin() + static_cast<long>(before),
                  stationtest::madeTrains().end());
  }
  static void depart() {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(game::msgTrainDeparture());
  }
  template <class Msg>
  static void send(const Msg& msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
  /// The name of the action that ran last; "" while idle.
  std::string current() const {
    const call::Action* act = plug->currentAction();
    return act ? act->name : std::string();
  }
  stationtest::objTestWait* crowd(int settled) {
    return new stationtest::objTestWait(item("unit"), manager->get3DNode(), settled);
  }

  game::OBJ_ITEM train;
  game::OBJ_ITEM testTrain;
  bool haveTrain = true;
  engine::RefPtr<game::plugTrainControlImp> plug;
};

using Dispatch = game::plugTrainControlImp;

TEST_F(PlugTrainTest, ACrowdOfNineSendsATrainAtTheNextLookAndEightDoesNot) {
  stationtest::objTestWait* waiting = crowd(8);
  crowd(2);
  dispatch(600.0f);
  step();
  ASSERT_EQ(current(), "ACT_Execute");
  EXPECT_TRUE(run(600.5f, 630.0f).empty());
  waiting->guests = 9;
  at(630.5f);  // not a minute since the last look
  step();
  EXPECT_TRUE(stationtest::madeTrains().empty());
  at(631.1f);
  step();
  ASSERT_EQ(stationtest::madeTrains().size(), 1u);
  EXPECT_EQ(stationtest::madeTrains()[0].name, "objTrain");
  EXPECT_EQ(stationtest::madeTrains()[0].item, "電車・緑");

  // One train at a time: nothing more until it has left.
  EXPECT_TRUE(run(631.5f, 720.0f).empty());
  EXPECT_EQ(current(), "ACT_TrainGo");
  waiting->guests = 0;
  depart();
  step();
  step();
  EXPECT_EQ(current(), "ACT_Execute");
  EXPECT_EQ(plug->getLastTrainMinute(), 720.0f);
}

TEST_F(PlugTrainTest, WithoutCrowdsATrainComesAnHourAfterTheLastDeparture) {
  dispatch(300.0f);  // at 05:00 exactly nothing starts
  step();
  EXPECT_EQ(current(), "ACT_Init");
  at(300.5f);
  at(300.5f);
  ASSERT_EQ(current(), "ACT_Execute");
  EXPECT_TRUE(run(301.0f, 360.5f).empty());
  at(361.0f);  // more than an hour: the train is made on the next frame
  const Trains first = run(361.5f, 361.5f);
  ASSERT_EQ(first.size(), 1u);
  // It brings what the trains carry over the day from 05:00:30 to 06:01:30: 2.5625 % of 1000.
  EXPECT_EQ(first[0].value, 25);

  at(380.0f);
  depart();
  step();
  step();
  EXPECT_TRUE(run(380.5f, 440.0f).empty());
  EXPECT_EQ(run(440.5f, 441.0f).size(), 1u);
}

TEST_F(PlugTrainTest, TheLoadScalesByTheTrainAndIsNeverNegative) {
  train.prgVal1 = 1.5f;
  dispatch(700.0f);
  step();
  at(761.0f);
  step();
  ASSERT_EQ(stationtest::madeTrains().size(), 1u);
  const int carried = status->getNowTrainGuest(761.0f) - status->getNowTrainGuest(700.0f);
  EXPECT_EQ(stationtest::madeTrains()[0].value, static_cast<int>(carried * 1.5f));
  EXPECT_GT(carried, 0);

  // The clock set back between the decision and the train: it brings nobody.
  depart();
  step();
  step();
  at(822.0f);
  status->time = 500.0f;
  step();
  ASSERT_EQ(stationtest::madeTrains().size(), 2u);
  EXPECT_EQ(stationtest::madeTrains()[1].value, 0);
}

TEST_F(PlugTrainTest, AMissingTrainMakesNothingAndIsTriedAgainLater) {
  haveTrain = false;
  crowd(20);
  dispatch(600.0f);
  step();
  at(601.5f);  // the crowd is full
  step();
  EXPECT_TRUE(stationtest::madeTrains().empty());
  EXPECT_EQ(current(), "ACT_TrainGo");
  step();  // no departure to wait for: back to the start
  EXPECT_EQ(current(), "ACT_Init");
  haveTrain = true;
  EXPECT_EQ(run(602.0f, 605.0f).size(), 1u);
  EXPECT_EQ(current(), "ACT_TrainGo");

  // A class that cannot be made counts the same as a missing item: "objTrain" filed for other
  // arguments.
  game::EntryObjClass<stationtest::objTestItem, game::objItemArgs>(kTrainName);
  depart();
  step();
  step();
  at(606.5f);
  step();
  step();
  EXPECT_EQ(stationtest::madeTrains().size(), 1u);
  EXPECT_EQ(current(), "ACT_Init");
}

TEST_F(PlugTrainTest, BeforeDawnTestTrainsRunAtTenPastEachHourUsingUpATestDay) {
  status->trainList.push_back({"test-train", 2});
  status->getNowStation().maxGuest = 0;  // no regular trains, test trains all the same
  dispatch(0.0f);
  step();
  ASSERT_EQ(current(), "ACT_TestOperation");
  EXPECT_EQ(status->trainList[0].m_testDay, 1);
  EXPECT_EQ(plug->getTestTrainId(), "test-train");

  std::vector<float> minutes;
  for (float m = 0.0f; m <= 400.0f; m += 0.5f) {
    const size_t before = stationtest::madeTrains().size();
    at(m);
    if (stationtest::madeTrains().size() > before) minutes.push_back(m);
  }
  EXPECT_EQ(minutes, (std::vector<float>{10.0f, 70.0f, 130.0f, 190.0f, 250.0f}));
  for (const stationtest::MadeTrain& t : stationtest::madeTrains()) {
    EXPECT_EQ(t.name, "objTrainOperation");
    EXPECT_EQ(t.item, "test-train");
    EXPECT_EQ(t.value, 200);
  }
  EXPECT_EQ(current(), "ACT_Init");  // no regular service without guests

  // Each restart before dawn uses up a day; with none left there are no test runs.
  status->time = 100.0f;
  send(game::msgChangeDayCall());
  step();
  step();
  EXPECT_EQ(current(), "ACT_TestOperation");
  EXPECT_EQ(status->trainList[0].m_testDay, 0);
  send(game::msgChangeDayCall());
  step();
  step();
  EXPECT_EQ(current(), "ACT_Init");

  // A test train whose item is missing skips its turn; the next is due an hour later.
  status->trainList.push_back({"gone", 1});
  send(game::msgChangeDayCall());
  step();
  step();
  ASSERT_EQ(plug->getTestTrainId(), "gone");
  const size_t made = stationtest::madeTrains().size();
  at(110.0f);
  EXPECT_EQ(plug->getLastTrainMinute(), 110.0f);
  EXPECT_EQ(stationtest::madeTrains().size(), made);
}

TEST_F(PlugTrainTest, RegularServiceFollowsTheTestRunsAfterFive) {
  status->trainList.push_back({"test-train", 1});
  dispatch(250.0f);
  step();
  ASSERT_EQ(current(), "ACT_TestOperation");
  EXPECT_EQ(run(250.5f, 300.0f).size(), 1u);  // at 04:20
  at(300.5f);
  at(300.5f);
  at(300.5f);
  EXPECT_EQ(current(), "ACT_Execute");
}

TEST_F(PlugTrainTest, NothingStepsDuringASceneChangeAndTheEditModeStopsEverything) {
  dispatch(600.0f);
  gc::SceneBase::g_SceneNowChange = true;
  step();
  step();
  EXPECT_EQ(current(), "ACT_Init");
  gc::SceneBase::g_SceneNowChange = false;
  step();
  EXPECT_EQ(current(), "ACT_Execute");

  send(game::msgEditMode());
  step();
  EXPECT_EQ(current(), "");
  crowd(20);
  EXPECT_TRUE(run(600.5f, 800.0f).empty());
  send(game::msgStationMode());
  step();
  step();
  EXPECT_EQ(current(), "ACT_Execute");
  EXPECT_EQ(plug->getLastTrainMinute(), 800.0f);

  // More than 10 seconds away restart the dispatch; 10 do not.
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysTimeGoes(10.0));
  step();
  EXPECT_EQ(current(), "ACT_Execute");
  call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(gc::sysTimeGoes(10.5));
  step();
  EXPECT_EQ(current(), "ACT_Init");
}

}  // namespace
