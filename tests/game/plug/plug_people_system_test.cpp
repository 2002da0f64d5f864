/// @file The passenger spawner: the planned guests released a few a frame at an open gate, the
/// restarts that clear the station, and the telephone callers.
#include "game/plug/plugPeopleSystemImp.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/PassengerStandIns.h"
#include "game/StationObjectFixture.h"
#include "game/obj/objKaisatuAcc.h"
#include "gc/SystemMessage.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"

namespace {

using Groups = std::vector<int>;

/// A gate that writes down the groups it is asked to release.
class objTestGate : public game::objKaisatuAcc {
 public:
  explicit objTestGate(const game::objRecordArgs& args) { create(args); }
  bool isDoor() override { return open; }
  bool isNowTimeUse() override { return open; }
  int popGuest(int n) override {
    groups.push_back(n);
    return 1;
  }
  int popTelGuest(int n) override {
    callers.push_back(n);
    return 1;
  }
  bool open = true;
  Groups groups;
  Groups callers;
};

/// A facility that counts how often its bookings were freed.
class objTestBooked : public game::objPutBase {
 public:
  explicit objTestBooked(const game::objRecordArgs& args) { create(args); }
  void resetUseItem() override { ++resets; }
  int resets = 0;
};

class PlugPeopleTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    game::EntryObjClass<objTestGate, game::objRecordArgs>("objTestGate");
    game::EntryObjClass<objTestBooked, game::objRecordArgs>("objTestBooked");
    game::plugPeopleSystemImp::random().seed(11u);
    game::plugPeopleSystemImp::shuffleRandom().seed(12u);
    // The plan rises evenly over the day: minute m is due m / 1440 of the day's guests.
    status->popData = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    status->getNowStation().oneDayGuest = 1440;
    status->time = 600.0f;
  }

  objTestGate* gate(bool open = true) {
    auto* g = dynamic_cast<objTestGate*>(makeRecord("objTestGate", "unit"));
    g->open = open;
    return g;
  }
  game::plugPeopleSystemImp* spawner() {
    people = static_cast<game::plugPeopleSystemImp*>(
        zul::NewArgClass<game::plugBase>("plugPeopleSystem", static_cast<engine::Scene*>(scene)));
    step();  // clears the station and starts releasing
    step();
    return people.get();
  }
  void step() { people->execute(1.0f / 60.0f); }
  /// Moves the clock on and takes one step.
  void at(float minute) {
    status->time = minute;
    step();
  }
  template <class Msg>
  static void send(const Msg& msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
  static int sum(const Groups& g) { return std::accumulate(g.begin(), g.end(), 0); }

  engine::RefPtr<game::plugPeopleSystemImp> people;
};

TEST_F(PlugPeopleTest, AGrowthIsReleasedFourAFrameAsOneOrTwoGroupsAtOneGate) {
  objTestGate* a = gate();
  objTestGate* b = gate();
  spawner();
  EXPECT_EQ(people->getPlannedGuest(), 600);  // what was due already is not released
  EXPECT_EQ(people->getOpenGates().size(), 2u);

  // The groups of the next frame, which all go to one gate.
  const auto frameGroups = [&] {
    const size_t na = a->groups.size();
    const size_t nb = b->groups.size();
    step();
    const Groups newA(a->groups.begin() + static_cast<long>(na), a->groups.end());
    const Groups newB(b->groups.begin() + static_cast<long>(nb), b->groups.end());
    EXPECT_TRUE(newA.empty() || newB.empty());
    return newA.empty() ? newB : newA;
  };
  status->time = 610.5f;  // 10 more planned
  std::vector<int> perFrame;
  for (int f = 0; f < 4; ++f) {
    const Groups groups = frameGroups();
    EXPECT_LE(groups.size(), 2u);
    for (int n : groups) EXPECT_GE(n, 1);
    perFrame.push_back(sum(groups));
  }
  EXPECT_EQ(perFrame, (std::vector<int>{4, 4, 2, 0}));

  status->time = 611.6f;  // one more: a single group of one
  EXPECT_EQ(frameGroups(), Groups{1});
}

TEST_F(PlugPeopleTest, ADayReleasesExactlyThePlannedFigure) {
  status->time = 0.0f;
  objTestGate* g = gate();
  spawner();
  // Half a game minute a frame: the figure is read again only after more than a minute.
  for (int f = 1; f <= 2880; ++f) at(f * 0.5f);
  for (int f = 0; f < 10; ++f) step();
  EXPECT_EQ(sum(g->groups), 1440);
  EXPECT_EQ(people->getPlannedGuest(), 1440);
  for (int n : g->groups) EXPECT_TRUE(n >= 1 && n <= 4);

  // The clock going back past midnight starts the count of the new day from 0.
  status->getNowStation().oneDayGuest = 100;
  at(3.0f);
  EXPECT_EQ(people->getPlannedGuest(), 0);
  at(4.5f);
  for (int f = 0; f < 10; ++f) step();
  EXPECT_EQ(sum(g->groups), 1440 + 0);  // 4.5 minutes of 100 a day is nobody yet
  at(720.0f);
  for (int f = 0; f < 20; ++f) step();
  EXPECT_EQ(sum(g->groups), 1440 + 50);
}

TEST_F(PlugPeopleTest, WithoutAnOpenGateTheGrowthIsLostAndGatesCountFromTheNextStart) {
  objTestGate* g = gate(false);
  spawner();
  EXPECT_TRUE(people->getOpenGates().empty());
  at(620.0f);
  for (int f = 0; f < 10; ++f) step();
  g->open = true;
  at(625.0f);  // still the list of the start
  for (int f = 0; f < 5; ++f) step();
  EXPECT_TRUE(g->groups.empty());
  EXPECT_EQ(people->getPlannedGuest(), 625);

  send(game::msgNightCall());  // a fresh start collects the gate
  step();
  ASSERT_EQ(people->getOpenGates().size(), 1u);
  at(630.0f);
  for (int f = 0; f < 5; ++f) step();
  EXPECT_EQ(sum(g->groups), 5);
}

TEST_F(PlugPeopleTest, ANetworkReadyAfterTheWorldsRenewalCollectsTheGatesAgain) {
  objTestGate* g = gate(false);  // no door yet: the network is being renewed
  spawner();
  g->open = true;
  send(game::msgPassReady());
  step();
  ASSERT_EQ(people->getOpenGates().size(), 1u);
  at(605.0f);
  for (int f = 0; f < 5; ++f) step();
  EXPECT_EQ(sum(g->groups), 5);

  send(game::msgEditMode());  // a pause stays a pause
  step();
  send(game::msgPassReady());
  step();
  EXPECT_TRUE(people->isAction<game::plugPeopleSystemImp::ACT_Pause>());
}

TEST_F(PlugPeopleTest, NightAndMorningDropWhatIsPendingUnlessTheStationIsBeingCleared) {
  objTestGate* g = gate();
  spawner();
  at(640.0f);  // 40 pending: 4 released this frame
  EXPECT_EQ(sum(g->groups), 4);
  send(game::msgMorningCall());
  step();
  for (int f = 0; f < 20; ++f) step();
  EXPECT_EQ(sum(g->groups), 4);  // the other 36 are gone

  // From the pause of the edit mode as well.
  send(game::msgEditMode());
  step();
  send(game::msgNightCall());
  step();
  at(650.0f);
  step();
  EXPECT_GT(sum(g->groups), 4);

  // A start that is about to clear the station stays that.
  send(game::msgChangeDayCall());
  send(game::msgNightCall());
  EXPECT_TRUE(people->isAction<game::plugPeopleSystemImp::ACT_Init>());
}

TEST_F(PlugPeopleTest, RestartsClearTheStationAndStartFromTheFigureDueThen) {
  const game::OBJ_ITEM& it = item("unit");
  gate();
  objTestBooked* booked = dynamic_cast<objTestBooked*>(makeRecord("objTestBooked", "unit"));
  spawner();
  const int resetsAtStart = booked->resets;
  EXPECT_EQ(resetsAtStart, 1);

  struct Case {
    const char* what;
    bool clears;
  };
  const Case cases[] = {{"edit", true}, {"day", true}, {"away 10 s", false}, {"away 11 s", true}};
  int resets = resetsAtStart;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* group = new stationtest::objTestGroup(it, manager->get3DNode());
    auto* crowd = new stationtest::objTestWait(it, manager->get3DNode(), 3);
    status->time += 30.0f;
    const std::string what = c.what;
    if (what == "edit") send(game::msgEditMode());
    if (what == "day") send(game::msgChangeDayCall());
    if (what == "away 10 s") call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(
        gc::sysTimeGoes(10.0));
    if (what == "away 11 s") call::MessageSender<gc::SystemMessage>::instance().sendAllDirect(
        gc::sysTimeGoes(11.0));
    step();
    step();
    EXPECT_EQ(group->isClosed(), c.clears);
    EXPECT_EQ(crowd->isClosed(), c.clears);
    if (c.clears) {
      ++resets;
      EXPECT_EQ(people->getPlannedGuest(), static_cast<int>(status->time));
    }
    EXPECT_EQ(booked->resets, resets);
    frame(0.0f);
    if (!c.clears) {
      group->close();
      crowd->close();
      frame(0.0f);
    }
  }

  // Back from the edit mode, release resumes from the figure due then, without a burst.
  send(game::msgEditMode());
  step();
  objTestGate* g = dynamic_cast<objTestGate*>(people->getOpenGates().front());
  const Groups before = g->groups;
  status->time += 120.0f;
  for (int f = 0; f < 5; ++f) step();
  EXPECT_EQ(g->groups, before);  // paused
  send(game::msgStationMode());
  step();
  step();
  for (int f = 0; f < 5; ++f) step();
  EXPECT_EQ(g->groups, before);
  EXPECT_EQ(people->getPlannedGuest(), static_cast<int>(status->time));
}

TEST_F(PlugPeopleTest, ATelephoneCallBringsOneGroupAndCountsIt) {
  objTestGate* a = gate();
  objTestGate* b = gate();
  spawner();
  status->getNowStation().guestAdd = 5;
  int added = 0;
  for (int call = 0; call < 30; ++call) send(game::msgTelCharaPop(3));
  Groups callers = a->callers;
  callers.insert(callers.end(), b->callers.begin(), b->callers.end());
  ASSERT_EQ(callers.size(), 30u);
  for (int h : callers) {
    EXPECT_TRUE(h >= 1 && h <= 3) << h;
    added += h;
  }
  EXPECT_EQ(status->getNowStation().guestAdd, 5 + added);
  EXPECT_TRUE(a->groups.empty() && b->groups.empty());

  // A call that brings nobody is ignored.
  send(game::msgTelCharaPop(0));
  send(game::msgTelCharaPop(-2));
  EXPECT_EQ(a->callers.size() + b->callers.size(), 30u);
  EXPECT_EQ(status->getNowStation().guestAdd, 5 + added);
}

TEST_F(PlugPeopleTest, ARemovedGateIsNeverReachedAgain) {
  objTestGate* g = gate();
  spawner();
  ASSERT_EQ(people->getOpenGates().size(), 1u);
  g->removeFromParent();  // as the edit mode takes it away
  frame(0.0f);            // and it is gone
  EXPECT_TRUE(people->getOpenGates().empty());
  send(game::msgTelCharaPop(3));
  at(700.0f);
  step();
  EXPECT_EQ(status->getNowStation().guestAdd, 0);

  // One that is closing is skipped as well.
  objTestGate* closing = gate();
  send(game::msgMorningCall());
  step();
  ASSERT_EQ(people->getOpenGates().size(), 1u);
  closing->close();
  at(710.0f);
  EXPECT_TRUE(closing->groups.empty());
  EXPECT_TRUE(people->getOpenGates().empty());
}

}  // namespace
