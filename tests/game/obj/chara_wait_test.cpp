/// @file The waiting crowd at a train door: who it takes in, how newcomers spread out, the
/// boarding and the departure, and its drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/obj/CharaFixture.h"

namespace {

using engine::Vec3;
using game::objCharaWaitImp;

class CharaWaitTest : public stationtest::CharaTest {
 protected:
  objCharaWaitImp* crowd(Vec3 at = Vec3(3.5f, 0.0f, -0.5f), int door = 3) {
    game::objCharaWaitArgs args;
    args.item = &guests.items.front();
    args.parent = manager->get3DNode();
    args.position = at;
    args.door = door;
    return dynamic_cast<objCharaWaitImp*>(game::NewObjClass("objCharaWait", args));
  }
  /// One crowd step of dt, as the model manager runs it, and the frame.
  static void wait(objCharaWaitImp* c, float dt) {
    c->onExecute(dt);
    frame(dt);
  }
  /// n passengers a unit apart along x, all settled.
  static void settle(objCharaWaitImp* c, int n) {
    for (int i = 0; i < n; ++i) c->add(0, Vec3(static_cast<float>(i), 0.0f, -static_cast<float>(i)));
    wait(c, kDt);
  }
  template <class Msg>
  static void send() {
    Msg msg;
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
};

TEST_F(CharaWaitTest, TheFirstSettlesWhereItStandsAndASecondThereStepsStraightBack) {
  objCharaWaitImp* c = crowd();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getPassIndex(), 3);
  c->add(1, Vec3(0.2f, 5.0f, -0.3f));
  ASSERT_EQ(c->getSettled().size(), 1u);
  EXPECT_EQ(c->getSettled()[0].modelNo, 1);
  EXPECT_EQ(c->getSettled()[0].pos.y, 0.0f);  // only x and z are kept

  c->add(2, Vec3(0.2f, 0.0f, -0.3f));
  EXPECT_EQ(c->getGuestNum(), 1);
  float t = 0.0f;
  for (; t < 2.0f && !c->getPending().empty(); t += kDt) {
    wait(c, kDt);
    if (!c->getPending().empty()) {
      EXPECT_FLOAT_EQ(c->getPending().front().pos.x, 0.2f);
    }
  }
  EXPECT_NEAR(t, 0.5f + kDt, 1e-4f);  // 1 unit a second until half a unit back, then settled
  ASSERT_EQ(c->getGuestNum(), 2);
  EXPECT_NEAR(c->getSettled()[1].pos.z, -0.8f, 1e-4f);
  wait(c, kDt);
  EXPECT_EQ(c->currentAction(), nullptr);  // nothing left to spread
}

TEST_F(CharaWaitTest, NewcomersBesideTheQueueDriftAwayFromTheTrackNeverTowardIt) {
  objCharaWaitImp* c = crowd();
  c->add(0, Vec3(0.0f, 0.0f, -1.0f));
  c->add(0, Vec3(0.3f, 0.0f, -0.9f));  // nearer the track than the one settled
  for (int i = 0; i < 40 && !c->getPending().empty(); ++i) {
    const float z = c->getPending().front().pos.z;
    wait(c, kDt);
    if (!c->getPending().empty()) {
      EXPECT_LT(c->getPending().front().pos.z, z);
    }
  }
  ASSERT_EQ(c->getGuestNum(), 2);
  const auto& s = c->getSettled();
  EXPECT_GE(std::hypot(s[1].pos.x - s[0].pos.x, s[1].pos.z - s[0].pos.z), 0.5f);
}

TEST_F(CharaWaitTest, OnlySettledPassengersCount) {
  objCharaWaitImp* c = crowd();
  settle(c, 9);
  for (int i = 0; i < 3; ++i) c->add(0, Vec3(0.0f, 0.0f, 0.0f));
  wait(c, kDt);
  EXPECT_EQ(c->getPending().size(), 3u);
  EXPECT_EQ(c->getGuestNum(), 9);
}

TEST_F(CharaWaitTest, WhileFramesAreSlowACrowdOfElevenTakesNobodyMore) {
  struct Case {
    float lastFrame;
    int settled;
    bool taken;
  };
  const Case cases[] = {{0.1f, 11, false}, {0.1f, 10, true}, {0.08f, 11, true}, {0.08f, 30, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.lastFrame << " with " << k.settled);
    objCharaWaitImp* c = crowd();
    settle(c, k.settled);
    ASSERT_EQ(c->getGuestNum(), k.settled);
    c->onExecute(k.lastFrame);
    c->add(0, Vec3(100.0f, 0.0f, 0.0f));
    c->onExecute(kDt);
    EXPECT_EQ(c->getGuestNum(), k.settled + (k.taken ? 1 : 0));
    c->removeFromParent();
  }
}

TEST_F(CharaWaitTest, AnArrivalSettlesEveryoneWhereTheyStandAndTheyHopIntoTheTrain) {
  objCharaWaitImp* c = crowd();
  c->add(0, Vec3(0.0f, 0.0f, -1.0f));
  c->add(0, Vec3(0.1f, 0.0f, -1.0f));
  wait(c, kDt);
  ASSERT_EQ(c->getPending().size(), 1u);
  const float x = c->getPending().front().pos.x;
  const float z = c->getPending().front().pos.z;

  send<game::msgTrainArrival>();
  EXPECT_TRUE(c->isBoarding());
  c->add(0, Vec3(2.0f, 0.0f, -2.0f));  // nobody more once the doors are open
  wait(c, kDt);
  ASSERT_EQ(c->getGuestNum(), 2);
  EXPECT_TRUE(c->getPending().empty());
  EXPECT_FLOAT_EQ(c->getSettled()[1].pos.x, x);
  EXPECT_NEAR(c->getSettled()[1].pos.z, z + kDt, 1e-5f);  // the first boarding step
  for (const auto& m : c->getSettled()) {
    EXPECT_GE(m.pos.y, 0.0f);
    EXPECT_LT(m.pos.y, 3.1416f);
  }
  c->add(0, Vec3(2.0f, 0.0f, -2.0f));
  EXPECT_EQ(c->getGuestNum(), 2);

  // Those past half a unit beyond the door are inside: the last to go is drawn alone.
  for (int i = 0; i < 29; ++i) wait(c, kDt);
  EXPECT_EQ(guestDrawsOfAFrame().size(), 1u);

  send<game::msgTrainDeparture>();
  EXPECT_FALSE(c->isBoarding());
  wait(c, kDt);
  EXPECT_EQ(c->getGuestNum(), 0);
  EXPECT_TRUE(guestDrawsOfAFrame().empty());
  c->add(0, Vec3(0.0f, 0.0f, -1.0f));  // the crowd stays at its door for the next train
  EXPECT_EQ(c->getGuestNum(), 1);
}

TEST_F(CharaWaitTest, ADepartureWithoutAnArrivalClearsTheSettledAndKeepsThoseStillSpreading) {
  objCharaWaitImp* c = crowd();
  settle(c, 4);
  c->add(0, Vec3(0.0f, 0.0f, 0.0f));
  wait(c, kDt);
  send<game::msgTrainDeparture>();
  wait(c, kDt);
  EXPECT_EQ(c->getGuestNum(), 0);
  EXPECT_EQ(c->getPending().size(), 1u);
  c->add(0, Vec3(3.0f, 0.0f, -3.0f));  // the next one starts the spreading again
  wait(c, kDt);
  EXPECT_EQ(c->getGuestNum(), 2);
  EXPECT_TRUE(c->getPending().empty());
}

TEST_F(CharaWaitTest, MembersAreDrawnWithTheirVariantAtTheirPlacesAndUnknownVariantsAsTheFirst) {
  objCharaWaitImp* c = crowd();
  EXPECT_TRUE(guestDrawsOfAFrame().empty());  // nobody yet
  c->add(1, Vec3(0.0f, 0.0f, -1.0f));
  c->add(12, Vec3(2.0f, 0.0f, -2.0f));  // beyond the ten passengers
  c->add(1, Vec3(0.0f, 0.0f, -1.0f));  // still spreading: drawn hopping
  wait(c, kDt);
  const auto draws = guestDrawsOfAFrame();
  ASSERT_EQ(draws.size(), 3u);
  // Pending first, then the settled in the order they settled.
  const float expected[][2] = {{0.0f, -1.0f - kDt}, {0.0f, -1.0f}, {2.0f, -2.0f}};
  for (size_t i = 0; i < 3; ++i) {
    const std::vector<float>& m = matrixOf(draws[i]);
    ASSERT_EQ(m.size(), 16u);
    EXPECT_NEAR(m[12], 3.5f + expected[i][0], 1e-5f);
    EXPECT_NEAR(m[14], -0.5f + expected[i][1], 1e-5f);
    if (i == 0) {
      EXPECT_GE(m[13], 0.0f);
      EXPECT_LE(m[13], 0.1f);
    } else {
      EXPECT_EQ(m[13], 0.0f);
    }
  }
  c->setPosition3D(Vec3(3.5f, 500.0f, -0.5f));
  EXPECT_TRUE(guestDrawsOfAFrame().empty());
}

}  // namespace
