/*
 * Parses short element lists with a SystemDataLoad and checks the tables it fills: the menu in
 * m_menu and the other catalogues in m_data. Each test hands its elements to the fixture's read(),
 * which writes them to a data file and parses that file into the shared reader. The expectations
 * then fix which elements are kept, what a missing attribute becomes and how derived values are
 * worked out. List positions matter throughout, because entries are looked up by index in file
 * order.
 */
#include "game/data/SystemDataLoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/data/DataFixture.h"

namespace {

using game::SystemDataLoad;
using Strings = std::vector<std::string>;

class SystemDataLoadTest : public stationtest::DataTest {
 protected:
  SystemDataLoad reader;

  // Meant to be called once per test: gtest builds a new fixture for each test, so the reader
  // starts out empty here.
  void read(const std::string& body) {
    write("data/system.bin", body);
    reader.parse("data/system.bin");
  }
};

// The picture name is matched by content, not as a whole: "icon_noimage_2" drops its group just as
// "noimage" does. Group d has no img at all and still stays, with the bare extension ".png" as its
// picture.
TEST_F(SystemDataLoadTest, MenuGroupsWithoutAPictureAreLeftOut) {
  read(
      "<itemgroup group='a' name='A' img='shop_a'/>\n"
      "<itemgroup group='b' name='B' img='noimage'/>\n"
      "<itemgroup group='c' name='C' img='icon_noimage_2'/>\n"
      "<itemgroup group='d' name='D'/>\n");
  Strings groups, images;
  for (const game::MENU_ITEM& m : reader.m_menu) {
    groups.push_back(m.group);
    images.push_back(m.img);
  }
  EXPECT_EQ(groups, (Strings{"a", "d"}));
  EXPECT_EQ(images, (Strings{"shop_a.png", ".png"}));
  EXPECT_EQ(reader.m_menu[0].name, "A");
}

TEST_F(SystemDataLoadTest, AGuestPopCurveHasTwentyFivePointsOverTheDay) {
  // T25 lies past the last point and must be ignored: the second curve's total is 1 + 2.5 = 3.5,
  // where counting it would give 12.5.
  read("<guest_pop id='町' T12='1'/>\n<guest_pop id='full' T0='1' T24='2.5' T25='9'/>");
  ASSERT_EQ(reader.m_data.guestPop.size(), 2u);
  const game::SYS_GUESTPOP& town = reader.m_data.guestPop[0];
  EXPECT_EQ(town.id, "町");
  ASSERT_EQ(town.points.size(), 25u);
  for (int h = 0; h <= 24; ++h) {
    // Hours run from 0 to 24 inclusive, so the last point closes the day at time 1 and hour 12
    // falls on 0.5. Hours without an attribute keep their point with value 0.
    EXPECT_FLOAT_EQ(town.points[h].time, h / 24.0f) << h;
    EXPECT_EQ(town.points[h].value, h == 12 ? 1.0f : 0.0f) << h;
  }
  EXPECT_EQ(town.points[12].time, 0.5f);
  EXPECT_EQ(town.total, 1.0f);
  EXPECT_EQ(reader.m_data.guestPop[1].total, 3.5f);
  EXPECT_EQ(reader.m_data.guestPop[1].points[24].time, 1.0f);
}

TEST_F(SystemDataLoadTest, StationTypesScaleTheirPowersAndWorkOutTheRatio) {
  read(
      "<station id='駅' name='n' supportSize='SM' supportTerrain='P' maxguest='500'"
      " maxexp='900' attribute100='100' maxattr='300' work='1' house='2' travel='3' play='4'"
      " powItem='150' powGuest='53' range='2.5' items='a,,b,'/>\n"
      "<station id='nodiv' maxattr='10'/>\n"
      "<station id='駅' maxattr='-4'/>\n");
  // The repeated id does not replace the first station; both stay in the list.
  ASSERT_EQ(reader.m_data.station.size(), 3u);
  const game::SYS_STATIONTYPE& t = reader.m_data.station[0];
  EXPECT_EQ(t.name, "n");
  EXPECT_EQ(t.supportSize, "SM");
  EXPECT_EQ(t.supportTerrain, "P");
  EXPECT_EQ(t.maxguest, 500);
  EXPECT_EQ(t.maxexp, 900);
  // The four named powers fill indices 1 to 4; index 0 has no attribute here and stays 0.
  EXPECT_EQ(t.attribute, (game::AttributeArray{0, 1, 2, 3, 4}));
  // Both powers are percentages in the file, so 150 becomes 1.5 and 53 becomes 0.53, while range
  // is taken unscaled.
  EXPECT_FLOAT_EQ(t.powItem, 1.5f);
  EXPECT_FLOAT_EQ(t.powGuest, 0.53f);
  EXPECT_EQ(t.range, 2.5f);
  // Splitting 'a,,b,' keeps the empty entry between two commas but adds none after the trailing
  // one.
  EXPECT_EQ(t.items, (Strings{"a", "", "b"}));
  // The ratio is maxattr divided by attribute100, here 300 / 100.
  EXPECT_EQ(t.attributeRatio, 3.0f);

  const game::SYS_STATIONTYPE& bare = reader.m_data.station[1];
  EXPECT_TRUE(bare.items.empty());
  // A missing attribute100 counts as 0 and the division is still made in floating point: 10 / 0
  // gives plus infinity, -4 / 0 minus infinity and, in the last case, 0 / 0 gives NaN.
  EXPECT_TRUE(std::isinf(bare.attributeRatio) && bare.attributeRatio > 0);
  EXPECT_TRUE(std::isinf(reader.m_data.station[2].attributeRatio) &&
              reader.m_data.station[2].attributeRatio < 0);
  SystemDataLoad empty;
  write("data/one.bin", "<station id='z'/>");
  empty.parse("data/one.bin");
  EXPECT_TRUE(std::isnan(empty.m_data.station[0].attributeRatio));
}

TEST_F(SystemDataLoadTest, CataloguesKeepFileOrderAndInlineCharactersReplace) {
  read(
      "<icon id='i1' img='a.png'/><icon id='i2' img='b.png'/>\n"
      "<moji code='@1' img='x'/><moji code='@2' img='y'/><moji code='@1' img='z'/>\n"
      "<rank id='r1' code='ja' name='見習い' guest='0'/><rank id='r1' code='en' name='Novice'/>\n"
      "<rank id='r2' code='ja' name='駅長' guest='1000'/>\n"
      "<chara id='c' name='Conductor' img='c.png' offsetY='-12.5' lipY='40'/>\n"
      "<chara id='c' name='Twin'/>\n");
  EXPECT_EQ(reader.m_data.iconList, (Strings{"a.png", "b.png"}));
  EXPECT_EQ(reader.m_data.icon[1].id, "i2");
  // The second '@1' overwrites 'x' with 'z', unlike stations and characters, where a repeated id
  // adds another entry.
  EXPECT_EQ(*reader.m_data.moji.find("@1"), "z");
  EXPECT_EQ(*reader.m_data.moji.find("@2"), "y");
  // Titles are grouped by their code attribute, so r1 appears under both "ja" and "en" without
  // clashing.
  const std::vector<game::SYS_RANKING>* ja = reader.m_data.ranking.find("ja");
  ASSERT_NE(ja, nullptr);
  ASSERT_EQ(ja->size(), 2u);
  EXPECT_EQ((*ja)[1].name, "駅長");
  EXPECT_EQ((*ja)[1].guest, 1000);
  EXPECT_EQ(reader.m_data.ranking.find("en")->size(), 1u);
  ASSERT_EQ(reader.m_data.chara.size(), 2u);
  EXPECT_EQ(reader.m_data.chara[0].img, "c.png");
  EXPECT_EQ(reader.m_data.chara[0].offsetY, -12.5f);
  EXPECT_EQ(reader.m_data.chara[0].lipY, 40.0f);
}

}  // namespace
