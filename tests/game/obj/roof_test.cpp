/*
 * Checks how a roof shows its canopy, shadow and lamp, where it may be placed and what it blocks.
 * SetUp writes boxes of known size, so the expected positions and bounds follow from their
 * extents. The canopy model is listed by withCanopy, which has to be called before roof because a
 * roof gets its upper part when it is made. Afterwards two separate pairs of messages drive it:
 * station and edit mode show or hide the canopy, while morning and night swap the shadow for the
 * lamp's light.
 */
#include "game/obj/objRoofImp.h"

#include <gtest/gtest.h>

#include <string>

#include "game/StationObjectFixture.h"
#include "game/obj/effBase.h"
#include "gc/GcLight.h"
#include "gc/LightManager.h"
#include "zul/MessageSender.h"

namespace {

using engine::Vec3;

class RoofTest : public stationtest::StationObjectTest {
 protected:
  void SetUp() override {
    StationObjectTest::SetUp();
    // Posts 0.4 wide and 2.6 deep, 2.6 high; the canopy 5 wide and 4.6 deep, its top at 3.2.
    box("posts.glb", {-0.2f, 0.0f, -1.3f}, {0.2f, 2.6f, 1.3f});
    box("canopy.glb", {-2.5f, 2.6f, -2.3f}, {2.5f, 3.2f, 2.3f});
    // A unit cube hanging down from its origin, so the shadow's scale is its size and its position
    // is its top.
    box("volume.glb", {-0.5f, -1.0f, -0.5f}, {0.5f, 0.0f, 0.5f});
    // This box and the four after it each overrun a border in the placement test: reach is 1.5 to
    // either side, huge is 12 wide on a station 10 wide, and front, back and deep stretch 3 toward
    // one or both z edges.
    box("reach.glb", {-1.5f, 0.0f, -1.0f}, {1.5f, 1.0f, 1.0f});
    box("huge.glb", {-6.0f, 0.0f, -1.0f}, {6.0f, 1.0f, 1.0f});
    box("front.glb", {-0.2f, 0.0f, -1.0f}, {0.2f, 1.0f, 3.0f});
    box("back.glb", {-0.2f, 0.0f, -3.0f}, {0.2f, 1.0f, 1.0f});
    box("deep.glb", {-0.2f, 0.0f, -3.0f}, {0.2f, 1.0f, 3.0f});
    // Colour 0 is the white look by day and colour 1 the warm look by night.
    const std::string lit =
        "<pointLight renge=\"5\" rgba=\"255,240,210\" pos=\"0,2.5,0\"/>"
        "<color rgba=\"255,255,255,255\"/><color rgba=\"255,200,100,255\"/>";
    readModels("model/roofs.xml",
               "<model id=\"roof\"><file name=\"posts.glb\"/><shader name=\"unlit\"/>" + lit +
                   "</model>" + model("reach", "reach.glb") + model("huge", "huge.glb") +
                   model("front", "front.glb") + model("back", "back.glb") +
                   model("deepRoof", "deep.glb") +
                   "<model id=\"窓光\"><file name=\"volume.glb\"/><file name=\"volume.glb\"/>"
                   "<shader name=\"unlit\"/></model>");
  }
  // Kept out of SetUp so that a test can also build a roof whose upper part is missing.
  void withCanopy() { readModels("model/canopy.xml", model("屋根上部", "canopy.glb")); }

  // Gives null if the record makes no roof. The default place is the middle of the first platform
  // section.
  game::objRoofImp* roof(const std::string& model = "roof", Vec3 at = {2.5f, 0.0f, -2.5f}) {
    return dynamic_cast<game::objRoofImp*>(makeRecord("objRoof", model, at));
  }
  template <class Msg>
  static void broadcast() {
    // The message takes effect before this returns, which is why the tests check the result
    // without stepping a frame.
    call::MessageSender<game::GameMessage>::instance().sendAllDirect(Msg());
  }
  static void expectNear(const Vec3& got, const Vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
  }
  gc::GcPointLight* lamp(const game::objRoofImp& r) {
    return lights->getPointLight(static_cast<unsigned>(r.getMyPointLightNo()));
  }
};

TEST_F(RoofTest, TheCanopyHidesWhileEditingAndCarriesTheShadowVolume) {
  withCanopy();
  game::objRoofImp* r = roof();
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->isRotMove());
  EXPECT_EQ(r->getShadow(), nullptr);  // no box shadow under a roof
  gc::Model* canopy = r->getUpperPart();
  ASSERT_NE(canopy, nullptr);
  EXPECT_EQ(canopy->getParent(), r);
  EXPECT_FALSE(canopy->isVisible());  // until the play mode starts

  game::effBase* shadow = r->getShadowEffect();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->getParent(), canopy);
  EXPECT_EQ(shadow->getVariant(), 1);
  // The shadow's model lists two meshes, and the roof's variant keeps one of them.
  EXPECT_EQ(shadow->getMeshCount(), 1u);
  // The volume hangs from 3.05 and is 3.2 tall, so it ends at -0.15, slightly below the roof's
  // base. Its width of 5 equals the canopy's, while its depth of 4.5 stays just inside the
  // canopy's 4.6.
  EXPECT_NEAR(shadow->getPositionY(), 3.05f, 1e-5f);
  EXPECT_NEAR(shadow->getScaleX(), 5.0f, 1e-5f);
  EXPECT_NEAR(shadow->getScaleY(), 3.2f, 1e-5f);
  EXPECT_NEAR(shadow->getScaleZ(), 4.5f, 1e-5f);
  EXPECT_EQ(canopy->getCameraMask(), game::objBase::kCameraMask);
  EXPECT_EQ(shadow->getCameraMask(), game::objBase::kCameraMask);

  broadcast<game::msgStationMode>();
  EXPECT_TRUE(canopy->isVisible());
  broadcast<game::msgEditMode>();
  EXPECT_FALSE(canopy->isVisible());
  // Bought while editing: bare until play resumes, like the others.
  game::objRoofImp* bought = roof("roof", {7.5f, 0.0f, -2.5f});
  ASSERT_NE(bought, nullptr);
  EXPECT_FALSE(bought->getUpperPart()->isVisible());
  broadcast<game::msgStationMode>();
  EXPECT_TRUE(canopy->isVisible());
  EXPECT_TRUE(bought->getUpperPart()->isVisible());
}

TEST_F(RoofTest, ByDayTheShadowShowsAndByNightTheLampsLight) {
  withCanopy();
  // The clock counts minutes, so this is 1380, or 23:00. It is set before the roof is made,
  // because a new roof takes its day or night look from the clock without waiting for a message.
  status->time = 23.0f * 60.0f;
  game::objRoofImp* r = roof();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(lamp(*r), nullptr);
  EXPECT_FALSE(r->getShadowEffect()->isVisible());
  EXPECT_TRUE(lamp(*r)->isEnabled());
  EXPECT_EQ(r->getColor(), engine::Color3B(255, 200, 100));

  // The clock still says 23:00 here, so an existing roof follows the message and not the time.
  broadcast<game::msgMorningCall>();
  EXPECT_TRUE(r->getShadowEffect()->isVisible());
  EXPECT_FALSE(lamp(*r)->isEnabled());
  EXPECT_EQ(r->getColor(), engine::Color3B(255, 255, 255));
  broadcast<game::msgNightCall>();
  EXPECT_FALSE(r->getShadowEffect()->isVisible());
  EXPECT_TRUE(lamp(*r)->isEnabled());

  // A second roof made at 720, or noon, must start with its shadow shown and its lamp off,
  // although no message is sent after its creation.
  status->time = 12.0f * 60.0f;
  game::objRoofImp* noon = roof("roof", {7.5f, 0.0f, -2.5f});
  ASSERT_NE(noon, nullptr);
  EXPECT_TRUE(noon->getShadowEffect()->isVisible());
  EXPECT_FALSE(lamp(*noon)->isEnabled());
}

TEST_F(RoofTest, WithoutItsUpperPartARoofStillStandsSwitchesAndBlocks) {
  game::objRoofImp* r = roof();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->getUpperPart(), nullptr);
  EXPECT_EQ(r->getShadowEffect(), nullptr);
  // With neither canopy nor shadow, all four messages must still be handled. Morning comes last,
  // so the lamp has to end up off.
  broadcast<game::msgNightCall>();
  broadcast<game::msgStationMode>();
  broadcast<game::msgEditMode>();
  broadcast<game::msgMorningCall>();
  EXPECT_FALSE(lamp(*r)->isEnabled());
  EXPECT_FALSE(r->getPassAABB().isEmpty());
  // The x of 1.3 drops to the half step 1.0, while the height and depth given are replaced by 0
  // and -2.5.
  r->setPutPosition(Vec3(1.3f, 4.0f, -0.7f));
  EXPECT_EQ(r->getPosition3D(), Vec3(1.0f, 0.0f, -2.5f));
}

TEST_F(RoofTest, PlacementSnapsToThePlatformLineAndStaysInsideTheStation) {
  status->stationList[0].homeNum = 2;  // x 0 to 10
  struct Case {
    const char* model;
    Vec3 drop;
    Vec3 want;
  };
  // First x is cut to a half step toward zero and z set to -2.5, then the roof is pushed inside x
  // 0 to 10 and z -5 to 0. The reach roof dropped at 9.9 snaps to 9.5, would end at 11 and so
  // moves back to 8.5. The huge one at 5 spans -1 to 11 and goes to 6, keeping its left edge at 0.
  // The front one would reach z 0.5 and moves to -3, and the back one would reach -5.5 and moves
  // to -2.
  const Case cases[] = {
      {"roof", {3.7f, 2.0f, -0.4f}, {3.5f, 0.0f, -2.5f}},   // y and z are not the player's
      {"roof", {-0.7f, 0.0f, -4.9f}, {0.2f, 0.0f, -2.5f}},  // toward zero, then pushed in
      {"reach", {-3.0f, 0.0f, -2.5f}, {1.5f, 0.0f, -2.5f}},
      {"reach", {9.9f, 0.0f, -2.5f}, {8.5f, 0.0f, -2.5f}},
      {"huge", {5.0f, 0.0f, -2.5f}, {6.0f, 0.0f, -2.5f}},  // out on both sides: the left wins
      {"front", {5.0f, 0.0f, -1.0f}, {5.0f, 0.0f, -3.0f}},
      {"back", {5.0f, 0.0f, -4.0f}, {5.0f, 0.0f, -2.0f}},
      {"deepRoof", {5.0f, 0.0f, -2.5f}, {5.0f, 0.0f, -3.0f}},  // out at both: the front wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.drop.x));
    game::objRoofImp* r = roof(c.model);
    ASSERT_NE(r, nullptr);
    r->setPutPosition(c.drop);
    EXPECT_NEAR(r->getPositionX(), c.want.x, 1e-5f);
    EXPECT_EQ(r->getPositionY(), 0.0f);
    EXPECT_NEAR(r->getPositionZ(), c.want.z, 1e-5f);
  }
}

TEST_F(RoofTest, BoxesTakeBothGroundAxesFromOneAxisOfThePosts) {
  withCanopy();
  game::objRoofImp* r = roof("roof", {2.5f, 0.0f, -2.5f});
  ASSERT_NE(r, nullptr);
  struct Case {
    const char* what;
    engine::AABB box;
    Vec3 lo;
    Vec3 hi;
  };
  // Posts: x -0.2..0.2, y 0..2.6, z -1.3..1.3; the canopy above adds nothing.
  const Case cases[] = {
      {"hit, below the roof's top", r->getHitAABB(1.0f), {1.2f, 0.0f, -3.8f}, {3.8f, 2.6f, -1.2f}},
      {"hit, at the roof's top", r->getHitAABB(2.6f), {2.3f, 0.0f, -2.7f}, {2.7f, 2.6f, -2.3f}},
      {"hit, above the roof", r->getHitAABB(5.0f), {2.3f, 0.0f, -2.7f}, {2.7f, 2.6f, -2.3f}},
      {"pass", r->getPassAABB(), {1.2f, 0.0f, -3.8f}, {3.8f, 2.6f, -1.2f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectNear(c.box.min, c.lo);
    expectNear(c.box.max, c.hi);
  }
}

TEST_F(RoofTest, TheWalkwaysUnderTheCanopyStayOpenAroundItsPosts) {
  withCanopy();
  for (const char* use : {"無", "扉", "出", "雨"}) data->addUseID(use);
  // Its posts' square: x 1.2 to 3.8 and z -3.8 to -1.2 over the grid points of columns 1 to 3
  // in rows 1 to 3; the rest of the platform under the canopy stays walkable and covered.
  ASSERT_NE(roof("roof", {2.5f, 0.0f, -2.5f}), nullptr);
  // The walk grid is rebuilt after the roof stands, so that its pass box is taken into account.
  ASSERT_TRUE(manager->updatePass());
  manager->finishPassUpdate();
  const zul::PassData& pass = manager->getPassData();
  // The loop reads points up to 4 * 5 + 4 = 24, so at least 25 must exist.
  ASSERT_GE(pass.getPointNum(), 25);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) {
      // Points are numbered row by row, five to a row, so the posts cover 6 to 8, 11 to 13 and 16
      // to 18. A covered point has no links, and each of the others must keep at least one.
      const bool post = row >= 1 && row <= 3 && column >= 1 && column <= 3;
      EXPECT_EQ(pass.getPoint(row * 5 + column).linkNum == 0, post) << row << "," << column;
    }
  // Points 5 and 9 are the two ends of row 1. The straight way between them is blocked at 6 to 8,
  // so a route has to go around through an outer row.
  EXPECT_TRUE(manager->isPassRouteCheck(5, 9));  // around the posts
}

}  // namespace
