/*
 * Checks how the light manager numbers its lights, packs each number into the light's flag word,
 * finds lights by number and picks the nearest lamp. Every kind has its own counter, and 0 stands
 * for no light. Lights hang under the node they are given and drop out of the lookups when that
 * node is destroyed, without a call to the manager. SetUp creates the manager and a retained root
 * node, so counting starts afresh in each test.
 */
#include "gc/LightManagerImplement.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "gc/GcLight.h"
#include "gc/SceneFixture.h"
#include "zul/ClassRegistry.h"

namespace {

using engine::Color3B;
using engine::LightType;
using engine::Vec3;

class LightManagerTest : public stationtest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    zul::NewClass<zul::ManagerImp>("gc::LightManager");
    lights = gc::LightManager::getReference();
    ASSERT_NE(lights, nullptr);
    root = engine::Node::create();
    // Keeps root alive when the autorelease pool is cleared, which one test does half way before
    // it adds another light to root.
    root->retain();
  }
  void TearDown() override {
    root->release();
    // Comes after the release so that lights held only by the pool go too and cannot turn up in
    // the next test's lookups.
    engine::AutoreleasePool::instance().clear();
    SceneTest::TearDown();
  }

  gc::LightManager* lights = nullptr;
  engine::Node* root = nullptr;
  const Color3B white{255, 255, 255};
};

// The main ambient and direction lights hold number 1, so added ones begin at 2; point and spot
// lights have no main light and begin at 1. The spot light made between the two point lights does
// not move their counter.
TEST_F(LightManagerTest, NumbersStartAfterTheMainLightsAndLandInTheirOwnField) {
  lights->createAmbient(root, white);
  lights->createDirection(root, Vec3(0, -1, 0), white);
  EXPECT_EQ(lights->addAmbient(root, 0, Vec3(), white), 2);
  EXPECT_EQ(lights->addDirection(root, 0, Vec3(), Vec3(0, 0, -1), white), 2);
  EXPECT_EQ(lights->addPoint(root, 0, Vec3(), white, 5), 1);
  EXPECT_EQ(lights->addSpot(root, 0, Vec3(), Vec3(0, 0, -1), white, 0.1f, 0.2f, 5), 1);
  EXPECT_EQ(lights->addPoint(root, 0, Vec3(), white, 5), 2);

  // Bit 0 of a new light's word stays; only the kind's own field carries the number.
  EXPECT_EQ(lights->getAmbientLight(1)->getLightFlag(), 0x11u);
  // The number is shifted by 4 bits for ambient, 8 for direction, 16 for point and 24 for spot
  // lights. Ambient light 2 is 2 << 4 = 0x20, with bit 0 0x21; point light 2 is 2 << 16 = 0x20000,
  // with bit 0 0x20001.
  EXPECT_EQ(lights->getAmbientLight(2)->getLightFlag(), 0x21u);
  EXPECT_EQ(lights->getDirectionLight(1)->getLightFlag(), 0x101u);
  EXPECT_EQ(lights->getDirectionLight(2)->getLightFlag(), 0x201u);
  EXPECT_EQ(lights->getPointLight(2)->getLightFlag(), 0x20001u);
  EXPECT_EQ(lights->getSpotLight(1)->getLightFlag(), 0x1000001u);
  EXPECT_EQ(lights->getPointLight(3), nullptr);
  EXPECT_EQ(lights->getSpotLight(0), nullptr);

  // The main lights are children of the node, far away and facing the direction given.
  gc::GcDirectionLight* sun = lights->getDirectionLight(1);
  EXPECT_EQ(sun->getParent(), root);
  EXPECT_EQ(sun->hitType, 0);
  EXPECT_NEAR(sun->getDirection().y, -1.0f, 1e-5f);
  EXPECT_GT(lights->getAmbientLight(1)->getPosition3D().x, 1e30f);
  // Two main lights and five added ones, all direct children of root.
  EXPECT_EQ(root->getChildrenCount(), 7u);

  // A second main light takes the same number; lookups find the first made.
  lights->createDirection(root, Vec3(1, 0, 0), white);
  EXPECT_EQ(lights->getDirectionLight(1), sun);
}

TEST_F(LightManagerTest, LightsLeaveWithTheirParentAndTheirNumbersAreNotGivenAgain) {
  engine::Node* station = engine::Node::create();
  root->addChild(station);
  lights->createDirection(station, Vec3(0, -1, 0), white);
  EXPECT_EQ(lights->addPoint(station, 1, Vec3(1, 2, 3), Color3B(10, 20, 30), 4), 1);
  gc::GcPointLight* lamp = lights->getPointLight(1);
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->hitType, 1);
  EXPECT_EQ(lamp->getPosition3D(), Vec3(1, 2, 3));
  EXPECT_EQ(lamp->getColor(), Color3B(10, 20, 30));
  EXPECT_FLOAT_EQ(lamp->getRange(), 4.0f);

  // The node may still be held by the autorelease pool after this; the clear below lets it go, and
  // its lights with it.
  root->removeChild(station);
  engine::AutoreleasePool::instance().clear();
  EXPECT_EQ(lights->getDirectionLight(1), nullptr);
  EXPECT_EQ(lights->getPointLight(1), nullptr);
  // The counter is not wound back: 1 went to the lamp that is gone, so the next is 2 although no
  // point light is left.
  EXPECT_EQ(lights->addPoint(root, 0, Vec3(), white, 4), 2);
}

// After the last number a counter returns to its first, not to 0 or 1. Ambient numbers run from 2
// to 15 and then to 2 again, which keeps 1 for the main light; 15 is the most that four bits hold,
// 255 the most for eight.
TEST_F(LightManagerTest, CountersSkipNoLightAndAmbientNumbersStayInTheirFourBits) {
  struct Case {
    const char* kind;
    std::function<int()> add;
    int first, last;  // numbers handed out in turn, then first again
  };
  const std::vector<Case> cases = {
      {"ambient", [&] { return lights->addAmbient(nullptr, 0, Vec3(), white); }, 2, 15},
      {"direction", [&] { return lights->addDirection(nullptr, 0, Vec3(), Vec3(0, 0, -1), white); },
       2, 255},
      {"point", [&] { return lights->addPoint(nullptr, 0, Vec3(), white, 1); }, 1, 255},
      {"spot",
       [&] { return lights->addSpot(nullptr, 0, Vec3(), Vec3(0, 0, -1), white, 0.1f, 0.2f, 1); }, 1,
       255},
  };
  for (const Case& c : cases) {
    for (int n = c.first; n <= c.last; ++n) ASSERT_EQ(c.add(), n) << c.kind;
    EXPECT_EQ(c.add(), c.first) << c.kind;
    EXPECT_EQ(c.add(), c.first + 1) << c.kind;
  }
  // Ambient numbers live in bits 4 to 7, and with bit 0 that makes the mask 0xF1. A number of 16
  // would set 0x100, which reads as direction light 1.
  for (gc::GcAmbientLight& light : gc::GcAmbientLight::LiveList::instance())
    EXPECT_EQ(light.getLightFlag() & ~0xF1u, 0u);
}

// Spot lights made here all point straight down with the same cone; the searches are tested on
// distance, range, hit type and the enabled flag, not on the cone.
class NearLightTest : public LightManagerTest {
 protected:
  int point(const Vec3& at, float range = 1.0f, int hitType = 0) {
    return lights->addPoint(root, hitType, at, white, range);
  }
  int spot(const Vec3& at, float range, int hitType = 0) {
    return lights->addSpot(root, hitType, at, Vec3(0, -1, 0), white, 0.3f, 0.5f, range);
  }
  int nearPoint(const Vec3& from, bool onlyEnabled = true) {
    return lights->getNearLightNo(LightType::POINT, from, onlyEnabled);
  }
  int nearSpot(const Vec3& from, bool onlyEnabled = true) {
    return lights->getNearLightNo(LightType::SPOT, from, onlyEnabled);
  }
};

TEST_F(NearLightTest, NearestPointLightWhateverItsRangeEarliestOfEquals) {
  EXPECT_EQ(nearPoint(Vec3()), 0);
  int far = point(Vec3(100, 0, 0), 1.0f);
  EXPECT_EQ(nearPoint(Vec3()), far);  // far beyond its own range
  int left = point(Vec3(-3, 0, 0));
  int right = point(Vec3(3, 0, 0));
  EXPECT_NE(left, right);
  // Both are 3 away from the origin, so the one made first wins. From x = 1 the right one is 2
  // away and the left one 4.
  EXPECT_EQ(nearPoint(Vec3()), left);
  EXPECT_EQ(nearPoint(Vec3(1, 0, 0)), right);
}

TEST_F(NearLightTest, SpotLightsCountOnlyStrictlyInsideTheirRange) {
  int lamp = spot(Vec3(0, 4, 0), 4.0f);
  EXPECT_EQ(nearSpot(Vec3()), 0);               // exactly at its range
  EXPECT_EQ(nearSpot(Vec3(0, 0.5f, 0)), lamp);  // inside
  int wide = spot(Vec3(0, 10, 0), 100.0f);
  // The nearer lamp, 4 away with a range of 4, is ruled out before distances are compared, so the
  // one 10 away with a range of 100 is found.
  EXPECT_EQ(nearSpot(Vec3()), wide);
}

TEST_F(NearLightTest, HitTypesAndDisabledLightsAreLeftOut) {
  int train = point(Vec3(1, 0, 0), 5.0f, 1);
  EXPECT_EQ(nearPoint(Vec3()), 0);
  // Asking for disabled lights too does not bring back other hit types: the two filters are
  // separate.
  EXPECT_EQ(nearPoint(Vec3(), false), 0);
  // The hit type is read at each search, so a change counts at once.
  lights->getPointLight(train)->hitType = 0;
  EXPECT_EQ(nearPoint(Vec3()), train);

  // Nearer than the other light, 0.5 against 1, so the enabled flag alone decides between them.
  int off = point(Vec3(0.5f, 0, 0));
  lights->getPointLight(off)->setEnabled(false);
  EXPECT_EQ(nearPoint(Vec3(), true), train);
  EXPECT_EQ(nearPoint(Vec3(), false), off);

  int dark = spot(Vec3(0, 1, 0), 10.0f);
  lights->getSpotLight(dark)->setEnabled(false);
  EXPECT_EQ(nearSpot(Vec3(), true), 0);
  EXPECT_EQ(nearSpot(Vec3(), false), dark);
}

TEST_F(NearLightTest, DistancesAreToTheLightsWorldPositions) {
  engine::Node* platform = engine::Node::create();
  platform->setPosition3D(Vec3(50, 0, 0));
  root->addChild(platform);
  // Its own position is 0 but it stands at 50 in the world. From 45 it is 5 away and the other 15,
  // from 35 the other way round; with local positions the light at 30 would win both times.
  int moved = lights->addPoint(platform, 0, Vec3(0, 0, 0), white, 1);
  int still = point(Vec3(30, 0, 0));
  EXPECT_EQ(nearPoint(Vec3(45, 0, 0)), moved);
  EXPECT_EQ(nearPoint(Vec3(35, 0, 0)), still);
}

// Lights of both kinds exist and the enabled filter is off, yet the answer is 0, and the search
// does not fall back to the point light either.
TEST_F(NearLightTest, OtherKindsFindNothing) {
  point(Vec3());
  lights->createAmbient(root, white);
  lights->createDirection(root, Vec3(0, -1, 0), white);
  EXPECT_EQ(lights->getNearLightNo(LightType::AMBIENT, Vec3(), false), 0);
  EXPECT_EQ(lights->getNearLightNo(LightType::DIRECTIONAL, Vec3(), false), 0);
}

}  // namespace
