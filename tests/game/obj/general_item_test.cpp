/*
 * Checks how scenery items react to the clock, to night and morning messages and to the passing of
 * time. The general item takes its colour from the clock, its variant runs a colour cycle of its
 * own, and the bench, road and tree ignore the time of day. Items are built by program name, and a
 * test reads back their colour, lamp state, shadow and running actions after sending messages or
 * running frames.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/obj/LampFixture.h"
#include "game/obj/objGeneralImp.h"

namespace {

using engine::Color3B;

// Allows 3 steps a channel, because a colour read in the middle of a running action need not sit
// exactly on its end value.
bool near(const Color3B& a, const Color3B& b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

class GeneralItemTest : public stationtest::LampTest {};

TEST_F(GeneralItemTest, TheVariantCyclesTwoColoursWhateverTheClockAndTheGeneralItemDoesNot) {
  status->time = 720.0f;
  gc::Model* plain = make("objGeneral");
  gc::Model* variant = make("objGeneralEx");
  EXPECT_TRUE(static_cast<game::objGeneralImp*>(plain)->isColourFollowingClock());
  EXPECT_FALSE(static_cast<game::objGeneralImp*>(variant)->isColourFollowingClock());
  EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
  ASSERT_NE(static_cast<game::objBase*>(plain)->getShadow(), nullptr);
  ASSERT_NE(static_cast<game::objBase*>(variant)->getShadow(), nullptr);

  // Each leg of the cycle takes 2 seconds: night colour at 2 s, day at 4 s, night again at 6 s.
  // The plain item keeps the day colour until night() is sent.
  run(2.0f);
  EXPECT_TRUE(near(variant->getColor(), kNight));
  EXPECT_EQ(plain->getColor(), kDay);
  night();
  EXPECT_TRUE(near(variant->getColor(), kNight));
  EXPECT_EQ(plain->getColor(), kNight);
  // The variant's colour ignores the message, but its lamp does obey it.
  EXPECT_TRUE(state(variant).point);
  run(2.0f);
  EXPECT_TRUE(near(variant->getColor(), kDay));
  run(2.0f);
  EXPECT_TRUE(near(variant->getColor(), kNight));
}

TEST_F(GeneralItemTest, WithThreeColoursTheVariantKeepsItsFirstColourAndStillSwitchesItsLamp) {
  for (float minute : {720.0f, 1200.0f}) {
    SCOPED_TRACE(minute);
    status->time = minute;
    gc::Model* variant = make("objGeneralEx", "threeColours");
    // The first colour is picked by the clock at building: day at 720, night at 1200.
    const Color3B first = minute > 1000.0f ? kNight : kDay;
    EXPECT_EQ(variant->getColor(), first);
    // With three colours no cycle is started, which is why the 3 seconds run below leave the
    // colour alone.
    EXPECT_EQ(variant->getNumberOfRunningActions(), 0u);
    night();
    EXPECT_TRUE(state(variant).point);
    EXPECT_TRUE(state(variant).sprites);
    morning();
    EXPECT_FALSE(state(variant).point);
    EXPECT_FALSE(state(variant).sprites);
    run(3.0f);
    EXPECT_EQ(variant->getColor(), first);
    variant->removeFromParent();
  }
}

TEST_F(GeneralItemTest, TheBenchIgnoresTheClockAndCastsNoShadow) {
  for (float minute : {720.0f, 1200.0f}) {
    SCOPED_TRACE(minute);
    status->time = minute;
    gc::Model* bench = make("objBench");
    ASSERT_NE(bench, nullptr);
    EXPECT_EQ(static_cast<game::objBase*>(bench)->getShadow(), nullptr);
    EXPECT_NE(dynamic_cast<game::objPutBase*>(bench), nullptr);
    // Its model's lamp stays as the model made it.
    const LampState made = state(bench);
    EXPECT_TRUE(made.point);
    EXPECT_TRUE(made.sprites);
    night();
    morning();
    night();
    const LampState after = state(bench);
    EXPECT_TRUE(after.point);
    EXPECT_TRUE(after.spot);
    EXPECT_TRUE(after.sprites);
    EXPECT_EQ(after.colour, made.colour);
  }
}

TEST_F(GeneralItemTest, RoadsAndTreesArePlainModelsOfTheItemConvention) {
  for (const char* program : {"objRoad", "objTree"}) {
    SCOPED_TRACE(program);
    status->time = 720.0f;
    // Built from an item, the form that roads and trees accept; the same names with a station
    // record give null further down.
    game::objBase* piece = game::NewObjClass(
        program, game::objItemArgs{&item("lamp", program), manager->get3DNode(), {}, {}});
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getParent(), manager->get3DNode());
    EXPECT_EQ(piece->getShadow(), nullptr);
    EXPECT_EQ(dynamic_cast<game::objPutBase*>(piece), nullptr);
    night();
    // Still white after the night message: these pieces are not tinted, and their lamp sprites
    // stay on.
    EXPECT_EQ(piece->getColor(), Color3B::WHITE);
    EXPECT_TRUE(state(piece).sprites);

    game::STATION_OBJ record;
    record.item = item("lamp", program);
    EXPECT_EQ(
        game::NewObjClass(program, game::objRecordArgs{&record, manager->get3DNode(), {}, {}}),
        nullptr);
  }
}

}  // namespace
