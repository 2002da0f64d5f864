/*
 * Covers what a facility does for its users: how many it admits, which seat each gets, and how
 * gold and attribute points are paid out. `useItemPlay()` does not normally pay by itself; it
 * sends a sprite into the UI node, and the amount is booked when that sprite's motion ends. The
 * tests therefore step frames to just before and just after the end and look at the status, the
 * sprites and the recorded sounds each time.
 */
#include "game/obj/objPutBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "game/RecordingAudio.h"
#include "game/StationObjectFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using stationtest::RecordingAudio;

class ObjPutBaseTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    // The base has to run first, as it provides the `status` that is changed below.
    StationObjectTest::SetUp();
    audio = new RecordingAudio();
    // The coin and the icon are loaded from files, so these have to exist before a facility pays.
    writePng(game::objPutBase::kGoldImage);
    writePng(game::objPutBase::kAttributeImage);
    status->money = 100;
  }

  /// A facility of the unit box whose item the test shapes.
  game::objPutBase* facility(const std::function<void(game::OBJ_ITEM&)>& shape,
                             Vec3 at = {2.5f, 0.0f, -2.5f}) {
    item("unit", "objTestPut");
    // The item is shaped before it is copied into the record; a later change would not reach the
    // facility through that copy. The record itself is local, so the facility must keep its own.
    shape(*items.back());
    game::STATION_OBJ record;
    record.item = *items.back();
    return dynamic_cast<game::objPutBase*>(game::NewObjClass(
        "objTestPut", game::objRecordArgs{&record, manager->get3DNode(), at, {}}));
  }
  // Coins and attribute icons are both sprites in the UI node. The pointers hold only until the
  // motion ends and the sprite is removed.
  std::vector<engine::Sprite*> icons() {
    std::vector<engine::Sprite*> out;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) out.push_back(sprite);
    return out;
  }
  size_t sounds(const std::string& file) {
    return static_cast<size_t>(std::count_if(audio->played.begin(), audio->played.end(),
                                             [&](const RecordingAudio::Played& p) {
                                               return p.file == file;
                                             }));
  }
  /// Runs the frames of the given seconds in steps of 0.05.
  void run(float seconds) {
    // The small margin keeps rounding in the sum from adding a frame: 0.15 seconds are three
    // steps. Other lengths are rounded up to the next full step.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) frame(0.05f);
  }

  RecordingAudio* audio = nullptr;  // the singletons' teardown deletes it
};

TEST_F(ObjPutBaseTest, CapacityAdmitsUsersAndSeatsCountRound) {
  struct Case {
    float capacity;
    int admitted;
    std::vector<int> seats;
  };
  // A user is admitted while the number present is below the capacity, so 2.5 lets in a third at 2
  // present. Seats use the whole part, 2, and go round as 0, 1, 0, 1.
  const Case cases[] = {
      {2.0f, 2, {0, 1, 0}},
      {2.5f, 3, {0, 1, 0, 1}},  // a third user fits under 2.5, the seats stay two
      {0.5f, 0, {0, 0}},        // below one nobody comes, and a start anyway gets seat 0
      {0.0f, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    auto shape = [&c](game::OBJ_ITEM& it) {
      it.prgVal1 = c.capacity;
      it.prgVal2 = 1.7f;
    };
    game::objPutBase* f = facility(shape);
    int admitted = 0;
    // The bound of 10 ends the loop if the facility never fills up.
    while (f->isUseItem() && admitted < 10) {
      f->useItemStart();
      ++admitted;
    }
    EXPECT_EQ(admitted, c.admitted);
    f->resetUseItem();
    EXPECT_EQ(f->getUseNum(), 0);
    EXPECT_TRUE(f->isUseItem() == (c.capacity >= 1.0f));

    // The seats count every start since the facility was made, users or not.
    game::objPutBase* fresh = facility(shape);
    std::vector<int> seats;
    for (size_t i = 0; i < c.seats.size(); ++i) seats.push_back(fresh->useItemStart());
    EXPECT_EQ(seats, c.seats);
    // More ends than starts: the number of users has to stop at 0, as a negative one would admit
    // too many later.
    for (int i = 0; i < 6; ++i) fresh->useItemEnd();
    EXPECT_EQ(fresh->getUseNum(), 0);
    EXPECT_EQ(f->getUseMaxNum(), static_cast<int>(c.capacity));
    // 1.7 is cut to 1, not rounded.
    EXPECT_EQ(f->getVerPrg2(), 1);
  }
}

TEST_F(ObjPutBaseTest, LightAndRainComeFromTheFlagsOrTheItemItself) {
  game::objPutBase* plain = facility([](game::OBJ_ITEM&) {});
  game::objPutBase* own = facility([](game::OBJ_ITEM& it) {
    it.light = 1;
    it.rain = 1;
  });
  EXPECT_FALSE(plain->isLightHit());
  EXPECT_FALSE(plain->isRainResist());
  EXPECT_TRUE(own->isLightHit());
  EXPECT_TRUE(own->isRainResist());
  plain->setLightHit(1);
  EXPECT_TRUE(plain->isLightHit());
  EXPECT_FALSE(plain->isRainResist());
  EXPECT_EQ(plain->getSTATION_OBJ().light, 1);
  plain->setRainResist(1);
  // Clearing the flag cannot darken a facility whose item brings its own light.
  own->setLightHit(0);
  EXPECT_TRUE(plain->isRainResist());
  EXPECT_TRUE(own->isLightHit());
}

TEST_F(ObjPutBaseTest, GoldArrivesWhenTheCoinHasRisenEvenIfTheFacilityIsGone) {
  game::objPutBase* f = facility([](game::OBJ_ITEM& it) { it.workVal5 = 10; });
  f->useItemPlay();
  ASSERT_EQ(audio->played.size(), 1u);  // the coin only: no attribute points
  EXPECT_EQ(audio->played[0].file, "sound/se/gold.m4a");
  EXPECT_FALSE(audio->played[0].loop);
  EXPECT_FLOAT_EQ(audio->played[0].volume, 1.0f);
  ASSERT_EQ(icons().size(), 1u);
  engine::Sprite* coin = icons()[0];
  // Kept now, since the facility is closed and gone by the time the coin is measured against it.
  const Vec2 start = f->getEffectStart();
  EXPECT_EQ(coin->getPosition(), start);
  EXPECT_EQ(coin->getLocalZOrder(), -1);
  EXPECT_FLOAT_EQ(coin->getScale(), 0.68f);

  f->close();
  // Just before the end the coin has risen by more than 90 and nearly faded, but nothing is paid
  // yet. The next three frames pass the end.
  run(0.9f);
  EXPECT_EQ(status->money, 100);
  EXPECT_GT(coin->getPosition().y, start.y + 90.0f);
  EXPECT_LT(coin->getOpacity(), 40);
  run(0.15f);
  EXPECT_EQ(status->money, 110);
  EXPECT_TRUE(icons().empty());
}

TEST_F(ObjPutBaseTest, AttributePointsArriveWithTheirIcon) {
  status->getNowStation().nowAttribute[game::ATTR_PLAY] = 3;
  game::objPutBase* f = facility([](game::OBJ_ITEM& it) {
    it.workVal4 = 5;
    it.attribute = game::ATTR_WORK;
  });
  f->useItemPlay();
  ASSERT_EQ(icons().size(), 1u);
  engine::Sprite* icon = icons()[0];
  EXPECT_EQ(icon->getColor(), engine::Color3B(0, 144, 255));
  EXPECT_EQ(icon->getBlendFunc().src, engine::BlendFunc::SRC_ALPHA);
  EXPECT_EQ(icon->getBlendFunc().dst, engine::BlendFunc::ONE);
  EXPECT_EQ(sounds("sound/se/attr.mp3"), 0u);

  // 0.003 seconds a unit of the way, between 1 and 3.
  const Vec2 target(200.0f, 640.0f - 70.0f);
  // A way of 500 units takes 1.5 seconds, while one of 200 would give 0.6 and is raised to 1.
  const float seconds = std::clamp((target - f->getEffectStart()).length() * 0.003f, 1.0f, 3.0f);
  // Rounding up adds less than 0.05, so this stops at least about 0.05 before the arrival, and the
  // following 0.15 are enough to pass it.
  run(seconds - 0.1f);
  EXPECT_EQ(status->getNowStation().nowAttribute[game::ATTR_WORK], 0);
  run(0.15f);
  EXPECT_EQ(status->getNowStation().nowAttribute[game::ATTR_WORK], 5);
  EXPECT_EQ(status->getNowStation().nowAttribute[game::ATTR_PLAY], 0);  // took 5, kept at 0
  ASSERT_EQ(sounds("sound/se/attr.mp3"), 1u);
  EXPECT_FLOAT_EQ(audio->played.back().volume, 0.4f);
  EXPECT_TRUE(icons().empty());
}

TEST_F(ObjPutBaseTest, AnIconWithNoWayToFlyPaysAtOnce) {
  // The facility whose top the camera shows exactly at the icon's target.
  engine::Camera* camera = manager->get3DCamera();
  // Two points on the camera's ray through the target, near and far. The y here is counted from
  // the top, so 70 is the same height as 570 in the UI.
  const Vec3 n = camera->unproject(Vec3(200.0f, 70.0f, -1.0f));
  const Vec3 far = camera->unproject(Vec3(200.0f, 70.0f, 1.0f));
  // Solves for the share of the ray at which its height is 1, the top of the box. The facility is
  // then placed on the floor right below that point.
  const float t = (1.0f - n.y) / (far.y - n.y);  // the unit box is 1 high
  const Vec3 top = n + (far - n) * t;
  game::objPutBase* f = facility(
      [](game::OBJ_ITEM& it) {
        it.workVal4 = 2;
        it.attribute = game::ATTR_HOUSE;
      },
      Vec3(top.x, 0.0f, top.z));
  ASSERT_LT((Vec2(200.0f, 570.0f) - f->getEffectStart()).length(), 1.0f);
  f->useItemPlay();
  // No frame has run since `useItemPlay()`, so the points, the sound and the removal of the icon
  // all have to happen within that call.
  EXPECT_EQ(status->getNowStation().nowAttribute[game::ATTR_HOUSE], 2);
  EXPECT_EQ(sounds("sound/se/attr.mp3"), 1u);
  EXPECT_TRUE(icons().empty());
}

}  // namespace
