/*
 * Parses one trophy file and checks that attributes reach their fields, that other elements are
 * skipped and that trophies stay in file order.
 */
#include "game/data/TrophyDataLoad.h"

#include <gtest/gtest.h>

#include "game/data/DataFixture.h"

namespace {

class TrophyDataLoadTest : public stationtest::DataTest {};

TEST_F(TrophyDataLoadTest, TrophiesKeepFileOrderAndStartOpen) {
  write("data/trophy.bin",
        "<trophy id='t1' name='Ten days' desc='d' getMoney='500' getCost='20' type='日数'"
        " workVal='2.5'/>\n"
        "<object id='not a trophy'/>\n"
        "<trophy id='t2'/><trophy id='t1' name='twin'/>\n");
  game::TrophyDataLoad reader;
  reader.parse("data/trophy.bin");
  // The object element is not counted, and the second t1 is kept as a trophy of its own.
  ASSERT_EQ(reader.m_list.size(), 3u);
  const game::TROPHY_DATA& t = reader.m_list[0];
  EXPECT_EQ(t.id, "t1");
  EXPECT_EQ(t.name, "Ten days");
  EXPECT_EQ(t.desc, "d");
  EXPECT_EQ(t.getMoney, 500);
  EXPECT_EQ(t.getCost, 20);
  EXPECT_EQ(t.type, "日数");
  EXPECT_EQ(t.workVal, 2.5f);
  EXPECT_EQ(reader.m_list[1].workVal, 0.0f);
  EXPECT_EQ(reader.m_list[2].name, "twin");
  for (const game::TROPHY_DATA& trophy : reader.m_list) EXPECT_EQ(trophy.state, 0);
}

}  // namespace
