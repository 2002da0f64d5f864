/// @file Passengers in a whole station: ticket gates and the spawner release them, they use a
/// kiosk, a bench, a toilet or a telephone, gather at the doors and board, alighting passengers
/// leave through the gates; with every generator seeded an hour of it comes out the same.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/obj/CharaFixture.h"
#include "game/obj/objKaisatuImp.h"
#include "game/plug/plugPeopleSystemImp.h"
#include "zul/ClassRegistry.h"

namespace {

using engine::Vec3;
using game::objCharaImp;

class CharaStationTest : public stationtest::CharaTest {
 protected:
  static constexpr int kStationS = 7;
  /// Real seconds of a game minute at the clock's standard day of 1800 seconds.
  static constexpr float kMinuteSeconds = 1800.0f / 1440.0f;

  void SetUp() override {
    CharaTest::SetUp();
    status->getNowStation().homeNum = kStationS;
    // A gate post with two entrance points a unit to either side that reach toward the
    // platforms, and the real facilities with one entrance point in front.
    readModels("model/station.xml",
               "<model id=\"gate\"><file name=\"stand.glb\"/><shader name=\"unlit\"/>"
               "<point xyz=\"-1,0,0\" dir=\"0,0,1\"/><point xyz=\"1,0,0\" dir=\"0,0,1\"/></model>"
               "<model id=\"front\"><file name=\"stand.glb\"/><shader name=\"unlit\"/>"
               "<point xyz=\"0,0,0.5\" dir=\"0,0,0.5\"/></model>");
  }
  void TearDown() override {
    people.reset();
    CharaTest::TearDown();
  }

  game::objBase* place(const std::string& program, const std::string& use, Vec3 at,
                       float capacity = 1.0f, int star = 1) {
    item(program == "objKaisatu" ? "gate" : "front", program);
    game::OBJ_ITEM& it = *items.back();
    it.use = game::UseIdList::getUseID(use);
    it.prgVal1 = capacity;
    it.star = star;
    game::STATION_OBJ record;
    record.item = it;
    return game::NewObjClass(program,
                             game::objRecordArgs{&record, manager->get3DNode(), at, {}});
  }
  /// The station of the hour: a gate at either end (each reaching six doors), a kiosk, a
  /// bench and a toilet along the back; and the spawner, stepped by the scene.
  void station(bool telephone = false) {
    gates.clear();
    gates.push_back(dynamic_cast<game::objKaisatuImp*>(place("objKaisatu", "出", Vec3(0, 0, 0), 6)));
    gates.push_back(dynamic_cast<game::objKaisatuImp*>(place("objKaisatu", "出", Vec3(40, 0, 0), 6)));
    place("objKiyosuku", "店", Vec3(10.0f, 0.0f, -4.5f), 2);
    place("objBench", "休", Vec3(17.5f, 0.0f, -4.5f), 2);
    place("objToile", "便", Vec3(25.0f, 0.0f, -4.5f), 2);
    if (telephone) place("objGeneral", "電", Vec3(14.0f, 0.0f, -4.5f), 1, 3);
    build();
    for (game::objKaisatuImp* g : gates) {
      ASSERT_NE(g, nullptr);
      g->dataUpdate();
      ASSERT_TRUE(g->isNowTimeUse());
    }
    people = static_cast<game::plugPeopleSystemImp*>(
        zul::NewArgClass<game::plugBase>("plugPeopleSystem", static_cast<engine::Scene*>(scene)));
    scene->addChild(people.get());
  }
  void seedAll(std::uint32_t s) {
    seed(s);
    game::objKaisatuImp::random().seed(s + 10);
    game::plugPeopleSystemImp::random().seed(s + 11);
    game::plugPeopleSystemImp::shuffleRandom().seed(s + 12);
    engine::randomSeed(s + 13);
    trainRandom.seed(s + 14);
  }
  /// One frame of the station: the clock, the models and the scene (the spawner among it).
  void tick() {
    status->time += kDt / kMinuteSeconds;
    step(kDt);
  }
  /// A stand-in for the trains: every ten minutes one stops for twelve seconds, its boarders
  /// board and groups of 1 to 4 get off at each door, bound for a reachable exit.
  void trainEvery(float& sinceTrain, float& stopped) {
    sinceTrain += kDt;
    if (stopped > 0.0f) {
      stopped -= kDt;
      if (stopped <= 0.0f) broadcast<game::msgTrainDeparture>();
      return;
    }
    if (sinceTrain < 10.0f * kMinuteSeconds) return;
    sinceTrain = 0.0f;
    stopped = 12.0f;
    broadcast<game::msgTrainArrival>();
    for (std::uint16_t d : manager->getPass("扉")) {
      const std::uint16_t exit = manager->getPassExit(d);
      if (exit == game::GameManager::kNoPoint) continue;
      const Vec3 at = manager->getPassPosition(d);
      const int size = 1 + static_cast<int>(trainRandom() % 4u);
      group(Vec3(at.x, 0.0f, 0.0f), size, objCharaImp::kAlighting, exit, Vec3(0, 180, 0),
            static_cast<int>(trainRandom() % 9u));
    }
  }

  struct Outcome {
    int guests = 0;
    int groups = 0;
    int waiting = 0;
    std::vector<float> where;  // every group's and every waiting passenger's x and z
  };
  Outcome hour(std::uint32_t s) {
    manager->get3DNode()->removeAllChildren();
    if (people) people->removeFromParent();
    people.reset();
    frame(0.0f);
    kept.clear();
    status->time = 480.0f;
    status->getNowStation().guestAdd = 0;
    status->popData = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    status->getNowStation().oneDayGuest = 2400;  // a hundred an hour
    seedAll(s);
    station();
    float sinceTrain = 0.0f, stopped = 0.0f;
    for (float t = 0.0f; t < 60.0f * kMinuteSeconds; t += kDt) {
      tick();
      trainEvery(sinceTrain, stopped);
    }
    Outcome out;
    out.guests = status->getNowStation().guestAdd;
    for (game::objCharaBase& g : game::objCharaBase::List::instance()) {
      if (g.isClosed()) continue;
      ++out.groups;
      out.where.push_back(g.getPosition3D().x);
      out.where.push_back(g.getPosition3D().z);
    }
    for (game::objCharaWait* c : crowds()) {
      auto* crowd = static_cast<game::objCharaWaitImp*>(c);
      out.waiting += crowd->getGuestNum();
      for (const auto& m : crowd->getSettled()) {
        out.where.push_back(m.pos.x);
        out.where.push_back(m.pos.z);
      }
    }
    return out;
  }

  std::vector<game::objKaisatuImp*> gates;
  engine::RefPtr<game::plugPeopleSystemImp> people;
  std::mt19937 trainRandom;
};

TEST_F(CharaStationTest, AnHourOfASeededStationComesOutTheSameEveryTime) {
  const Outcome first = hour(21u);
  // Something happened: guests came and went, and some still walk or wait.
  EXPECT_GT(first.guests, 20);
  EXPECT_GT(first.groups + first.waiting, 0);
  const Outcome second = hour(21u);
  EXPECT_EQ(second.guests, first.guests);
  EXPECT_EQ(second.groups, first.groups);
  EXPECT_EQ(second.waiting, first.waiting);
  EXPECT_EQ(second.where, first.where);
  const Outcome other = hour(22u);
  EXPECT_NE(other.where, first.where);
}

TEST_F(CharaStationTest, ATelephoneCallBringsCallersThroughAGate) {
  seedAll(5u);
  status->time = 480.0f;
  station(true);
  tick();  // the spawner clears the station as it starts
  tick();
  const int phone = manager->getPass("電").at(0);
  // The first boarders alone at a gate until one plans the telephone.
  objCharaImp* caller = nullptr;
  for (int tries = 0; tries < 64 && !caller; ++tries) {
    objCharaImp* g = group(manager->getPassPosition(manager->getNearPassIndex("出", -1.5f, -2.5f)),
                           1, objCharaImp::kBoarding, manager->getPass("扉").at(0));
    step(kDt);
    step(kDt);
    for (const auto& entry : g->getItinerary())
      if (entry.point == phone) caller = g;
    if (!caller) g->close();
  }
  ASSERT_NE(caller, nullptr);
  const int before = status->getNowStation().guestAdd;
  ASSERT_TRUE(runUntilAction(caller, "ACT_Tel", 60.0f));
  // Telephone callers are the tenth passenger; none is out before the call ends.
  auto callers = [] {
    int n = 0;
    for (game::objCharaBase& g : game::objCharaBase::List::instance())
      if (!g.isClosed() && g.getSTATION_OBJ().item.id == "guest9") ++n;
    return n;
  };
  EXPECT_EQ(callers(), 0);
  for (int i = 0; i < 240 && actionOf(caller) == "ACT_Tel"; ++i) tick();
  tick();
  EXPECT_EQ(callers(), 1);
  const int added = status->getNowStation().guestAdd - before;
  EXPECT_GE(added, 1);
  EXPECT_LE(added, 3);  // the telephone's star
}

}  // namespace
