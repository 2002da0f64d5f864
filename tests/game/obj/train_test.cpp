/*
 * Drives trains through a station step by step and checks what shows from outside: the chain of
 * cars, position and speed, sounds, messages and the groups put down at the doors. A test sets the
 * platform count and exits first, because the stop, the number of cars and the doors follow from
 * them, then makes the train and steps until a state or message appears. The usual course is run
 * in, brake, arrive, let off, depart and run out; later tests break into it with the edit mode or
 * the day change. Tests that watch a train leave hold it in a RefPtr, since they still read it
 * after it has lost its parent.
 */
#include "game/obj/objTrainImp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "game/obj/TrainFixture.h"
#include "game/obj/effBase.h"
#include "game/obj/objTrainDraw.h"
#include "gc/Model.h"

namespace {

using engine::Vec3;
using game::objTrainImp;
using Strings = std::vector<std::string>;

// 100 km/h in units per second, with one unit to the metre: 100 * 1000 / 3600 is about 27.78, or
// 0.46 units in a sixtieth of a second.
constexpr float kFullSpeed = 100.0f * 1000.0f / 3600.0f;

class StationTrainTest : public stationtest::TrainTest {
 protected:
  objTrainImp* train(int passengers, const std::string& model = "painted") {
    return make<objTrainImp>("objTrain", model, passengers);
  }
  // Looks only at the first message heard, so it stays true once a departure follows. A train sent
  // off before its stop has the departure in front and never counts as arrived.
  bool arrived() { return !hearer().heard.empty() && hearer().heard.front() == "arrival"; }
  // The mesh reaches back from the car's origin along negative z, so its lower z bound with the
  // sign turned is the car's length.
  static float carLength(const gc::Model& car) {
    return -car.getMeshByIndex(0)->getAABB().min.z;
  }
  static void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
  }
};

TEST_F(StationTrainTest, CarsHangOneBehindTheOtherAsManyAsThePlatformsHold) {
  // The pairs sit on both sides of each step in the car count: 6 platforms still get one car and 7
  // get two, 12 keep two and 13 get five, 24 keep five and 25 get ten.
  const struct {
    int homeNum;
    size_t cars;
  } cases[] = {{6, 1}, {7, 2}, {12, 2}, {13, 5}, {24, 5}, {25, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.homeNum);
    status->getNowStation().homeNum = c.homeNum;
    objTrainImp* t = train(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getParent(), manager->get3DNode());
    // The stop lies one platform of 5 units short of the far end: 7 platforms are 35 units long
    // and give 30.
    EXPECT_EQ(t->getStopPosition(), c.homeNum * 5.0f - 5.0f);
    const std::vector<gc::Model*>& cars = t->getCars();
    ASSERT_EQ(cars.size(), c.cars);
    EXPECT_EQ(t->getLights().size(), 3 * c.cars);
    for (size_t i = 0; i < cars.size(); ++i) {
      const gc::Model& car = *cars[i];
      // The mesh tells the variant: head first, the last car of two or more at the back.
      const float want = i == 0 ? kHeadLength : i + 1 == cars.size() ? kTailLength : kMiddleLength;
      EXPECT_EQ(carLength(car), want) << i;
      EXPECT_NE(dynamic_cast<const game::objTrainDraw*>(&car), nullptr);
      // Only the head hangs on the train itself and carries the turn of 90 degrees. Each further
      // car is a child of the one before, set back by that car's length and not turned again, so a
      // wrong length would shift every car behind it.
      if (i == 0) {
        EXPECT_EQ(car.getParent(), t);
        EXPECT_EQ(car.getPosition3D(), Vec3(0.0f, -0.9f, 1.5f));
        EXPECT_EQ(car.getRotation3D(), Vec3(0.0f, 90.0f, 0.0f));
      } else {
        EXPECT_EQ(car.getParent(), cars[i - 1]);
        EXPECT_EQ(car.getPosition3D(), Vec3(0.0f, 0.0f, -carLength(*cars[i - 1])));
        EXPECT_EQ(car.getRotation3D(), Vec3());
      }
    }
    t->removeFromParent();
  }
}

TEST_F(StationTrainTest, EveryCarCarriesThreeWindowLightsAndABoxShadow) {
  status->getNowStation().homeNum = 7;
  objTrainImp* t = train(0, "plain");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getCars().size(), 2u);
  EXPECT_EQ(dynamic_cast<game::objTrainDraw*>(t->getCars()[0]), nullptr);  // not painted
  const float lightZ[] = {-4.0f, -7.0f, -10.0f};
  for (size_t c = 0; c < 2; ++c) {
    gc::Model* car = t->getCars()[c];
    for (size_t j = 0; j < 3; ++j) {
      // The lights form one flat list in car order, three to a car, so the second car's are at 3,
      // 4 and 5.
      game::effBase* light = t->getLights()[3 * c + j];
      EXPECT_EQ(light->getParent(), car);
      EXPECT_EQ(light->getPosition3D(), Vec3(2.0f, 2.5f, lightZ[j]));
      expectNear(light->getRotation3D(), Vec3(35.0f, 90.0f, 0.0f));
    }
    // The lights are children of the car too, so the shadow is picked out by its model id; the
    // pointer stays null if there is none.
    gc::Model* shadow = nullptr;
    for (engine::Node* child : car->getChildren()) {
      auto* model = dynamic_cast<gc::Model*>(child);
      if (model && model->getModelData().id == "箱影") shadow = model;
    }
    ASSERT_NE(shadow, nullptr);
    // The shadow is measured from its own car: half a unit shorter than the car, and set half a
    // unit behind the car's middle.
    const float depth = carLength(*car);
    expectNear(shadow->getPosition3D(), Vec3(-0.5f, 0.1f, -0.5f * depth - 0.5f));
    EXPECT_FLOAT_EQ(shadow->getScaleX(), 2.6f);
    EXPECT_FLOAT_EQ(shadow->getScaleZ(), depth - 0.5f);
    EXPECT_EQ(shadow->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(shadow->getOpacity(), 200);
    EXPECT_EQ(shadow->getCameraMask(), game::objBase::kCameraMask);
    EXPECT_EQ(car->getCameraMask(), game::objBase::kCameraMask);
  }
}

TEST_F(StationTrainTest, RunsInBrakesOntoItsStopAndBroadcastsItsArrival) {
  station(7);  // stops at x = 30
  objTrainImp* t = train(0);
  ASSERT_NE(t, nullptr);
  step();
  // The run begins at x = -100 and the first step is already made at full speed, which gives about
  // -99.54.
  EXPECT_NEAR(t->getPositionX(), -100.0f + kFullSpeed / 60.0f, 1e-3f);
  EXPECT_EQ(sounds(), Strings{"sound/se/train-pass2.mp3"});

  // Full speed up to 100 units before the stop, then braking over what is left.
  float seconds = 1.0f / 60.0f;
  // The count starts at one frame for the step made above. MOVE_ACC appears when braking begins,
  // due after 30 units or about 1.08 seconds; the limit of five seconds only ends the loop if it
  // never does.
  while (!(t->getMovePlug().flags & zul::McMovePlug::MOVE_ACC) && seconds < 5.0f) {
    EXPECT_FLOAT_EQ(t->getMovePlug().speed, kFullSpeed);
    step();
    seconds += 1.0f / 60.0f;
  }
  EXPECT_GE(t->getPositionX(), -70.0f);
  // The flag is seen only after a whole step, so the train may be up to two frames, about 0.93
  // units, past the braking point.
  EXPECT_LT(t->getPositionX(), -70.0f + 2.0f * kFullSpeed / 60.0f);
  EXPECT_EQ(sounds(), (Strings{"sound/se/train-pass2.mp3", "sound/se/train-stop1.mp3"}));
  EXPECT_TRUE(hearer().heard.empty());

  while (!arrived() && seconds < 20.0f) {
    step();
    seconds += 1.0f / 60.0f;
  }
  ASSERT_TRUE(arrived());
  // 30 units at full speed, then 100 braking at half of it on average; the plug moves before
  // it slows, so the train reaches its mark a few frames before it would have come to rest.
  const float ideal = 30.0f / kFullSpeed + 200.0f / kFullSpeed;
  // The ideal is 1.08 seconds of running plus 7.2 of braking, 8.28 together, so times from about
  // 7.88 to 8.38 seconds pass.
  EXPECT_GT(seconds, ideal - 0.4f);
  EXPECT_LT(seconds, ideal + 0.1f);
  EXPECT_EQ(t->getPositionX(), 30.0f);
  EXPECT_EQ(t->getParent(), manager->get3DNode());
  EXPECT_EQ(sounds().back(), "sound/se/train-door1.mp3");
  // One more second is well short of the twelve that lead to a departure. It shows that the train
  // stands still on its mark and does not announce itself twice.
  for (int i = 0; i < 60; ++i) step();
  EXPECT_EQ(t->getPositionX(), 30.0f);
  EXPECT_EQ(hearer().heard, Strings{"arrival"});
}

TEST_F(StationTrainTest, WithNobodyToLetOffItRingsAtFiveSecondsAndLeavesAtTwelve) {
  station(7);
  cameraOnStation(7);
  engine::RefPtr<objTrainImp> t(train(0));
  ASSERT_TRUE(stepUntil([&] { return arrived(); }, 20.0f, 0.25f));
  // The arrival's step is the stop's first quarter second.
  float atPlatform = 0.25f;
  // Zero means not rung yet, so only the first step with the bell as the latest sound is kept.
  // Quarter seconds are exact in binary, which lets the sums below be compared for equality.
  float bell = 0.0f;
  while (hearer().heard.size() < 2 && atPlatform < 20.0f) {
    step(0.25f);
    atPlatform += 0.25f;
    if (bell == 0.0f && sounds().back() == "sound/se/train-bell1.mp3") bell = atPlatform;
  }
  // The bell needs more than five seconds: at 5.0 it is still silent, and the next quarter step
  // rings it.
  EXPECT_EQ(bell, 5.25f);
  // Asked for in the first step past 12 seconds, sent as the departure begins in the next.
  EXPECT_EQ(atPlatform, 12.5f);
  EXPECT_EQ(hearer().heard, (Strings{"arrival", "departure"}));
  EXPECT_EQ(sounds(),
            (Strings{"sound/se/train-pass2.mp3", "sound/se/train-stop1.mp3",
                     "sound/se/train-door1.mp3", "sound/se/train-bell1.mp3",
                     "sound/se/train-start2.mp3"}));

  // Back to full speed over 100 units, then on at full speed until it is out of view.
  ASSERT_TRUE(stepUntil([&] { return t->isAction<objTrainImp::ACT_RunEnd>(); }, 20.0f));
  // The stop at 30 plus 100 units of speeding up. The tolerance of one unit leaves room for two
  // frames at full speed.
  EXPECT_NEAR(t->getPositionX(), 130.0f, 1.0f);
  EXPECT_FLOAT_EQ(t->getMovePlug().speed, kFullSpeed);
  ASSERT_TRUE(stepUntil([&] { return t->getParent() == nullptr; }, 30.0f));
  EXPECT_GT(t->getPositionX(), 35.0f);
  EXPECT_EQ(hearer().heard, (Strings{"arrival", "departure"}));
}

TEST_F(StationTrainTest, AFullTenCarTrainEmptiesInFifteenFramesInGroupsOfFour) {
  station(25, {60});
  objTrainImp* t = train(2000);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getPassengers(), 1800);  // 180 a car
  const std::uint16_t exit = manager->getPass("出").at(0);
  // Seeded before the arrival, because the first groups are drawn in the arrival's own step. The
  // same seed repeats the same kinds and looks, on which the counts below depend.
  objTrainImp::random().seed(7);
  ASSERT_TRUE(stepUntil([&] { return arrived(); }, 20.0f));
  // Every frame lets one group off at each of the 30 doors.
  EXPECT_EQ(stationtest::alighted().size(), 30u);
  // Starts at one for the arrival's step. 30 doors over 15 frames make 450 groups, and 450 groups
  // of four are the 1800 passengers, so the door budget and the train run out together.
  int frames = 1;
  while (stationtest::alighted().size() < 450 && frames < 30) {
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 15);
  EXPECT_EQ(t->getDoorBudget(), 0);
  step();
  EXPECT_EQ(stationtest::alighted().size(), 450u);

  const std::vector<float> doors = t->doorPositions(t->getStopPosition());
  // The exact lookup of floats works only while the groups are placed at the very values
  // doorPositions() returns.
  const std::set<float> doorSet(doors.begin(), doors.end());
  std::set<int> kinds;
  std::set<std::string> looks;
  for (const stationtest::Alighted& a : stationtest::alighted()) {
    EXPECT_EQ(a.num, 4);
    EXPECT_EQ(a.boarding, 0);
    EXPECT_EQ(a.target, exit);
    EXPECT_EQ(doorSet.count(a.position.x), 1u) << a.position.x;
    EXPECT_EQ(a.position.y, 0.0f);
    EXPECT_EQ(a.position.z, 0.0f);
    EXPECT_EQ(a.rotation, Vec3(0.0f, 180.0f, 0.0f));
    kinds.insert(a.kind);
    looks.insert(a.item);
  }
  // Class and look come from two draws among the first nine passengers, never the caller.
  EXPECT_EQ(kinds.size(), 9u);
  EXPECT_EQ(kinds.count(9), 0u);
  EXPECT_EQ(looks.size(), 9u);
  EXPECT_EQ(looks.count("guest9"), 0u);
}

TEST_F(StationTrainTest, DoorsStandWhereThePathNetworkPutsItsDoorPoints) {
  // One station for each train length: 1, 2, 5 and 10 cars. With 3 platforms the stop is 10, the
  // first door stands 1.5 behind it at 8.5, and the others follow 3.1 apart at about 5.4 and 2.3.
  for (int homeNum : {3, 7, 13, 25}) {
    SCOPED_TRACE(homeNum);
    station(homeNum);
    objTrainImp* t = train(0);
    ASSERT_NE(t, nullptr);
    const std::vector<float> doors = t->doorPositions(t->getStopPosition());
    const std::vector<std::uint16_t> points = manager->getDoorPointCalc();
    ASSERT_EQ(doors.size(), points.size());
    // The lists are compared index by index, so the network must list its door points in the same
    // order as the train, from the head backwards.
    for (size_t i = 0; i < doors.size(); ++i)
      EXPECT_EQ(manager->getNearPassIndex(doors[i], 0.0f), points[i]) << i;
    if (homeNum == 3) {
      EXPECT_EQ(doors, (std::vector<float>{8.5f, 8.5f - 3.1f, 8.5f - 6.2f}));
    }
    t->removeFromParent();
  }
}

TEST_F(StationTrainTest, AOneCarTrainLetsItsPassengersOffAtItsThreeDoors) {
  station(3, {2});
  objTrainImp* t = train(40);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->getCars().size(), 1u);
  ASSERT_TRUE(stepUntil([&] { return arrived(); }, 20.0f));
  // The second message is the departure, so nobody else can get off after it. The sum must then be
  // exactly 40, however the groups of one to four were drawn.
  ASSERT_TRUE(stepUntil([&] { return hearer().heard.size() == 2; }, 20.0f));
  int off = 0;
  for (const stationtest::Alighted& a : stationtest::alighted()) {
    EXPECT_TRUE(a.position.x == 8.5f || a.position.x == 8.5f - 3.1f ||
                a.position.x == 8.5f - 6.2f)
        << a.position.x;
    EXPECT_GE(a.num, 1);
    EXPECT_LE(a.num, 4);
    off += a.num;
  }
  EXPECT_EQ(off, 40);
}

TEST_F(StationTrainTest, DoorsThatReachNoExitUseUpTheStopAndTheRestRideOn) {
  // No exit at all: every door step comes to nothing, the group sizes grow past what a door
  // lets off, and once the steps are spent the train rings and leaves with everyone on board.
  station(3);
  objTrainImp* t = train(100);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(stepUntil([&] { return arrived(); }, 20.0f));
  // The budget is awaited apart from the departure, since a train that left without trying its
  // doors would also pass the checks that follow.
  ASSERT_TRUE(stepUntil([&] { return t->getDoorBudget() == 0; }, 5.0f));
  ASSERT_TRUE(stepUntil([&] { return hearer().heard.size() == 2; }, 20.0f));
  EXPECT_TRUE(stationtest::alighted().empty());
  EXPECT_EQ(hearer().heard, (Strings{"arrival", "departure"}));
}

TEST_F(StationTrainTest, OnlyDoorsThatLeadToAnExitLetPassengersOff) {
  // A wall across the station at x = 20 cuts the last car's doors off from the exit.
  status->getNowStation().homeNum = 7;
  // The exit and the wall are put down before buildNetwork(), so the network the doors go by
  // already has the cut in it.
  exitAt(33);
  makeRecord("objTestPut", "deep", Vec3(20.0f, 0.0f, -2.5f));
  buildNetwork();
  objTrainImp* t = train(360);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(stepUntil([&] { return arrived(); }, 20.0f));
  ASSERT_TRUE(stepUntil([&] { return hearer().heard.size() == 2; }, 30.0f));
  const std::vector<float> doors = t->doorPositions(30.0f);
  // The first three doors belong to the head car. With the stop at 30 they are at about 28.5, 25.4
  // and 22.3, all on the exit's side of the wall at 20.
  const std::set<float> head(doors.begin(), doors.begin() + 3);
  int off = 0;
  for (const stationtest::Alighted& a : stationtest::alighted()) {
    EXPECT_EQ(head.count(a.position.x), 1u) << a.position.x;
    EXPECT_GE(a.num, 1);
    EXPECT_LE(a.num, 4);
    off += a.num;
  }
  EXPECT_GT(off, 0);
  EXPECT_LE(off, 360);
}

TEST_F(StationTrainTest, NobodyStepsOntoAPathNetworkBeingRebuilt) {
  station(7, {10});
  // Keeps the path worker busy until the test releases it or the update is cancelled, so the
  // rebuild lasts through the whole arrival. It has to be set before updatePass() starts the
  // worker.
  manager->setPassWorkerHold([&](const std::atomic<bool>& cancel) {
    while (!releaseWorker && !cancel) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_TRUE(manager->updatePass());
  objTrainImp* t = train(30);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(stepUntil([&] { return arrived(); }, 20.0f));
  for (int i = 0; i < 30; ++i) step();
  EXPECT_TRUE(stationtest::alighted().empty());
  EXPECT_EQ(t->getDoorBudget(), 450);  // waiting costs no door steps

  // The flag goes up before the update is finished, because the held worker leaves its loop only
  // on this flag or a cancel.
  releaseWorker = true;
  manager->finishPassUpdate();
  ASSERT_TRUE(stepUntil([&] { return hearer().heard.size() == 2; }, 20.0f));
  int off = 0;
  for (const stationtest::Alighted& a : stationtest::alighted()) off += a.num;
  EXPECT_EQ(off, 30);
}

TEST_F(StationTrainTest, TheEditModeWhileBrakingSendsItOffWithoutAnArrival) {
  station(7);
  cameraOnStation(7);
  engine::RefPtr<objTrainImp> t(train(50));
  // x = 0 lies between the braking point at -70 and the stop at 30, so the train is slowing down
  // here, as the speed check confirms.
  ASSERT_TRUE(stepUntil([&] { return t->getPositionX() > 0.0f; }, 10.0f));
  ASSERT_LT(t->getMovePlug().speed, kFullSpeed);
  broadcast<game::msgEditMode>();
  step();
  // Taken after the step in which the departure begins, because the 100 units of speeding up count
  // from this place and not from the platform stop.
  const float from = t->getPositionX();
  EXPECT_EQ(hearer().heard, Strings{"departure"});
  EXPECT_EQ(sounds().back(), "sound/se/train-start2.mp3");

  // While it speeds up and runs out, neither the edit mode nor the day change sends it again.
  broadcast<game::msgEditMode>();
  broadcast<game::msgChangeDayCall>();
  ASSERT_TRUE(stepUntil([&] { return t->isAction<objTrainImp::ACT_RunEnd>(); }, 20.0f));
  EXPECT_NEAR(t->getPositionX() - from, 100.0f, 1.0f);
  broadcast<game::msgChangeDayCall>();
  ASSERT_TRUE(stepUntil([&] { return t->getParent() == nullptr; }, 30.0f));
  EXPECT_EQ(hearer().heard, Strings{"departure"});
  EXPECT_TRUE(stationtest::alighted().empty());  // they stay on board
}

TEST_F(StationTrainTest, SentOffAtFullSpeedItRunsOutAtOnceAndGoesOutOfView) {
  station(7);
  cameraOnStation(7);
  engine::RefPtr<objTrainImp> t(train(0));
  step();
  broadcast<game::msgChangeDayCall>();
  // There is no speed to regain, so a single step both sends the departure and reaches ACT_RunEnd,
  // without the stretch of speeding up.
  step();
  EXPECT_EQ(hearer().heard, Strings{"departure"});
  EXPECT_TRUE(t->isAction<objTrainImp::ACT_RunEnd>());
  EXPECT_FLOAT_EQ(t->getMovePlug().speed, kFullSpeed);
  ASSERT_TRUE(stepUntil([&] { return t->getParent() == nullptr; }, 30.0f));
  EXPECT_EQ(hearer().heard, Strings{"departure"});
}

TEST_F(StationTrainTest, MoreThanTenSecondsAwayClosesIt) {
  station(7);
  engine::RefPtr<objTrainImp> t(train(0));
  // Exactly ten seconds away still keeps the train; half a second more closes it. The result is
  // read after a frame in both cases.
  timeAway(10.0);
  frame();
  EXPECT_EQ(t->getParent(), manager->get3DNode());
  timeAway(10.5);
  frame();
  EXPECT_EQ(t->getParent(), nullptr);
}

TEST_F(StationTrainTest, WindowsLightAtNightFromTheFirstFrameAndGoDarkInTheMorning) {
  station(7);
  auto lit = [](const objTrainImp& t, bool on) {
    for (gc::Model* car : t.getCars()) {
      EXPECT_EQ(car->getColor(), on ? engine::Color3B(255, 255, 230) : engine::Color3B(0, 0, 0));
      EXPECT_EQ(car->getOpacity(), on ? 0 : 255);
    }
    for (game::effBase* light : t.getLights()) EXPECT_EQ(light->isVisible(), on);
  };
  // The time is in minutes, so 21 * 60 is nine in the evening. No frame runs in this test, so the
  // windows must already be right when the train has been made.
  status->time = 21.0f * 60.0f;
  objTrainImp* night = train(0);
  ASSERT_NE(night, nullptr);
  lit(*night, true);
  status->time = 12.0f * 60.0f;
  objTrainImp* day = train(0);
  ASSERT_NE(day, nullptr);
  lit(*day, false);
  lit(*night, true);  // the new train told only itself

  // The time stays at noon from here on, so it is the calls alone that switch the windows, and
  // they reach both trains.
  broadcast<game::msgMorningCall>();
  lit(*night, false);
  broadcast<game::msgNightCall>();
  lit(*night, true);
  lit(*day, true);
}

}  // namespace
