/// @file Background scenery: its two rows, its lamps by the clock and by hand, the bounce of a
/// tap, its shadow, and the pieces made only to measure.
#include "game/obj/bgGeneralImp.h"

#include <gtest/gtest.h>

#include <string>

#include "game/StationObjectFixture.h"
#include "gc/GcLight.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec3;

// The lamp model gives a piece each kind of lamp at once, and lampsOn() reads them together, so a
// test sees one state, on or off, or a failure when the parts disagree.
class BgGeneralTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    writePng("img/glow.png");
    box("deep4.glb", {-0.5f, 0.0f, -2.0f}, {0.5f, 1.0f, 2.0f});
    // deep4 is 4 deep around its origin, so its edges lie 2 from the node's z. lamp has both
    // lights, a sprite and two colours, the second shown while lit; dark has one colour and no
    // lamps.
    readModels("model/bg.xml",
               model("deep4", "deep4.glb") +
                   "<model id=\"lamp\"><file name=\"unit.glb\"/><shader name=\"unlit\"/>"
                   "<pointLight renge=\"3\" pos=\"0,2,0\"/>"
                   "<spotLight renge=\"4\" pos=\"0,3,0\" dir=\"0,-1,0\" in=\"0.2\" out=\"0.4\"/>"
                   "<sprites img=\"img/glow.png\" pos=\"0,2,0\"/>"
                   "<color rgba=\"10,20,30,255\"/><color rgba=\"250,240,0,255\"/></model>"
                   "<model id=\"dark\"><file name=\"unit.glb\"/><shader name=\"unlit\"/>"
                   "<color rgba=\"10,20,30,255\"/></model>");
  }

  // Returns null when the factory makes nothing or another class, so callers check the result
  // before using it.
  game::bgGeneralImp* piece(const std::string& model, Vec3 at, int shadow = 0) {
    game::STATION_OBJ record;
    record.item = item(model, "bgGeneral");
    record.item.shadow = shadow;
    return dynamic_cast<game::bgGeneralImp*>(
        game::NewObjClass("bgGeneral", game::objRecordArgs{&record, manager->get3DNode(), at, {}}));
  }

  bool lampsOn(game::bgGeneralImp& p) {
    // The point light is the reference: spot light, sprite and colour are compared with it here,
    // so a lamp that did not follow fails even where the caller expects that state.
    const bool point = lights->getPointLight(p.getMyPointLightNo())->isEnabled();
    EXPECT_EQ(lights->getSpotLight(p.getMySpotLightNo())->isEnabled(), point);
    EXPECT_EQ(p.getChildByTag(gc::Model::SPRITE_TAG)->isVisible(), point);
    EXPECT_EQ(p.getColor(), point ? engine::Color3B(250, 240, 0) : engine::Color3B(10, 20, 30));
    return point;
  }

  template <class Msg>
  static void broadcast(const Msg& msg) {
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(msg);
  }
};

TEST_F(BgGeneralTest, RowEdgeFacingTheStationLiesOnItsLine) {
  struct Case {
    Vec3 at;
    Vec3 node;
    float nearZ, farZ;  // the box's span on z
  };
  // A z of -2.5 or less puts the box's front edge on -8, so the node goes to -8 - 2 = -10; a
  // greater z puts the back edge on 6, so the node goes to 6 + 2 = 8. The height is -0.91 whatever
  // y was asked for.
  const Case cases[] = {
      {{0.0f, 3.0f, -3.0f}, {0.0f, -0.91f, -10.0f}, -12.0f, -8.0f},  // back row
      {{0.0f, 0.0f, -2.0f}, {0.0f, -0.91f, 8.0f}, 6.0f, 10.0f},      // front row
      {{0.0f, 0.0f, -2.5f}, {0.0f, -0.91f, -10.0f}, -12.0f, -8.0f},  // -2.5 is the back row
      {{7.3f, 0.0f, 0.0f}, {7.0f, -0.91f, 8.0f}, 6.0f, 10.0f},       // x snaps toward zero
      {{-7.3f, 0.0f, 0.0f}, {-7.0f, -0.91f, 8.0f}, 6.0f, 10.0f},
  };
  for (const Case& c : cases) {
    game::bgGeneralImp* p = piece("deep4", c.at);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getPosition3D(), c.node) << c.at.x << "," << c.at.z;
    EXPECT_FLOAT_EQ(p->getWorldAABB().min.z, c.nearZ);
    EXPECT_FLOAT_EQ(p->getWorldAABB().max.z, c.farZ);
    // Placing it again where it stands leaves it there.
    p->setPutPosition(p->getPosition3D());
    // The placed z picks the same row again, since -10 is below -2.5 and 8 above it, and x has no
    // fraction left to drop.
    EXPECT_EQ(p->getPosition3D(), c.node);
  }
}

TEST_F(BgGeneralTest, LampsFollowTheClockFromTheStartAndItsCalls) {
  status->time = 1200.0f;  // 20:00
  game::bgGeneralImp* lit = piece("lamp", {});
  // Setting the clock sends no call, so the first piece stays lit while the second, made at noon,
  // starts dark.
  status->time = 720.0f;
  game::bgGeneralImp* unlit = piece("lamp", {3.0f, 0.0f, 0.0f});
  ASSERT_NE(lit, nullptr);
  ASSERT_NE(unlit, nullptr);
  EXPECT_TRUE(lit->isNight());
  EXPECT_TRUE(lampsOn(*lit));
  EXPECT_FALSE(unlit->isNight());
  EXPECT_FALSE(lampsOn(*unlit));

  broadcast(game::msgNightCall());
  EXPECT_TRUE(lampsOn(*unlit));
  // The change of day comes during the night and must leave lit lamps alone.
  broadcast(game::msgChangeDayCall());
  EXPECT_TRUE(lampsOn(*unlit));
  broadcast(game::msgMorningCall());
  EXPECT_FALSE(lampsOn(*unlit));
  EXPECT_FALSE(lampsOn(*lit));
}

TEST_F(BgGeneralTest, TapBouncesAndFlipsOnlyItsOwnLamps) {
  status->time = 60.0f;  // 01:00
  game::bgGeneralImp* tapped = piece("lamp", {});
  game::bgGeneralImp* other = piece("lamp", {3.0f, 0.0f, 0.0f});
  ASSERT_TRUE(lampsOn(*tapped));

  // The tap goes against the hour: at 01:00 it puts out this piece's lamps while the neighbour's
  // stay lit.
  tapped->onTouch();
  EXPECT_FALSE(lampsOn(*tapped));
  EXPECT_TRUE(lampsOn(*other));
  frame(0.0f);
  frame(0.05f);
  EXPECT_GT(tapped->getScaleY(), 1.0f);
  EXPECT_EQ(tapped->getScaleX(), 1.0f);
  // With the 0.05 s already run this makes 0.85 s, by which the bounce must have ended at a scale
  // of exactly 1 and removed its action.
  for (int i = 0; i < 8; ++i) frame(0.1f);
  EXPECT_EQ(tapped->getScale3D(), Vec3(1.0f, 1.0f, 1.0f));
  EXPECT_EQ(tapped->getNumberOfRunningActions(), 0u);

  tapped->onTouch();
  EXPECT_TRUE(lampsOn(*tapped));
  // The clock's next call sets every lamp to the hour again.
  tapped->onTouch();
  // The third tap left the lamps off, so the call has something to change.
  broadcast(game::msgNightCall());
  EXPECT_TRUE(lampsOn(*tapped));

  // Without lamps of its own or a night colour a piece still bounces.
  game::bgGeneralImp* dark = piece("dark", {6.0f, 0.0f, 0.0f});
  ASSERT_NE(dark, nullptr);
  // Number 0 stands for a piece without a point light of its own.
  EXPECT_EQ(dark->getMyPointLightNo(), 0);
  dark->onTouch();
  EXPECT_FALSE(dark->isNight());  // made at night, flipped to day
  EXPECT_EQ(dark->getColor(), engine::Color3B(10, 20, 30));
  EXPECT_EQ(dark->getNumberOfRunningActions(), 1u);
}

TEST_F(BgGeneralTest, ShadowOnlyForItemsThatAskForOne) {
  EXPECT_EQ(piece("deep4", {}, 0)->getShadow(), nullptr);
  EXPECT_NE(piece("deep4", {}, 1)->getShadow(), nullptr);
}

TEST_F(BgGeneralTest, PieceMadeOnlyToMeasureStaysOutOfSceneListsAndMessages) {
  game::STATION_OBJ record;
  record.item = item("lamp", "bgGeneral");
  // A null parent node marks a piece made to be measured; it is still placed by its row, so its
  // box can be read.
  auto* measured = dynamic_cast<game::bgGeneralImp*>(game::NewObjClass(
      "bgGeneral", game::objRecordArgs{&record, nullptr, {7.3f, 0.0f, -2.5f}, {}}));
  ASSERT_NE(measured, nullptr);
  EXPECT_EQ(measured->getParent(), nullptr);
  EXPECT_EQ(game::objBGBase::List::instance().size(), 0u);
  EXPECT_EQ(game::objBase::List::instance().size(), 0u);
  EXPECT_EQ(measured->getPosition3D().x, 7.0f);
  EXPECT_FLOAT_EQ(measured->getWorldAABB().max.z, -8.0f);
  // A piece that heard the calls would report night now, as the ones in the lamp test do.
  broadcast(game::msgNightCall());
  EXPECT_FALSE(measured->isNight());
}

}  // namespace
