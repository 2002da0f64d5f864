#include "zul/PassMoveSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "support/PassNetworks.h"
#include "zul/PassData.h"

namespace {

using zul::math::Vector3;

void expectAt(const Vector3& v, float x, float y, float z) {
  EXPECT_EQ(v.x, x);
  EXPECT_EQ(v.y, y);
  EXPECT_EQ(v.z, z);
}

// aheadPos mirrors the segment's start beyond its end after every step that walks on.
void expectAheadMirrored(const zul::PassMoveSystem& m) {
  expectAt(m.aheadPos, 2 * m.targetPos.x - m.startPos.x, 2 * m.targetPos.y - m.startPos.y,
           2 * m.targetPos.z - m.startPos.z);
}

// Points 0..3 at x = 0, 2, 4, 6 on a line, linked both ways.
class PassMoveSystemLine : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 4; ++i) data.addPosition({2.0f * i, 0, 0}, 0.2f);
    for (int i = 0; i < 3; ++i) data.setLink(i, i + 1);
    std::atomic<float> percent{0.0f};
    data.renewal(percent, 1);
    mover.passData = &data;
  }
  zul::PassData data;
  zul::PassMoveSystem mover;
};

TEST_F(PassMoveSystemLine, StartingOnTheGoalFinishesAtOnce) {
  mover.RouteSearch(1, 1);
  mover.aheadPos = {9, 9, 9};
  EXPECT_FALSE(mover.RouteMove({2.1f, 0, 0}));
  expectAt(mover.aheadPos, 9, 9, 9);
  EXPECT_FALSE(mover.RouteMove({2.1f, 0, 0}));
}

TEST_F(PassMoveSystemLine, WalksPointByPointAndOvershootCounts) {
  mover.RouteSearch(0, 3);
  EXPECT_EQ(mover.nowNo, 0);
  expectAt(mover.goalPos, 6, 0, 0);
  // The segment of no length right after the search counts as passed.
  ASSERT_TRUE(mover.RouteMove({0, 0, 1}));
  EXPECT_EQ(mover.nowNo, 1);
  expectAt(mover.startPos, 0, 0, 0);
  expectAt(mover.targetPos, 2, 0, 0);
  expectAheadMirrored(mover);
  ASSERT_TRUE(mover.RouteMove({1, 0, 0.5f}));  // halfway: still heading for point 1
  EXPECT_EQ(mover.nowNo, 1);
  // Beyond point 1 without ever entering its disc.
  ASSERT_TRUE(mover.RouteMove({2.5f, 0, 1}));
  EXPECT_EQ(mover.nowNo, 2);
  expectAt(mover.startPos, 2, 0, 0);
  expectAheadMirrored(mover);
  ASSERT_TRUE(mover.RouteMove({4.1f, 0, 0}));
  EXPECT_EQ(mover.nowNo, 3);
  EXPECT_FALSE(mover.RouteMove({5.9f, 0, 0.1f}));
}

TEST_F(PassMoveSystemLine, RouteBetweenPositionsEndsWithALegToTheTarget) {
  ASSERT_TRUE(mover.RouteSearch(Vector3{-1, 0, 0.5f}, Vector3{7, 0, 1}));
  EXPECT_EQ(mover.nowNo, 0);
  EXPECT_EQ(mover.goalNo, 3);
  expectAt(mover.goalPos, 7, 0, 1);
  expectAt(mover.targetPos, 0, 0, 0);
  EXPECT_TRUE(mover.RouteMove({-1, 0, 0.5f}));
  EXPECT_EQ(mover.nowNo, 0);
  for (float x : {0.05f, 2.0f, 4.0f}) ASSERT_TRUE(mover.RouteMove({x, 0, 0}));
  EXPECT_EQ(mover.nowNo, 3);
  // On the goal point the last leg starts where the walker stands.
  ASSERT_TRUE(mover.RouteMove({6.1f, 0, 0}));
  expectAt(mover.startPos, 6.1f, 0, 0);
  expectAt(mover.targetPos, 7, 0, 1);
  expectAheadMirrored(mover);
  EXPECT_TRUE(mover.RouteMove({6.5f, 0, 0.5f}));
  EXPECT_FALSE(mover.RouteMove({7.2f, 0, 1.1f}));

  zul::PassData unlinked;
  unlinked.addPosition({0, 0, 0}, 0.2f);
  zul::PassMoveSystem lost;
  lost.passData = &unlinked;
  EXPECT_TRUE(lost.RouteSearch(Vector3{0, 0, 0}, Vector3{1, 0, 0}));
  EXPECT_EQ(lost.nowNo, -1);
  EXPECT_EQ(lost.goalNo, -1);
}

TEST(PassMoveSystem, NoRouteEndsTheWalkWithoutLeavingThePoints) {
  zul::PassData d;
  d.addPosition({0, 0, 0}, 0.2f);
  d.addPosition({2, 0, 0}, 0.2f);
  d.setLinkForward(0, 1);
  std::atomic<float> percent{0.0f};
  d.renewal(percent, 1);
  zul::PassMoveSystem m;
  EXPECT_FALSE(m.RouteMove({0, 0, 0}));  // idle, no network
  m.passData = &d;
  EXPECT_FALSE(m.RouteMove({0, 0, 0}));  // idle
  m.RouteSearch(1, 0);
  EXPECT_FALSE(m.RouteMove({2, 0, 0}));
  EXPECT_FALSE(m.RouteFuzzyMove({2, 0, 0}, 0));
  EXPECT_EQ(m.nowNo, 1);
}

TEST(PassMoveSystem, ATableThatLeadsInACircleEndsAsNoRoute) {
  struct Hop {
    int from;
    short next;
  };
  const std::vector<std::vector<Hop>> tables = {
      {{0, 1}, {1, 0}},  // two points that send the walker to each other
      {{0, 0}},          // a point that sends it to itself
  };
  for (const auto& hops : tables) {
    zul::PassData d;
    for (float x : {0.0f, 2.0f, 4.0f}) d.addPosition({x, 0, 0}, 0.2f);
    d.zul::PassTable::create(3);
    for (const Hop& h : hops) d.setCost(h.from, 2, h.next, 1.0f);
    zul::PassMoveSystem m;
    m.passData = &d;
    m.RouteSearch(0, 2);
    int steps = 0;
    while (steps < 100 && m.RouteMove(d.getPosition(m.nowNo))) ++steps;
    EXPECT_LE(steps, 3) << hops.size() << " hop(s)";
  }
}

// On a 5 x 5 grid point i links i - 1, i + 1, i + 5, i - 5, those that exist, in this order.
class PassMoveSystemGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    stationtest::buildStationGrid(data, 1, {});
    std::atomic<float> percent{0.0f};
    data.renewal(percent, 1);
    mover.passData = &data;
  }
  short firstStep(short from, short goal, bool fuzzy) {
    mover.RouteSearch(from, goal);
    const Vector3 at = data.getPosition(from);
    EXPECT_TRUE(fuzzy ? mover.RouteFuzzyMove(at, 0) : mover.RouteMove(at));
    return mover.nowNo;
  }
  zul::PassData data;
  zul::PassMoveSystem mover;
};

TEST_F(PassMoveSystemGrid, DetourTakesTheLastNeighbourNoWorseThanTheBestHop) {
  struct Case {
    short from, goal, best, fuzzy;
  };
  const Case cases[] = {
      {0, 24, 1, 5},     // 1 and 5 are equally good: the later link wins
      {12, 24, 13, 17},  // 11 and 7 lead away and are passed over
      {23, 24, 24, 24},  // the last hop never turns aside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(firstStep(c.from, c.goal, false), c.best) << c.from << " -> " << c.goal;
    EXPECT_EQ(firstStep(c.from, c.goal, true), c.fuzzy) << c.from << " -> " << c.goal;
  }
}

TEST(PassMoveSystem, DetourNeverTurnsToANeighbourWithoutARoute) {
  zul::PassData d;
  for (int i = 0; i < 3; ++i) d.addPosition({2.0f * i, 0, 0}, 0.2f);
  d.addPosition({0, 0, 2}, 0.2f);
  d.setLink(0, 1);
  d.setLink(1, 2);
  d.setLinkForward(0, 3);  // a dead end after the best hop
  std::atomic<float> percent{0.0f};
  d.renewal(percent, 1);
  zul::PassMoveSystem m;
  m.passData = &d;
  m.RouteSearch(0, 2);
  ASSERT_TRUE(m.RouteFuzzyMove({0, 0, 0}, 0));
  EXPECT_EQ(m.nowNo, 1);
}

TEST(PassMoveSystem, InLineParameter) {
  zul::PassMoveSystem m;
  const Vector3 a{0, 0, 0}, b{2, 0, 0};
  EXPECT_EQ(m.getInLine(a, b, {1, 5, 0}), 0.5f);
  EXPECT_EQ(m.getInLine(a, b, {3, 0, -1}), 1.5f);
  EXPECT_EQ(m.getInLine(a, b, {-1, 0, 0}), -0.5f);
  EXPECT_EQ(m.getInLine(b, b, {-1, 0, 0}), 1.0f);
}

}  // namespace
