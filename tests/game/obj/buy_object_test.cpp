#include <gtest/gtest.h>

#include <string>

#include "engine/three/DrawNode3D.h"
#include "game/obj/WorldFixture.h"
#include "game/obj/objBuyBase.h"

namespace {

using engine::Vec3;

/// Exposes the lines it was given.
class LineProbe : public engine::DrawNode3D {
 public:
  using engine::DrawNode3D::vertices;
};

class BuyObjectTest : public stationtest::WorldPartsTest {
 protected:
  game::objBuyBase* makeBuy(Vec3 at) {
    return dynamic_cast<game::objBuyBase*>(make("objBuy", "unit", at));
  }
};

TEST_F(BuyObjectTest, BuyObjectTakesTouchesAndIsNoFacility) {
  game::objBuyBase* buy = makeBuy(Vec3(2.5f, 0.0f, -2.5f));
  ASSERT_NE(buy, nullptr);
  EXPECT_TRUE(buy->isTouchEnable());
  EXPECT_EQ(dynamic_cast<game::objPutBase*>(static_cast<game::objBase*>(buy)), nullptr);
  EXPECT_EQ(game::objBuyBase::List::instance().size(), 1u);
  buy->putCheck();
  EXPECT_FALSE(buy->isBuyHit());  // alone, it never hits itself
}

TEST_F(BuyObjectTest, TouchingAFacilityIsAHitButTouchingABuyObjectOnlyAlongXIsNot) {
  struct Case {
    const char* other;  // "facility" or "buy"
    Vec3 at;            // the other unit box's centre; the tested one stands at the origin
    bool hit;
  };
  const Case cases[] = {
      {"facility", {1.0f, 0.0f, 0.0f}, true},  // faces touch along x
      {"facility", {0.0f, 0.0f, 1.0f}, true},  // along z
      {"facility", {1.01f, 0.0f, 0.0f}, false},
      {"buy", {1.0f, 0.0f, 0.0f}, false},  // along x: the upper side is open
      {"buy", {0.0f, 0.0f, 1.0f}, true},   // along z touching counts
      {"buy", {0.0f, 1.0f, 0.0f}, true},   // and along y
      {"buy", {0.5f, 0.0f, 0.5f}, true},
      {"buy", {0.0f, 0.0f, 1.01f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.other) + " at " + std::to_string(c.at.x) + "," +
                 std::to_string(c.at.y) + "," + std::to_string(c.at.z));
    game::objBuyBase* buy = makeBuy(Vec3());
    ASSERT_NE(buy, nullptr);
    game::objBase* other =
        std::string(c.other) == "buy" ? makeBuy(c.at) : makeRecord("objTestPut", "unit", c.at);
    ASSERT_NE(other, nullptr);
    buy->putCheck();
    EXPECT_EQ(buy->isBuyHit(), c.hit);
    EXPECT_FALSE(buy->isPutHit());  // the placed object's own flag is not the buy flag

    auto* draw = engine::makeAutoreleased<LineProbe>();
    buy->drawAABB(draw);
    ASSERT_EQ(draw->getLineCount(), 12u);
    const engine::Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    EXPECT_EQ(draw->vertices()[0].color, c.hit ? red : green);

    buy->removeFromParent();
    other->removeFromParent();
    frame(0.0f);
  }
}

}  // namespace
