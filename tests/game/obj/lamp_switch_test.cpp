#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/three/LightBinding.h"
#include "game/obj/LampFixture.h"
#include "game/obj/objVendingMachineImp.h"

namespace {

using engine::Color3B;

bool near(const Color3B& a, const Color3B& b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string text(const Color3B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class LampSwitchTest : public stationtest::LampTest {};

TEST_F(LampSwitchTest, EveryLitClassMatchesTheClockWhenMadeAndThenFollowsTheCalls) {
  struct Case {
    const char* program;
    bool spotAtNight;
    bool spotByDay;
    bool spotMadeAtNight;
    /// The switches change the colour; otherwise only the first switch at construction does.
    bool colourFollows;
  };
  // The toilet's and the vending machines' start-up leaves the spot light alone (on, as the
  // model made it, in one made at night); the toilet's morning turns it off, the machines'
  // does not.
  const Case cases[] = {
      {"objKiyosuku", true, false, true, true},
      {"objKiyosukuImpRuins", true, false, true, true},
      {"objStreetLight", true, false, true, true},
      {"objStreetLightRuins", true, false, true, true},
      {"objToile", false, false, true, true},
      {"objVendingMachine", true, true, true, true},
      {"objVendingMachine2", true, true, true, false},
      {"objVendingMachineRuins", true, true, true, true},
      {"objGeneral", true, false, true, true},
      {"objGeneralEx", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    status->time = 720.0f;
    gc::Model* byDay = make(c.program);
    ASSERT_NE(byDay, nullptr);
    LampState s = state(byDay);
    EXPECT_FALSE(s.point);
    EXPECT_EQ(s.spot, c.spotByDay);
    EXPECT_FALSE(s.sprites);
    EXPECT_EQ(s.colour, kDay);

    status->time = 1200.0f;
    gc::Model* atNight = make(c.program);
    s = state(atNight);
    EXPECT_TRUE(s.point);
    EXPECT_EQ(s.spot, c.spotMadeAtNight);
    EXPECT_TRUE(s.sprites);
    EXPECT_EQ(s.colour, kNight);  // the first switch sets the colour in every class

    night();
    s = state(byDay);
    EXPECT_TRUE(s.point);
    EXPECT_EQ(s.spot, c.spotAtNight);
    EXPECT_TRUE(s.sprites);
    EXPECT_EQ(s.colour, c.colourFollows ? kNight : kDay);

    morning();
    for (gc::Model* m : {byDay, atNight}) {
      s = state(m);
      EXPECT_FALSE(s.point);
      EXPECT_EQ(s.spot, c.spotByDay);
      EXPECT_FALSE(s.sprites);
    }
    EXPECT_EQ(state(atNight).colour, c.colourFollows ? kDay : kNight);
  }
}

TEST_F(LampSwitchTest, TheNightSwitchPicksTheNearestLightEvenWhenItIsOff) {
  // The street light's own point light is off by day; a kiosk without a light of its own
  // binds it at night all the same, as every lamp of the station comes on together.
  status->time = 720.0f;
  gc::Model* lamp = make("objStreetLight", "pointLamp", {1.0f, 0.0f, -2.0f});
  gc::Model* kiosk = make("objKiyosuku", "nearLit", {3.0f, 0.0f, -2.0f});
  ASSERT_FALSE(state(lamp).point);
  const int number = lamp->getMyPointLightNo();
  ASSERT_GT(number, 0);
  EXPECT_EQ(engine::lightmask::pointNumber(kiosk->getLightMask()), 0u);
  night();
  EXPECT_EQ(engine::lightmask::pointNumber(kiosk->getLightMask()), static_cast<unsigned>(number));
}

TEST_F(LampSwitchTest, FluorescentLampsBlinkTwiceAndEndWhiteEachNight) {
  for (const char* program : {"objToile", "objVendingMachine", "objToile", "objVendingMachine"}) {
    SCOPED_TRACE(program);
    status->time = 720.0f;
    gc::Model* fixture = make(program);
    night();
    gc::GcPointLight* light = game::lamp::pointLight(*fixture);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(light->isEnabled());
    EXPECT_EQ(light->getColor(), Color3B::BLACK);

    // Each rise to grey counts once; the light ends white, not in its own colour.
    const float dt = 0.005f;
    int rises = 0;
    int drops = 0;
    int peak = 0;
    bool rising = false;
    float whiteAt = -1.0f;
    Color3B last = light->getColor();
    for (float t = dt; t < 1.0f && whiteAt < 0.0f; t += dt) {
      frame(dt);
      const Color3B now = light->getColor();
      if (now.r > last.r && !rising) ++rises;
      if (now.r != last.r) rising = now.r > last.r;
      if (now.r < last.r) ++drops;
      if (drops == 0) peak = std::max<int>(peak, now.r);
      if (now == Color3B::WHITE) whiteAt = t;
      last = now;
    }
    EXPECT_EQ(rises, 2);
    EXPECT_EQ(drops, 1);  // back to black between the blinks
    EXPECT_GE(peak, 190);
    EXPECT_LE(peak, 200);
    EXPECT_GE(whiteAt, 0.4f - dt);
    EXPECT_LE(whiteAt, 0.6f + dt);
  }
}

TEST_F(LampSwitchTest, TheSecondMachineCyclesItsTwoColoursDayAndNight) {
  status->time = 720.0f;
  gc::Model* plain = make("objVendingMachine");
  gc::Model* cycling = make("objVendingMachine2");
  EXPECT_TRUE(static_cast<game::objVendingMachineImp*>(plain)->isColourFollowingClock());
  EXPECT_FALSE(static_cast<game::objVendingMachineImp*>(cycling)->isColourFollowingClock());

  run(2.0f);
  EXPECT_TRUE(near(cycling->getColor(), kNight)) << text(cycling->getColor());
  night();
  EXPECT_EQ(plain->getColor(), kNight);
  run(2.0f);
  EXPECT_TRUE(near(cycling->getColor(), kDay)) << text(cycling->getColor());
  run(1.0f);
  EXPECT_FALSE(near(cycling->getColor(), kDay));
  EXPECT_FALSE(near(cycling->getColor(), kNight));
  morning();
  EXPECT_EQ(plain->getColor(), kDay);
  run(1.0f);
  EXPECT_TRUE(near(cycling->getColor(), kNight)) << text(cycling->getColor());
}

}  // namespace
