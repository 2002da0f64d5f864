/*
 * Checks how object data text becomes two tables: groups with their items in m_objects, and all
 * items by id in m_items. Each test writes a small file, has the reader parse it and looks the
 * results up. An object element sets the current group, and the items that follow join it and take
 * its use unless they name their own. That group and both tables live in the reader, so they carry
 * over from one parse to the next. Names and descriptions pass through the text table, and uses
 * are registered in the shared id list.
 */
#include "game/data/ObjectDataLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/DataFixture.h"

namespace {

using game::ObjectDataLoad;
using game::UseIdList;

class ObjectDataLoadTest : public stationtest::DataTest {
 protected:
  UseIdList useIds;
  game::TextTable texts{{"NAME1", "Bench"}, {"DESC1", "Sit down"}};
  // Declared after useIds and texts because members are built in order and the reader is given
  // both.
  ObjectDataLoad reader{useIds, texts};

  void read(const std::string& body) {
    write("data/obj.bin", body);
    reader.parse("data/obj.bin");
  }
  // A missing id is recorded as a failure and answered with an empty item, so the test goes on
  // instead of dereferencing null.
  const game::OBJ_ITEM& item(const std::string& id) {
    const game::OBJ_ITEM* found = reader.m_items.find(id);
    EXPECT_NE(found, nullptr) << id;
    static const game::OBJ_ITEM none;
    return found ? *found : none;
  }
};

TEST_F(ObjectDataLoadTest, AnItemReadsEveryFieldOfItsAttributes) {
  // Several values differ from the group's to show which one counts: the item's own use replaces
  // 休, but its star of 5 gives way to the group's 2. The unknown attribute is ignored.
  read(
      "<object id='g' group='cat' star='2' use='休'>\n"
      "<item id='full' name='NAME1' workText='w' img='bench' star='5' cost='12' attribute='遊び'"
      " desc='DESC1' price='-3000000' light='1' rain='2' workVal1='1' workVal2='2' workVal3='3'"
      " workVal4='4' workVal5='5' prgVal1='1.5' prgVal2='-0.25' use='店' program='objBench'"
      " model='bench01' modelNo='3' shadow='0' supportSize='SM' supportTerrain='PS'"
      " work='10' house='20' travel='30' play='40' unknown='x'/>\n"
      "<item id='bare'/>\n"
      "</object>");
  const game::OBJ_ITEM& full = item("full");
  EXPECT_EQ(full.name, "Bench");
  EXPECT_EQ(full.workText, "w");
  // The extension is added only to a name that is given; the bare item's img stays empty.
  EXPECT_EQ(full.img, "bench.png");
  EXPECT_EQ(full.star, 2);
  EXPECT_EQ(full.cost, 12);
  EXPECT_EQ(full.attribute, game::ATTR_PLAY);
  EXPECT_EQ(full.desc, "Sit down");
  EXPECT_EQ(full.price, -3000000);
  EXPECT_EQ(full.light, 1);
  EXPECT_EQ(full.rain, 2);
  EXPECT_EQ(
      (std::vector<int>{full.workVal1, full.workVal2, full.workVal3, full.workVal4, full.workVal5}),
      (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(full.prgVal1, 1.5f);
  EXPECT_EQ(full.prgVal2, -0.25f);
  EXPECT_EQ(full.use, UseIdList::getUseID("店"));
  EXPECT_EQ(full.program, "objBench");
  EXPECT_EQ(full.model, "bench01");
  EXPECT_EQ(full.modelNo, 3);
  EXPECT_EQ(full.shadow, 0);
  EXPECT_EQ(full.supportSize, "SM");
  EXPECT_EQ(full.supportTerrain, "PS");
  // Slot 0 belongs to no attribute and stays 0.
  EXPECT_EQ(full.attributeVal, (game::AttributeArray{0, 10, 20, 30, 40}));

  const game::OBJ_ITEM& bare = item("bare");
  EXPECT_EQ(bare.name, "");
  EXPECT_EQ(bare.img, "");
  EXPECT_EQ(bare.star, 0);
  EXPECT_EQ(bare.shadow, 1);
  EXPECT_EQ(bare.use, UseIdList::getUseID("休"));
  EXPECT_EQ(bare.attributeVal, (game::AttributeArray{}));
}

TEST_F(ObjectDataLoadTest, AttributeNamesAndUntranslatedNames) {
  // The object element is closed at once, yet the items after it still belong to its group.
  read(
      "<object id='g'/>\n"
      "<item id='w' attribute='仕事'/><item id='h' attribute='住居'/>"
      "<item id='t' attribute='旅行'/><item id='p' attribute='play'/>"
      "<item id='n' name='MISSING' desc='NAME1'/>");
  EXPECT_EQ(item("w").attribute, 1);
  EXPECT_EQ(item("h").attribute, 2);
  EXPECT_EQ(item("t").attribute, 3);
  // An unrecognised attribute name gives 0.
  EXPECT_EQ(item("p").attribute, 0);
  // A key without a text is kept as the name itself.
  EXPECT_EQ(item("n").name, "MISSING");
  EXPECT_EQ(item("n").desc, "Bench");
}

TEST_F(ObjectDataLoadTest, GroupStarIsAtLeastOneAndAnItemTakesItOnlyWithAStarAttribute) {
  // Zero, missing and non-numeric group stars all become 1. An item's star attribute only switches
  // the group's value on: star='7' in group "zero" gives 1, an empty one in "none" also gives 1,
  // and an item without it has 0.
  read(
      "<object id='zero' star='0'/><item id='z1' star='7'/><item id='z2'/>\n"
      "<object id='none'/><item id='n1' star=''/>\n"
      "<object id='junk' star='x'/>\n"
      "<object id='three' star='3'/><item id='t1' star='1'/><item id='t2'/>");
  EXPECT_EQ(reader.m_objects.find("zero")->star, 1);
  EXPECT_EQ(reader.m_objects.find("none")->star, 1);
  EXPECT_EQ(reader.m_objects.find("junk")->star, 1);
  EXPECT_EQ(reader.m_objects.find("three")->star, 3);
  EXPECT_EQ(item("z1").star, 1);
  EXPECT_EQ(item("z2").star, 0);
  EXPECT_EQ(item("n1").star, 1);
  EXPECT_EQ(item("t1").star, 3);
  EXPECT_EQ(item("t2").star, 0);
}

TEST_F(ObjectDataLoadTest, UsesAreRegisteredAsTheyAreMet) {
  read(
      "<object id='a' use='休'/><item id='a1'/><item id='a2' use='店'/>\n"
      "<object id='b'/><item id='b1' use='休'/>");
  std::vector<std::string> names;
  for (const game::OBJ_USEID& use : useIds.list()) names.push_back(use.name);
  // Each name is listed once, in order of first appearance. The empty name comes from group b,
  // which has no use.
  EXPECT_EQ(names, (std::vector<std::string>{"休", "店", ""}));
  EXPECT_EQ(reader.m_objects.find("b")->use, 0);
  EXPECT_EQ(item("a1").use, UseIdList::getUseID("休"));
}

TEST_F(ObjectDataLoadTest, RepeatedIdsMergeGroupsAndTheItemTableKeepsTheLaterItem) {
  read(
      "<item id='early' cost='1'/>\n"
      "<object id='g' group='first' star='2' use='休'><item id='dup' cost='1'/></object>\n"
      "<object id='h'><item id='dup' cost='2'/></object>\n"
      "<object id='g' group='second' star='4' use='店'><item id='g2'/></object>");
  // Items ahead of any object element go to a group with an empty id, whose star stays 0 because
  // no element set it to at least 1.
  const game::OBJECT* early = reader.m_objects.find("");
  ASSERT_NE(early, nullptr);
  EXPECT_EQ(early->star, 0);
  EXPECT_EQ(early->use, 0);
  ASSERT_EQ(early->items.size(), 1u);
  EXPECT_EQ(early->items[0].id, "early");

  const game::OBJECT* g = reader.m_objects.find("g");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->group, "second");
  EXPECT_EQ(g->star, 4);
  EXPECT_EQ(g->use, UseIdList::getUseID("店"));
  // The second g element replaces the group's own fields but appends its items to those already
  // there.
  ASSERT_EQ(g->items.size(), 2u);
  EXPECT_EQ(g->items[0].id, "dup");
  // Groups hold their own items, so g keeps cost 1 while the item table has the later cost 2.
  EXPECT_EQ(g->items[0].cost, 1);
  EXPECT_EQ(g->items[1].star, 0);
  EXPECT_EQ(reader.m_objects.find("h")->items[0].cost, 2);
  EXPECT_EQ(item("dup").cost, 2);
}

TEST_F(ObjectDataLoadTest, OneReaderOverSeveralFilesKeepsOneGroupPerId) {
  write("data/a.bin", "<object id='g' group='bg' star='1' use='休'><item id='a1'/></object>");
  write("data/b.bin",
        "<item id='b0'/><object id='g' group='put' star='3'><item id='b1'/></object>");
  reader.parse("data/a.bin");
  reader.parse("data/b.bin");
  const game::OBJECT* g = reader.m_objects.find("g");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->group, "put");
  EXPECT_EQ(g->star, 3);
  // The second element has no use, which resets the group's use instead of keeping 休.
  EXPECT_EQ(g->use, 0);
  ASSERT_EQ(g->items.size(), 3u);  // the current group carries over into the next file
  EXPECT_EQ(g->items[1].id, "b0");
  EXPECT_EQ(reader.m_items.size(), 3u);
}

}  // namespace
