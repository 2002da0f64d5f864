/// @file The player state's queries, flags and colours.
#include "game/data/GameStatus.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(GameStatus, NightIsBeforeSixAndAfterSeventeenStrictly) {
  struct Case {
    float time;
    bool night;
  };
  // Times are minutes of the day: 360 is six o'clock and 1020 is seventeen o'clock. Both bounds
  // count as day, so 1020 is day and 1020.5 is night.
  const Case cases[] = {{0.0f, true},     {359.9f, true},  {360.0f, false}, {720.0f, false},
                        {1020.0f, false}, {1020.5f, true}, {1439.0f, true}};
  game::GameStatus status;
  for (const Case& c : cases) {
    status.time = c.time;
    EXPECT_EQ(status.isNightTime(), c.night) << c.time;
  }
}

TEST(GameStatus, FlagsReadZeroWhenAbsentWithoutCreatingThem) {
  game::GameStatus status;
  EXPECT_EQ(status.getSystemflag("never"), 0);
  EXPECT_EQ(status.getEventflag("never"), 0);
  EXPECT_EQ(status.getTrophyflag("T1"), 0);
  EXPECT_TRUE(status.getSystemflagMap().empty());
  EXPECT_TRUE(status.getEventflagMap().empty());

  // Counting up a flag that does not exist starts from zero and creates it.
  status.incEventflag("ev");
  EXPECT_EQ(status.getEventflag("ev"), 1);
  status.incEventflag("ev");
  EXPECT_EQ(status.getEventflag("ev"), 2);
  // Trophy flags have no store of their own: trophy T1 is the system flag "TRT1".
  status.setSystemflag("TRT1", 2);
  EXPECT_EQ(status.getTrophyflag("T1"), 2);
}

TEST(GameStatus, StartsWithStandardTrainColoursAndEmptyPalettes) {
  game::GameStatus status;
  EXPECT_EQ(status.getTrainColorB()[0], engine::Color3B(51, 102, 0));
  EXPECT_EQ(status.getTrainColorB()[7], engine::Color3B(255, 255, 255));
  // Divided as double and then narrowed, so the exact float comparison holds.
  EXPECT_EQ(status.getTrainColorF()[0].g, static_cast<float>(102 / 255.0));
  EXPECT_EQ(status.getTrainColorF()[7].a, 0.0f);
  // Before initDefault or a load every slot is transparent black, palette 0 included.
  for (int p = 0; p < game::GameStatus::kPaletteNum; ++p)
    for (int n = 0; n < game::GameStatus::kPaletteSlotNum; ++n)
      EXPECT_EQ(status.getPaletteColor(p, n), engine::Color4B(0, 0, 0, 0));
  EXPECT_EQ(status.cameraDrag, 1);
  EXPECT_FALSE(status.isRain());
  EXPECT_TRUE(status.isTutorial());

  // One call updates both forms of the colour: 255 becomes 1.0 in the float form, and its alpha
  // stays 0.
  status.setTrainColor(2, engine::Color3B(255, 0, 0));
  EXPECT_EQ(status.getTrainColorF()[2], engine::Color4F(1.0f, 0.0f, 0.0f, 0.0f));
}

// Indexes the calling code must never pass stop a debug build; a release build refuses them and
// changes nothing.
TEST(GameStatus, IndexesOutsideTheListsStopADebugBuild) {
  // Each death test then starts the test program afresh instead of continuing from a bare fork,
  // which is slower but sound when threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  game::GameStatus status;
  const engine::Color4B red(255, 0, 0, 255);
  struct Case {
    const char* what;
    std::function<void()> misuse;
    const char* reason;
  };
  // The station list is empty here, so even index 0 names no station. The Num constants are one
  // past the last valid index.
  const Case cases[] = {
      {"station", [&] { status.changeStation(0, false); }, "a station that exists"},
      {"rebuilt station", [&] { status.setStationParam(-1, 0, 0); }, "a station that exists"},
      {"train part", [&] { status.setTrainColor(game::GameStatus::kTrainColorNum, {}); },
       "a train part is 0 to"},
      {"standard colour", [&] { (void)game::GameStatus::standardColor(-1); },
       "a train part is 0 to"},
      {"palette", [&] { (void)status.getPaletteColor(game::GameStatus::kPaletteNum, 0); },
       "a palette slot that exists"},
      {"palette slot", [&] { status.setPaletteColor(0, -1, red); }, "a palette slot that exists"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DEBUG_DEATH(c.misuse(), c.reason);
  }
  // These checks matter in a release build, where the calls above ran in this process; in a debug
  // build they ran in children and could not change this state.
  EXPECT_EQ(status.nowstation, 0);
  EXPECT_TRUE(status.stationList.empty());
  EXPECT_EQ(status.getTrainColorB()[7], engine::Color3B(255, 255, 255));
}

}  // namespace
