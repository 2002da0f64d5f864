/// @file Passenger groups: how they are made and step, the plan of their visits, the walk along
/// the path network, the facility visits, the two ends, a network that changes under them, and
/// their drawing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "game/obj/CharaFixture.h"

namespace {

using engine::Vec3;
using game::objCharaImp;
using stationtest::objTestUse;

// Half a turn in radians: the upper bound of a member's y and the heading of a shop's customer.
constexpr float kPi = 3.14159265f;

// Most tests here make stands, build the path network, send a group on its way and step until it
// reaches a state, with a time limit so that a stuck group fails instead of hanging.
class CharaGroupTest : public stationtest::CharaTest {
 protected:
  /// Steps until the group has settled into a visit (its walking flag cleared).
  bool runUntilSeated(objCharaImp* g, float seconds) {
    // The flag is read after a step, so even a group that already stands still takes one. A group
    // that closes on the way, or runs out of time, gives false.
    for (float t = 0.0f; t < seconds && !g->isClosed(); t += kDt) {
      step(kDt);
      if (!g->isWalking()) return true;
    }
    return false;
  }
  // The station's running count of guests; tests compare it before and after a group leaves.
  int guestsToday() { return status->getNowStation().guestAdd; }
};

/// Counts the telephone calls broadcast to the game channel.
struct CallCounter : game::GameMessage {
  // Joining in the constructor means that a counter hears just the calls sent during its own life,
  // so each case starts from an empty list.
  CallCounter() { registMessage<CallCounter, game::msgTelCharaPop>(); }
  void message(game::msgTelCharaPop& msg) { calls.push_back(msg.count); }
  std::vector<int> calls;
};

TEST_F(CharaGroupTest, CompanionsStandOnACircleAroundTheLeaderWhoComesLast) {
  build();
  // Size 0 still makes one member, the leader, as size 1 does.
  for (int size : {0, 1, 4}) {
    SCOPED_TRACE(size);
    objCharaImp* g = group(Vec3(2.5f, 0.0f, -2.5f), size, objCharaImp::kBoarding, 7);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->getMode(), objCharaImp::kBoarding);
    EXPECT_EQ(g->getFinalTarget(), 7);
    const auto& members = g->getMembers();
    ASSERT_EQ(members.size(), static_cast<size_t>(size > 1 ? size : 1));
    EXPECT_EQ(members.back().x, 0.0f);
    EXPECT_EQ(members.back().z, 0.0f);
    for (size_t i = 0; i < members.size(); ++i) {
      EXPECT_GE(members[i].y, 0.0f);
      EXPECT_LT(members[i].y, kPi);
      // The last member is the leader at the centre, so the distance of 0.5 is checked for the
      // others alone.
      if (i + 1 < members.size()) {
        EXPECT_NEAR(std::hypot(members[i].x, members[i].z), 0.5f, 1e-5f);
      }
    }
    g->close();
  }
}

TEST_F(CharaGroupTest, TheStepHoldsTheGroupBehindThePlatformEdgeAndTheNodeFollowsInDegrees) {
  build();
  // As a train lets a group off: at the track, turned to face the station.
  objCharaImp* g = group(Vec3(3.5f, 0.0f, 0.0f), 2, objCharaImp::kAlighting, 0, Vec3(0, 180, 0));
  step(kDt);
  // The group was made at z = 0 and one step brings it back to -0.5, in the matrix control as well
  // as in the node.
  EXPECT_EQ(g->getMatrixControl().getPos()->z, -0.5f);
  EXPECT_EQ(g->getPosition3D().z, -0.5f);
  for (int i = 0; i < 40; ++i) {
    step(kDt);
    EXPECT_LE(g->getPosition3D().z, -0.5f);
    // The matrix control turns in radians and the node in degrees; 57.29578 is 180 / pi.
    EXPECT_NEAR(g->getRotation3D().y, g->getMatrixControl().getRot()->y * 57.29578f, 1e-3f);
  }
}

TEST_F(CharaGroupTest, ThePlanKeepsARandomShareOfOneFacilityPerKindInRandomOrder) {
  game::objPutBase* gate = stand("出", 8.5f);
  const char* kinds[] = {"飲", "便", "店", "食", "案", "電", "休"};
  std::vector<game::objPutBase*> stands;
  // The seven stands take x 1.5 to 7.5, one column each, leaving 8.5 to the gate.
  for (int i = 0; i < 7; ++i) stands.push_back(stand(kinds[i], 1.5f + i));
  build();
  std::set<int> points;
  for (game::objPutBase* s : stands) points.insert(pointOf(s));
  const int bench = manager->getPass("休").at(0);

  struct Case {
    int size, mode;
    bool bench;
  };
  // A bench only for one boarding passenger alone.
  for (const Case c :
       {Case{1, objCharaImp::kBoarding, true}, Case{2, objCharaImp::kBoarding, false},
        Case{1, objCharaImp::kAlighting, false}}) {
    SCOPED_TRACE(testing::Message() << c.size << " mode " << c.mode);
    // A boarding group ends at the train door, an alighting one at the exit; the plan's last entry
    // must be that point.
    const int final = c.mode == objCharaImp::kBoarding ? door() : pointOf(gate);
    std::set<size_t> lengths;
    std::set<int> firsts;
    bool sawBench = false;
    // The plan is random, so many groups are made and the lengths, first stops and benches they
    // show are gathered before anything is said about the spread.
    for (int n = 0; n < 200; ++n) {
      objCharaImp* g = group(gate->getPosition3D(), c.size, c.mode, final);
      step(kDt);
      step(kDt);
      const auto plan = g->getItinerary();
      ASSERT_FALSE(plan.empty());
      EXPECT_EQ(plan.back().point, final);
      std::set<int> seen;
      // The last entry is the final target, not a facility, so the loop stops before it. A failed
      // insert means that one facility was planned twice.
      for (size_t k = 0; k + 1 < plan.size(); ++k) {
        EXPECT_EQ(points.count(plan[k].point), 1u);
        EXPECT_TRUE(seen.insert(plan[k].point).second) << "twice: " << plan[k].point;
        sawBench = sawBench || plan[k].point == bench;
      }
      lengths.insert(plan.size() - 1);
      // A plan without facilities begins with the final target, which would be counted as a kind
      // that came first.
      if (plan.size() > 1) firsts.insert(plan.front().point);
      g->close();
      step(kDt);
    }
    EXPECT_EQ(sawBench, c.bench);
    // With the bench there are seven kinds and lengths 0 to 7, eight in all; without it six kinds
    // and lengths 0 to 6, seven in all.
    const size_t kinds_ = c.bench ? 7 : 6;
    EXPECT_EQ(lengths.size(), kinds_ + 1);  // every share from none to all
    EXPECT_EQ(firsts.size(), kinds_);       // every kind can come first
  }
}

TEST_F(CharaGroupTest, NightAndRainLeaveOutFacilitiesNotLitOrNotCovered) {
  game::objPutBase* gate = stand("出", 8.5f);
  game::objPutBase* stands[] = {stand("店", 2.5f), stand("飲", 4.5f), stand("案", 6.5f)};
  build();
  const int plain = pointOf(stands[0]);
  const int lit = pointOf(stands[1]);
  const int covered = pointOf(stands[2]);
  manager->addPassBitLight(lit);
  manager->addPassBitRain(covered);
  struct Case {
    float time;
    int weather;
    std::set<int> allowed;
  };
  // At noon in dry weather all three may be planned; at 1200 minutes, 20:00, the lit one alone;
  // with weather 1 the covered one alone.
  const Case cases[] = {
      {720.0f, 0, {plain, lit, covered}}, {1200.0f, 0, {lit}}, {720.0f, 1, {covered}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << " weather " << c.weather);
    status->time = c.time;
    status->weather = c.weather;
    std::set<int> planned;
    // One plan holds a random share and may leave out an allowed stand, so the plans of 60 groups
    // are joined. The set must then match exactly: nothing forbidden, nothing missing.
    for (int n = 0; n < 60; ++n) {
      objCharaImp* g = boarding(gate);
      step(kDt);
      step(kDt);
      const auto plan = g->getItinerary();
      for (size_t k = 0; k + 1 < plan.size(); ++k) planned.insert(plan[k].point);
      g->close();
      step(kDt);
    }
    EXPECT_EQ(planned, c.allowed);
  }
}

TEST_F(CharaGroupTest, WithNothingInReachTheGroupWalksAroundWhatStandsInItsWayToTheDoor) {
  game::objPutBase* gate = stand("出", 8.5f);
  // A row of boxes on the points across the straight way from the gate to the door: the
  // network runs around them.
  const float walls[] = {4.5f, 5.5f, 6.5f, 7.5f};
  for (float x : walls) wall(x, -2.5f);
  build();
  objCharaImp* g = boarding(gate, 2);
  step(kDt);
  step(kDt);
  // The plan holds the door alone, so the walk below has no stops.
  ASSERT_EQ(g->getItinerary().size(), 1u);
  float t = 0.0f;
  for (; t < 40.0f && !g->isClosed(); t += kDt) {
    step(kDt);
    // The position is checked after each step, not just at the end: a group within 0.3 of a box's
    // centre on both x and z has walked through it.
    const Vec3& p = g->getPosition3D();
    for (float x : walls)
      EXPECT_FALSE(std::fabs(p.x - x) < 0.3f && std::fabs(p.z + 2.5f) < 0.3f) << p.x << ", " << p.z;
  }
  ASSERT_TRUE(g->isClosed());
  ASSERT_EQ(crowds().size(), 1u);
  // The boarders have turned into a crowd that waits at the door's own point.
  EXPECT_EQ(crowds()[0]->getPassIndex(), door());
}

TEST_F(CharaGroupTest, AShopVisitFacesItsFrontPaysOnceAndFreesThePlaceAfterASecondAndAHalf) {
  game::objPutBase* gate = stand("出", 8.5f);
  objTestUse* shop = stand("店", 3.5f);
  build();
  objCharaImp* g = visitor(gate, pointOf(shop));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(runUntilAction(g, "ACT_GeneralPoint", 30.0f));
  // The place is held during the visit and must be given back when the action ends.
  EXPECT_EQ(shop->getUseNum(), 1);
  EXPECT_EQ(g->getUseObject(), shop);
  float stay = 0.0f;
  // The limit of 5 s ends the loop if the visit never does; the check of stay then fails.
  while (actionOf(g) == "ACT_GeneralPoint" && stay < 5.0f) {
    // The shop faces +z; its customer turns to face it, toward -z.
    if (stay > 1.0f && stay < 1.0f + kDt) {
      // Looked at for one step, a second into the visit, when the turn must be done. The sign is
      // dropped because pi and -pi are the same heading.
      EXPECT_NEAR(std::fabs(g->getMatrixControl().getRot()->y), kPi, 1e-3f);
    }
    step(kDt);
    stay += kDt;
  }
  // Time is counted in whole steps, so the end may be seen a step or two away from 1.5 s.
  EXPECT_NEAR(stay, 1.5f, 2 * kDt);
  EXPECT_EQ(shop->plays, 1);
  EXPECT_EQ(shop->getUseNum(), 0);
  EXPECT_EQ(runUntilClosed(g, 30.0f) < 30.0f, true);
}

TEST_F(CharaGroupTest, AToiletHidesTheGroupForTwentySecondsAndPaysAsItGoesIn) {
  game::objPutBase* gate = stand("出", 8.5f);
  objTestUse* toilet = stand("便", 3.5f);
  build();
  objCharaImp* g = visitor(gate, pointOf(toilet), 2);
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(runUntilAction(g, "ACT_Toilet", 30.0f));
  // The action's name can show before its first effects, so one step is run before the group is
  // looked at.
  step(kDt);
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(toilet->plays, 1);
  // The group of two takes a single place.
  EXPECT_EQ(toilet->getUseNum(), 1);
  runFor(19.0f);
  EXPECT_FALSE(g->isVisible());
  // About 20.2 s have passed since the group went in, just beyond the stay; at 19 s it was still
  // hidden.
  runFor(1.2f);
  EXPECT_TRUE(g->isVisible());
  EXPECT_EQ(toilet->getUseNum(), 0);
  EXPECT_EQ(actionOf(g), "ACT_GotoTarget");
}

TEST_F(CharaGroupTest, RestaurantSeatsFollowItsUseCounterAlongItsOwnXAndAFullOneIsSkipped) {
  struct Case {
    float turn;
    float seat0, seat1;  // world x offsets from the restaurant
  };
  // Unturned, the seats differ along world x: 4.5 - 0.5 = 4.0 and 4.5. Turned by 90 degrees the
  // restaurant's own x runs along world z, so both seats show x 4.5.
  for (const Case c : {Case{0.0f, -0.5f, 0.0f}, Case{90.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(c.turn);
    game::objPutBase* gate = stand("出", 8.5f);
    objTestUse* diner = stand("食", 4.5f, 2.0f, 1, Vec3(0.0f, c.turn, 0.0f));
    build();
    // Guests come one after another and the use number is back to 0 each time, yet the seats
    // alternate: 4.0, 4.5, 4.0 in the unturned case. The seat comes from a counter that runs on,
    // not from how many places are taken.
    for (int k = 0; k < 3; ++k) {
      SCOPED_TRACE(k);
      objCharaImp* g = visitor(gate, pointOf(diner));
      ASSERT_NE(g, nullptr);
      ASSERT_TRUE(runUntilSeated(g, 30.0f));
      // The walking flag clears before the guest has reached the seat, so the place is read a
      // little later.
      runFor(0.6f);
      EXPECT_NEAR(g->getMatrixControl().getPos()->x, 4.5f + (k % 2 == 0 ? c.seat0 : c.seat1),
                  1e-4f);
      EXPECT_EQ(actionOf(g), "ACT_EatPoint");
      EXPECT_FALSE(g->isWalking());
      runFor(30.0f);
      EXPECT_EQ(actionOf(g), "ACT_GotoTarget");
      EXPECT_EQ(diner->getUseNum(), 0);
      runUntilClosed(g, 30.0f);
    }
    // Both places taken: the next guest passes by without stopping.
    diner->useItemStart();
    diner->useItemStart();
    objCharaImp* late = visitor(gate, pointOf(diner));
    ASSERT_NE(late, nullptr);
    bool ate = false;
    // The action is watched at each step, since even a short meal must be noticed.
    for (float t = 0.0f; t < 30.0f && !late->isClosed(); t += kDt) {
      step(kDt);
      ate = ate || actionOf(late) == "ACT_EatPoint";
    }
    EXPECT_FALSE(ate);
    EXPECT_TRUE(late->isClosed());
    // The stands and groups of this case go before the next builds its own network.
    manager->get3DNode()->removeAllChildren();
    frame(0.0f);
  }
}

TEST_F(CharaGroupTest, BenchSeatsSitAtTheirOffsetsLeanBackWhenAskedAndStandUpAfterTwentySeconds) {
  struct Case {
    float capacity;
    float turn;
    int taken;    // seats already taken
    Vec3 offset;  // where the sitter sits, from the bench
    float lean;   // 1 when the bench lays its sitter back
  };
  // A single seat lies 0.3 up and 0.9 in front of the bench, so a turn of 90 degrees moves that
  // 0.9 from z to x. Wider benches seat along x: the first of two at -0.5, the second at 0.5, and
  // the third of three at 0.5.
  const Case cases[] = {
      {1.0f, 0.0f, 0, {0.0f, 0.3f, 0.9f}, 0.0f},  {1.0f, 90.0f, 0, {0.9f, 0.3f, 0.0f}, 1.0f},
      {2.0f, 0.0f, 0, {-0.5f, 0.3f, 0.0f}, 0.0f}, {2.0f, 0.0f, 1, {0.5f, 0.3f, 0.0f}, 0.0f},
      {3.0f, 0.0f, 2, {0.5f, 0.3f, 0.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.capacity << " turned " << c.turn << " seat " << c.taken);
    game::objPutBase* gate = stand("出", 8.5f);
    objTestUse* bench = stand("休", 4.5f, c.capacity, 1, Vec3(0.0f, c.turn, 0.0f), c.lean);
    build();
    objCharaImp* g = visitor(gate, pointOf(bench));
    ASSERT_NE(g, nullptr);
    // The seats are taken after the visitor is made but before it arrives, so it sits down on the
    // next one.
    for (int k = 0; k < c.taken; ++k) bench->useItemStart();
    ASSERT_TRUE(runUntilAction(g, "ACT_Bench", 30.0f));
    runFor(1.0f);
    const zul::math::Vector3& p = *g->getMatrixControl().getPos();
    // The platform edge limit of -0.5 holds for a sitter too, even where the seat's offset would
    // reach beyond it.
    const float z = std::min(kStandZ + c.offset.z, -0.5f);
    EXPECT_NEAR(p.x, 4.5f + c.offset.x, 1e-4f);
    EXPECT_NEAR(p.y, c.offset.y, 1e-6f);
    EXPECT_NEAR(p.z, z, 1e-4f);
    EXPECT_EQ(bench->plays, 1);
    const float pitch = g->getMatrixControl().getRot()->x;
    if (c.lean > 0.0f)
      EXPECT_LT(pitch, -1.0f);
    else
      EXPECT_EQ(pitch, 0.0f);
    // With the second already run this is 20.5 s, past the end of the sitting.
    runFor(19.5f);
    EXPECT_EQ(actionOf(g), "ACT_GotoTarget");
    // Height and pitch must be back to zero, or the group would walk on in the air or lying down.
    EXPECT_EQ(g->getMatrixControl().getPos()->y, 0.0f);
    EXPECT_EQ(g->getMatrixControl().getRot()->x, 0.0f);
    // The sitter gives back its own seat and leaves those taken by the test.
    EXPECT_EQ(bench->getUseNum(), c.taken);
    manager->get3DNode()->removeAllChildren();
    frame(0.0f);
  }
}

TEST_F(CharaGroupTest, ATelephoneCallBringsOneToFourCallersAfterTenSeconds) {
  struct Case {
    int star;
    bool removed;  // the telephone goes before the caller reaches it
    int callers;
  };
  // The number of callers is the star held between 1 and 4: 7 gives 4, 2 gives 2 and 0 gives 1.
  // The removed case expects no call, so its number is not used.
  const Case cases[] = {{7, false, 4}, {2, false, 2}, {0, false, 1}, {3, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "star " << c.star << (c.removed ? " removed" : ""));
    CallCounter counter;
    game::objPutBase* gate = stand("出", 8.5f);
    objTestUse* phone = stand("電", 4.5f, 1.0f, c.star);
    build();
    objCharaImp* g = visitor(gate, pointOf(phone));
    ASSERT_NE(g, nullptr);
    // Sounds from setting up are dropped, so the count below belongs to this visit.
    audio->calls.clear();
    if (c.removed) {
      phone->close();
      step(kDt);
    }
    const bool called = runUntilAction(g, "ACT_Tel", 30.0f);
    EXPECT_EQ(called, !c.removed);
    // The call lasts ten seconds, so twelve are enough to see it end; a caller whose telephone is
    // gone is not held up.
    runUntilAction(g, "ACT_GotoTarget", 12.0f);
    step(kDt);
    EXPECT_EQ(counter.calls, c.removed ? std::vector<int>{} : std::vector<int>{c.callers});
    EXPECT_EQ(audio->count("play sound/se/phone_calling.mp3"), c.removed ? 0 : 1);
    manager->get3DNode()->removeAllChildren();
    frame(0.0f);
  }
}

TEST_F(CharaGroupTest, ATelephoneRemovedDuringTheCallStillSendsOneCaller) {
  CallCounter counter;
  game::objPutBase* gate = stand("出", 8.5f);
  objTestUse* phone = stand("電", 4.5f, 1.0f, 0);
  build();
  objCharaImp* g = visitor(gate, pointOf(phone));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(runUntilAction(g, "ACT_Tel", 30.0f));
  phone->close();
  runFor(1.0f);  // the telephone is destroyed while its caller stands there
  // One second is far short of a full call, so the removal itself has ended it, and the caller is
  // still sent.
  EXPECT_EQ(actionOf(g), "ACT_GotoTarget");
  EXPECT_EQ(counter.calls, std::vector<int>{1});
  EXPECT_TRUE(runUntilClosed(g, 30.0f) < 30.0f);
}

TEST_F(CharaGroupTest, AnAlightingGroupCountsAtItsExitAndAGroupReachingACrowdJoinsIt) {
  game::objPutBase* gate = stand("出", 8.5f);
  build();
  objCharaImp* off =
      group(Vec3(3.5f, 0.0f, 0.0f), 3, objCharaImp::kAlighting, pointOf(gate), Vec3(0, 180, 0));
  const int before = guestsToday();
  EXPECT_LT(runUntilClosed(off, 40.0f), 40.0f);
  // The three count when they go out through the exit, and they leave no crowd behind.
  EXPECT_EQ(guestsToday(), before + 3);
  EXPECT_TRUE(crowds().empty());

  objCharaImp* first = boarding(gate, 2);
  objCharaImp* second = boarding(gate, 3);
  runUntilClosed(first, 40.0f);
  runUntilClosed(second, 40.0f);
  ASSERT_TRUE(second->isClosed());
  ASSERT_EQ(crowds().size(), 1u);
  // The second group is closed before the crowd's number is read, so the crowd gets three seconds
  // to take it in: 2 + 3 = 5.
  runFor(3.0f);
  EXPECT_EQ(crowds()[0]->getGuestNum(), 5);
  EXPECT_EQ(guestsToday(), before + 3);  // boarders are not the exits' to count
}

TEST_F(CharaGroupTest, WithoutPassengersToMakeACrowdFromTheGroupStillGoes) {
  game::objPutBase* gate = stand("出", 8.5f);
  build();
  // Without the lookup no passenger object can be found for a crowd. The group must close all the
  // same, or it would stand at the door for good.
  data->object = nullptr;
  objCharaImp* g = boarding(gate);
  EXPECT_LT(runUntilClosed(g, 40.0f), 40.0f);
  EXPECT_TRUE(crowds().empty());
}

TEST_F(CharaGroupTest, AFacilityRemovedDuringAVisitEndsItAndIsNeverTouchedAgain) {
  game::objPutBase* gate = stand("出", 8.5f);
  objTestUse* toilet = stand("便", 3.5f);
  build();
  objCharaImp* g = visitor(gate, pointOf(toilet));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(runUntilAction(g, "ACT_Toilet", 30.0f));
  toilet->close();
  // A toilet would hide the group for twenty seconds; half a second later it must be visible and
  // walking, so the removal cut the visit short.
  runFor(0.5f);  // gone: the sanitizers would see any later use of it
  EXPECT_EQ(g->getUseObject(), nullptr);
  EXPECT_TRUE(g->isVisible());
  EXPECT_EQ(actionOf(g), "ACT_GotoTarget");
  EXPECT_LT(runUntilClosed(g, 30.0f), 30.0f);
  EXPECT_EQ(crowds().size(), 1u);
}

TEST_F(CharaGroupTest, ADoorCutOffByARebuildSendsBoardersOutThroughAnExitUncounted) {
  game::objPutBase* gate = stand("出", 8.5f);
  build();
  objCharaImp* g = boarding(gate, 2);
  runFor(1.0f);
  // Boxes on the door's neighbours: the door keeps no way in.
  const int d = door();
  // The boxes go to the door's left, its right and the side away from the track.
  const Vec3 at = manager->getPassPosition(d);
  for (float dx : {-1.0f, 1.0f}) wall(at.x + dx, at.z);
  wall(at.x, at.z - 1.0f);
  build();
  // Without this the test could pass on a network that still reaches the door.
  ASSERT_FALSE(manager->isPassRouteCheck(manager->getNearPassIndex(8.5f, -4.5f), d));
  const int before = guestsToday();
  EXPECT_LT(runUntilClosed(g, 40.0f), 40.0f);
  EXPECT_TRUE(crowds().empty());
  EXPECT_EQ(guestsToday(), before);
  // The target has moved from the door to the exit, but the group keeps its boarding mode in the
  // count: leaving adds no guests.
  EXPECT_EQ(g->getFinalTarget(), pointOf(gate));
}

TEST_F(CharaGroupTest, AnAlightingGroupWithNoExitLeftLeavesAtOnceAndStillCounts) {
  game::objPutBase* gate = stand("出", 8.5f);
  build();
  objCharaImp* g =
      group(Vec3(3.5f, 0.0f, 0.0f), 2, objCharaImp::kAlighting, pointOf(gate), Vec3(0, 180, 0));
  runFor(1.0f);
  // The gate has to be gone before the rebuild, so that the new network has no exit at all.
  gate->close();
  frame(0.0f);
  build();
  const int before = guestsToday();
  // A second is too short for a walk to the gate; the group closes where it stands.
  EXPECT_LT(runUntilClosed(g, 1.0f), 1.0f);
  EXPECT_EQ(guestsToday(), before + 2);
}

TEST_F(CharaGroupTest, AGroupStandsStillWhileTheNetworkIsRenewedAndWalksOnAfter) {
  game::objPutBase* gate = stand("出", 8.5f);
  build();
  objCharaImp* g = boarding(gate);
  runFor(1.0f);
  std::atomic<bool> hold{true};
  // The worker spins until the test lets it go, so the network stays unfinished for as long as the
  // test needs. A cancel frees it too, so it cannot spin on after the update is dropped.
  manager->setPassWorkerHold([&hold](const std::atomic<bool>& cancel) {
    while (hold.load() && !cancel.load()) std::this_thread::yield();
  });
  ASSERT_TRUE(manager->updatePass());
  // Taken once the renewal has begun, so that a step made before it does not count as movement.
  const Vec3 where = g->getPosition3D();
  runFor(1.0f);
  EXPECT_EQ(g->getPosition3D().x, where.x);
  EXPECT_EQ(g->getPosition3D().z, where.z);
  EXPECT_FALSE(g->isClosed());
  // The hold must be lifted first: the worker cannot finish while it spins.
  hold.store(false);
  manager->finishPassUpdate();
  EXPECT_LT(runUntilClosed(g, 40.0f), 40.0f);
  EXPECT_EQ(crowds().size(), 1u);
}

TEST_F(CharaGroupTest, MembersAreDrawnAtFixedWorldOffsetsHoppingWhileTheyWalk) {
  game::objPutBase* gate = stand("出", 8.5f);
  build();
  objCharaImp* g = boarding(gate, 4);
  runFor(2.0f);
  ASSERT_TRUE(g->isWalking());
  const auto& members = g->getMembers();
  // The four members are copies in one draw.
  const MemberDraws drawn = memberDrawsOfAFrame(*g);
  ASSERT_EQ(drawn.draws.size(), 1u);
  ASSERT_EQ(drawn.places.size(), 4u);
  // The members are drawn as solid objects, writing depth and without blending.
  EXPECT_TRUE(drawn.draws[0].state.depthMask);
  EXPECT_FALSE(drawn.draws[0].state.isEnabled(engine::gl::BLEND));
  const Vec3& at = g->getPosition3D();
  for (size_t i = 0; i < 4; ++i) {
    const Vec3& m = drawn.places[i];
    EXPECT_NEAR(m.x, at.x + members[i].x, 1e-4f);
    // Each member is held behind the edge by itself: with the leader at z -0.8, one standing 0.5
    // in front would come to -0.3 and is drawn at -0.5.
    EXPECT_NEAR(m.z, std::min(at.z + members[i].z, -0.5f), 1e-4f);
    EXPECT_GE(m.y, -1e-4f);
    // A hop lifts a member by 0.1 at most, and the small margin is for rounding.
    EXPECT_LE(m.y, 0.1f + 1e-4f);
  }
}

TEST_F(CharaGroupTest, ASeatedGroupIsDrawnAtItsSeatWithoutHoppingAndNothingOutOfView) {
  game::objPutBase* gate = stand("出", 8.5f);
  objTestUse* bench = stand("休", 4.5f, 2.0f);
  build();
  objCharaImp* g = visitor(gate, pointOf(bench));
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(runUntilAction(g, "ACT_Bench", 30.0f));
  runFor(1.0f);
  // Each call draws a new frame, so the same group can be read before and after it is moved.
  auto heights = [&] {
    std::vector<float> out;
    for (const Vec3& p : memberDrawsOfAFrame(*g).places) out.push_back(p.y);
    return out;
  };
  const std::vector<float> seated = heights();
  ASSERT_EQ(seated.size(), 1u);
  // The height is the seat's 0.3 alone; a hop would add to it.
  EXPECT_NEAR(seated[0], 0.3f, 1e-5f);
  // At a height of 500 the group is far outside the camera's view, so the frame must hold no draw
  // of it.
  g->setPosition3D(Vec3(4.0f, 500.0f, -5.5f));
  EXPECT_TRUE(heights().empty());
}

}  // namespace
