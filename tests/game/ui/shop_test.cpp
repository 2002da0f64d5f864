/// @file The item shop: the category rows built one a frame with their lock and badge, the item
/// list by star rank with its tabs and row states, and the detail's figures and purchase.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/text/Label.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/dlg/dlgBase.h"
#include "game/ui/NamedCreate.h"
#include "game/ui/ShopFixture.h"
#include "game/ui/uiItemDetailImp.h"
#include "game/ui/uiItemListImp.h"
#include "game/ui/uiItemTypeListImp.h"
#include "gc/TouchsNode.h"
#include "util/TextUtil.h"

namespace {

using stationtest::ShopTest;

// Fixture for the item shop's panels. Its helpers build a panel through the name registry, hang it
// under the manager's UI node, and read rows and widgets back by name. The creation helpers only
// use EXPECT and may return null, so each test asserts on the pointer before going on.
class ItemShopTest : public ShopTest {
 protected:
  game::uiItemTypeListImp* typeList() {
    auto* made = dynamic_cast<game::uiItemTypeListImp*>(
        game::newNamed<game::uiBase>("uiItemTypeList", static_cast<engine::Node*>(scene)));
    EXPECT_NE(made, nullptr);
    if (made) manager->getUINode()->addChild(made);
    return made;
  }
  // Hidden before it joins the tree, because the list is meant to appear only on msgItemListOpen.
  // A test that wants rows must broadcast that message and then run frames.
  game::uiItemListImp* itemList() {
    auto* made = dynamic_cast<game::uiItemListImp*>(
        game::newNamed<game::uiBase>("uiItemList", static_cast<void*>(nullptr)));
    EXPECT_NE(made, nullptr);
    if (made) {
      made->setVisible(false);
      manager->getUINode()->addChild(made);
    }
    return made;
  }
  // Item rows answer with the id of the item they hold, other rows with their node name, so one
  // helper serves both the category list and the item list. A null list gives an empty vector,
  // which then fails the caller's comparison instead of crashing.
  static std::vector<std::string> rowNames(engine::ui::ListView* list) {
    std::vector<std::string> names;
    if (list)
      for (engine::ui::Widget* row : list->getItems()) {
        if (auto* item = dynamic_cast<game::uiItemListImp::UIListItem*>(row))
          names.push_back(item->getItem().id);
        else
          names.push_back(row->getName());
      }
    return names;
  }
  static engine::ui::Widget* widget(engine::Node* parent, const std::string& name) {
    return dynamic_cast<engine::ui::Widget*>(named(parent, name));
  }
  // The affordability marks are outline colours, so the colour is read from the label inside the
  // text widget. A missing widget yields a default-made colour, not an error.
  static engine::Color4B outlineOf(engine::Node* row, const std::string& name) {
    auto* text = dynamic_cast<engine::ui::Text*>(named(row, name));
    return text ? text->getLabel()->getOutlineColor() : engine::Color4B();
  }
  static bool visible(engine::Node* parent, const std::string& name) {
    return util::isVisible(parent, name);
  }
  /// The message box on the screen and its text; "" without one.
  std::string okText() {
    engine::Node* box = util::findChildByName(manager->getUINode(), "UIDialogYN", true);
    return box ? util::getWidgetText(box, "TX_MSG") : "";
  }
  // Ids are the prefix and a running number from 0: items("g", 7) gives g0 to g6, each with cost 1
  // and the given star rank.
  static std::vector<game::OBJ_ITEM> items(const std::string& prefix, int n, int star = 1) {
    std::vector<game::OBJ_ITEM> out;
    for (int i = 0; i < n; ++i) out.push_back(item(prefix + std::to_string(i), 100, 1, star));
    return out;
  }
};

// ---- categories

TEST_F(ItemShopTest, CategoriesAreBuiltOneRowAFrameInTableOrder) {
  category("改札", "MENU_kaisatsu");
  category("売店", "MENU_baiten");
  category("飲食", "MENU_inshoku");
  // Only one id is translated and the others come back unchanged, so the row's text shows that the
  // name went through the message lookup while the node itself stays named after the category.
  data->message = [](const std::string& id) { return id == "MENU_baiten" ? "売店の名前" : id; };
  game::uiItemTypeListImp* list = typeList();
  ASSERT_NE(list, nullptr);
  std::vector<std::size_t> counts;
  // Two frames more than there are categories: the counts 1, 2, 3, 3, 3 show one row built a frame
  // and nothing added once the table is used up.
  for (int i = 0; i < 5; ++i) {
    frame();
    counts.push_back(list->getList()->getItems().size());
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 3, 3}));
  EXPECT_EQ(rowNames(list->getList()), (std::vector<std::string>{"改札", "売店", "飲食"}));
  EXPECT_EQ(util::getWidgetText(named(list, "売店"), "TX_NAME"), "売店の名前");
  for (const char* tab : {"CB_TAB1", "CB_TAB2", "CB_TAB3", "CB_TAB4"})
    EXPECT_FALSE(visible(list, tab));
}

// A category is locked when none of its groups holds an item with a flag above 0, and new when at
// least one item in any group has flag 1. A category with no group counts as locked, and one with
// only placed items is neither.
TEST_F(ItemShopTest, ACategoryIsLockedWhileAllItsItemsAreAndNewWhileOneIsNew) {
  // Flags: 0 locked, 1 new, 2 placed.
  category("空", "MENU_sky");  // no group at all
  category("改札", "MENU_kaisatsu");
  // One new item among locked ones, with a wholly locked second group behind it: "b" alone has to
  // open the category and give it the badge.
  group("改札1", "改札", 1, {item("a", 1, 1), item("b", 1, 1)});
  group("改札2", "改札", 2, {item("c", 1, 1)});
  flag("b", 1);
  category("売店", "MENU_baiten");
  // The group with the only new item is registered first and the one with placed items after it,
  // so the badge can't be decided by the last group or by star 1 alone.
  group("売店3", "売店", 3, {item("f", 1, 1)});
  group("売店1", "売店", 1, {item("d", 1, 1), item("e", 1, 1)});
  flag("d", 2);
  flag("e", 2);
  flag("f", 1);
  category("飲食", "MENU_inshoku");
  group("飲食1", "飲食", 1, {item("g", 1, 1), item("h", 1, 1)});
  category("便所", "MENU_toilet");
  group("便所1", "便所", 1, {item("i", 1, 1)});
  flag("i", 2);
  game::uiItemTypeListImp* list = typeList();
  ASSERT_NE(list, nullptr);
  run(0.2f);
  const struct {
    const char* row;
    bool locked;
    bool fresh;
  } cases[] = {{"空", true, false},
               {"改札", false, true},
               {"売店", false, true},
               {"飲食", true, false},
               {"便所", false, false}};
  // The lock shows in three places that have to agree: the lock picture, the disabled button and
  // the grey shader on the item's picture.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    engine::Node* row = named(list, c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(visible(row, "IM_ROCK"), c.locked);
    EXPECT_EQ(widget(row, "BT_ITEM")->isEnabled(), !c.locked);
    EXPECT_EQ(widget(row, "IM_ITEM")->getProgram(),
              c.locked ? engine::Program2D::GrayScale : engine::Program2D::Ordinary);
    EXPECT_EQ(visible(row, "IM_NEW"), c.fresh);
  }

  // Placing the last new gate and unlocking a snack change the marks only when asked.
  flag("b", 2);
  // The gates now hold locked and placed items only, so their badge must go, and "g" alone unlocks
  // the snacks. The first check sees the old badge still there, since a flag change reaches the
  // rows through updateView and not by itself.
  flag("g", 1);
  EXPECT_TRUE(visible(named(list, "改札"), "IM_NEW"));
  list->updateView();
  EXPECT_FALSE(visible(named(list, "改札"), "IM_NEW"));
  EXPECT_FALSE(visible(named(list, "飲食"), "IM_ROCK"));
}

// The finger exists only at tutorial step 4 and hangs on the gate row. The gates come second in
// the table here, so the row is found by its name and not by its place.
TEST_F(ItemShopTest, TheTutorialPointsAtTheGateRowOncePerOpening) {
  category("売店", "MENU_baiten");
  category("改札", "MENU_kaisatsu");
  status->tutorialpos = 4;
  game::uiItemTypeListImp* list = typeList();
  ASSERT_NE(list, nullptr);
  list->updateView();  // before the gate row is built: nothing to point at yet
  EXPECT_EQ(list->getFinger(), nullptr);
  run(0.1f);
  list->updateView();
  game::uiBase* first = list->getFinger();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), named(list, "改札"));
  // A repeated update keeps the same finger. Making a new one each time would pile fingers up on
  // the row.
  list->updateView();
  EXPECT_EQ(list->getFinger(), first);
  list->closeView();
  EXPECT_EQ(list->getFinger(), nullptr);
  // The panel's pointer being null is not enough: the node has to be gone from the row too, or a
  // finger would stay on show that nothing can close any more.
  EXPECT_EQ(named(list, "改札")->getChildByName(first->getName()), nullptr);
  list->updateView();
  EXPECT_NE(list->getFinger(), nullptr);

  // At any other step a fresh opening brings no finger. The view is closed first so that the one
  // from step 4 can't be what is seen.
  status->tutorialpos = 5;
  list->closeView();
  list->updateView();
  EXPECT_EQ(list->getFinger(), nullptr);
}

/// Stands in for the 3D view's gestures, below the panels.
struct ViewGestures : gc::TouchsNode {
  void onTouchStart(const engine::Touch&, const engine::Vec2&) override { ++heard; }
  void onTouchMove(const engine::Touch&, const engine::Vec2&, const engine::Vec2&,
                   const engine::Vec2&) override {
    ++heard;
  }
  // Counts touch starts and moves together, so zero means that the view heard nothing of a drag at
  // all.
  int heard = 0;
};

// Drags begun on a row and on the panel's bare background must both stay with the shop, even while
// the finger moves. The gesture node sits at order -1, below the panels, and hears only what they
// let through.
TEST_F(ItemShopTest, ATouchThatStartsOnTheShopBelongsToItAndNeverMovesTheView) {
  auto* view = engine::Node::create();
  scene->addChild(view, -1);
  ViewGestures gestures;
  gestures.attachment(view);
  // Twelve rows make the list wider than its window, without which the drag would have nothing to
  // scroll.
  for (int i = 0; i < 12; ++i) category("G" + std::to_string(i), "MENU_baiten");
  game::uiItemTypeListImp* list = typeList();
  ASSERT_NE(list, nullptr);
  run(0.5f);
  auto* rows = dynamic_cast<engine::ui::ListView*>(named(list, "LS_ITEM"));
  ASSERT_NE(rows, nullptr);
  const engine::Vec2 onRow = middleOf(named(list, "G1"));
  const engine::Vec2 onBackground(onRow.x, 320.0f);  // the title bar, beside no button
  for (const engine::Vec2& from : {onRow, onBackground}) {
    SCOPED_TRACE(from.y);
    const float before = rows->getInnerContainerPosition().x;
    touch(engine::EventTouch::Code::Began, from);
    // Ten steps of 30 units to the left, with a frame after each, so that the list follows the
    // finger as it would in play; the touch ends 300 units from where it began.
    for (int i = 1; i <= 10; ++i) {
      touch(engine::EventTouch::Code::Moved, from - engine::Vec2(30.0f * i, 0.0f));
      frame();
    }
    touch(engine::EventTouch::Code::Ended, from - engine::Vec2(300.0f, 0.0f));
    EXPECT_EQ(gestures.heard, 0);
    // Only the drag from a row has to scroll the list. The limit of 100 is well short of the 300
    // dragged, which leaves room for a threshold before scrolling starts.
    if (from == onRow) {
      EXPECT_LT(rows->getInnerContainerPosition().x, before - 100.0f);
    }
    run(1.0f);
  }
  // Above the shop the view has the touch.
  touch(engine::EventTouch::Code::Began, engine::Vec2(960.0f, 800.0f));
  touch(engine::EventTouch::Code::Ended, engine::Vec2(960.0f, 800.0f));
  // The counter-check: the same node does hear a touch outside the shop, so the zeros above come
  // from the panel taking the touches and not from a listener that was never attached.
  EXPECT_GT(gestures.heard, 0);
}

// ---- the item list

TEST_F(ItemShopTest, OpeningListsStarOneSixRowsAFrameWithTheTabsThatExist) {
  // Seven items are one more than a frame's share of six: the first frame must show 6 rows and the
  // second all 7. With groups for stars 1 and 3 alone, only tabs 1 and 3 may be visible.
  group("改札1", "改札", 1, items("g", 7));
  group("改札3", "改札", 3, items("s", 1, 3));
  group("テーマ1", "テーマ", 1, items("t", 1));
  group("テーマ2", "テーマ", 2, items("u", 2, 2));
  game::uiItemListImp* list = itemList();
  ASSERT_NE(list, nullptr);
  frame();
  EXPECT_TRUE(list->getList()->getItems().empty());  // nothing before the first opening

  broadcast(game::msgItemListOpen("改札"));
  EXPECT_TRUE(list->isVisible());
  // The panel starts 410 units below its place as soon as the message is handled and slides up to
  // (0, 0), which is checked after 0.6 seconds.
  EXPECT_EQ(list->getPosition(), engine::Vec2(0, -410));
  frame();
  EXPECT_EQ(list->getList()->getItems().size(), 6u);
  frame();
  EXPECT_EQ(rowNames(list->getList()),
            (std::vector<std::string>{"g0", "g1", "g2", "g3", "g4", "g5", "g6"}));
  const bool shown[] = {true, false, true, false, false};
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(visible(list, "CB_TAB" + std::to_string(k)), shown[k - 1]) << k;
  EXPECT_TRUE(util::isCheckSelected(list, "CB_TAB1"));
  run(0.6f);
  EXPECT_EQ(list->getPosition(), engine::Vec2(0, 0));

  // The theme's tabs follow its numbered groups.
  broadcast(game::msgItemListOpen("テーマ"));
  run(0.1f);
  EXPECT_EQ(rowNames(list->getList()), (std::vector<std::string>{"t0"}));
  const bool theme[] = {true, true, false, false, false};
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(visible(list, "CB_TAB" + std::to_string(k)), theme[k - 1]) << k;
}

// Tab numbers count from 0 while the check box names count from 1, so CB_TAB3 is tab 2.
TEST_F(ItemShopTest, TabsListTheirStarAndAnotherCategoryStartsAtTheFirstTab) {
  group("改札1", "改札", 1, items("g", 2));
  group("改札3", "改札", 3, items("s", 2, 3));
  group("改札4", "改札", 4, items("f", 1, 4));
  group("売店1", "売店", 1, items("b", 3));
  group("売店4", "売店", 4, items("x", 1, 4));
  game::uiItemListImp* list = itemList();
  ASSERT_NE(list, nullptr);
  broadcast(game::msgItemListOpen("改札"));
  run(0.6f);

  tapNamed(list, "CB_TAB3");
  frame();
  EXPECT_EQ(list->getTab(), 2);
  EXPECT_EQ(rowNames(list->getList()), (std::vector<std::string>{"s0", "s1"}));
  EXPECT_TRUE(util::isCheckSelected(list, "CB_TAB3"));
  EXPECT_FALSE(util::isCheckSelected(list, "CB_TAB1"));

  // The tab already shown stays selected and keeps its rows.
  engine::ui::Widget* kept = list->getList()->getItem(0);
  // Tapping a selected check box would normally clear it. The list has to put the mark back, and
  // the same row pointer afterwards shows that the rows were not rebuilt.
  tapNamed(list, "CB_TAB3");
  frame();
  EXPECT_TRUE(util::isCheckSelected(list, "CB_TAB3"));
  EXPECT_EQ(list->getList()->getItem(0), kept);

  tapNamed(list, "CB_TAB4");
  // The tab change has had no frame to take effect when the other category opens. That category
  // has a four-star item too, so a tab left over from the gates would list "x0" instead of b0 to
  // b2.
  broadcast(game::msgItemListOpen("売店"));  // in the same frame as the tab change
  run(0.1f);
  EXPECT_EQ(list->getTab(), 0);
  EXPECT_EQ(rowNames(list->getList()), (std::vector<std::string>{"b0", "b1", "b2"}));
  EXPECT_TRUE(util::isCheckSelected(list, "CB_TAB1"));
}

// The row's figures are outlined blue when they can be met and red when not, gold and capacity
// each on its own. The price is asked of the status and not written as 500, so the test holds
// whatever getItemPrice makes of that figure.
TEST_F(ItemShopTest, RowsShowWhatThePlayerCanPayAndFollowEachPurchase) {
  const engine::Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
  game::OBJ_ITEM bench = item("bench", 500, 10, 1, 2);
  group("ベンチ1", "ベンチ", 1, {bench, item("locked", 1, 1)});
  flag("bench", 1);
  game::uiItemListImp* list = itemList();
  ASSERT_NE(list, nullptr);
  const std::int64_t price = status->getItemPrice(bench);
  // Money and capacity start exactly at what the bench takes, 10 being its cost, so every case
  // below is at most one unit away from the limit.
  status->money = price;
  status->cost = 10;
  broadcast(game::msgItemListOpen("ベンチ"));
  frame();
  ASSERT_EQ(list->getList()->getItems().size(), 2u);
  engine::Node* row = list->getList()->getItem(0);
  engine::Node* locked = list->getList()->getItem(1);
  EXPECT_EQ(util::getWidgetText(row, "TX_COST"), "10");
  EXPECT_EQ(util::getWidgetText(row, "TX_GOLD"), util::toCommaFormat(static_cast<long>(price)));
  EXPECT_TRUE(visible(row, "IM_NEW"));
  EXPECT_FALSE(visible(row, "IM_ROCK"));
  EXPECT_TRUE(visible(row, "IM_ATTR"));
  EXPECT_FALSE(visible(locked, "IM_ATTR"));
  EXPECT_TRUE(visible(locked, "IM_ROCK"));
  EXPECT_FALSE(widget(locked, "BT_ITEM")->isEnabled());
  EXPECT_EQ(widget(locked, "IM_ITEM")->getProgram(), engine::Program2D::GrayScale);

  const struct {
    std::int64_t money;
    std::int64_t cost;
    engine::Color4B gold;
    engine::Color4B capacity;
  } cases[] = {{price, 10, blue, blue}, {price - 1, 10, red, blue}, {price, 9, blue, red}};
  // The row pointers taken before the loop stay in use throughout: msgItemBuy recolours the
  // existing rows and must not replace them. Exactly enough counts as payable; one gold less turns
  // only the gold red, and capacity 9 against a cost of 10 turns only the cost red.
  for (const auto& c : cases) {
    status->money = c.money;
    status->cost = c.cost;
    broadcast(game::msgItemBuy());
    EXPECT_EQ(outlineOf(row, "TX_GOLD"), c.gold) << c.money;
    EXPECT_EQ(outlineOf(row, "TX_COST"), c.capacity) << c.cost;
  }

  // A purchase seen while the list is hidden still refreshes the kept rows.
  broadcast(game::msgItemListClose());
  run(0.6f);
  EXPECT_FALSE(list->isVisible());
  flag("bench", 2);
  broadcast(game::msgItemBuy());
  EXPECT_FALSE(visible(row, "IM_NEW"));
  // The refresh must neither bring the closed panel back nor add rows to it.
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(list->getList()->getItems().size(), 2u);
}

// ---- the detail and the purchase

class ItemDetailTest : public ItemShopTest {
 protected:
  // Gives the list one item with both attribute figures and one with none, both unlocked and new,
  // and lets the panel finish its slide so that taps land on rows at their final place.
  void SetUp() override {
    ItemShopTest::SetUp();
    // Stands in for the message table. The [p] in POP002 is where the item's name goes, so a
    // purchase of the gate reads "無人かいさつ1x1を置きました！". Unknown ids come back as they are.
    data->message = [](const std::string& id) {
      if (id == "POP002") return std::string("[p]を置きました！");
      if (id == "ERR002") return std::string("ゴールドが足りません。");
      if (id == "ERR004") return std::string("コストが足りません。");
      return id;
    };
    gate = item("無人かいさつ1x1", 300, 5, 3, 3);
    gate.desc = "はじめての改札";
    gate.workVal3 = 1200;
    gate.workVal4 = 7;
    group("改札1", "改札", 1, {gate, item("plain", 10, 1, 1, 0)});
    flag(gate.id, 1);
    flag("plain", 1);
    list = itemList();
    broadcast(game::msgItemListOpen("改札"));
    run(0.6f);
  }
  // Goes through a real tap on the row's button, so the list must be on the screen with nothing
  // covering that row. Returns null when no detail came up under the list.
  game::uiItemDetailImp* openDetail(int row) {
    tap(middleOf(named(list->getList()->getItem(row), "BT_ITEM")));
    return dynamic_cast<game::uiItemDetailImp*>(util::findChildByName(list, "UIItemDetail", false));
  }

  game::OBJ_ITEM gate;
  game::uiItemListImp* list = nullptr;
};

TEST_F(ItemDetailTest, ARowTapOpensTheDetailFromTheRowWithTheItemsFigures) {
  engine::Node* row = list->getList()->getItem(0);
  // Taken before the tap, since this corner of the row on the screen is where the detail has to
  // start growing from.
  const engine::Vec2 from = row->convertToWorldSpace(engine::Vec2(0, 0));
  game::uiItemDetailImp* detail = openDetail(0);
  ASSERT_NE(detail, nullptr);
  engine::Node* root = detail->getRoot();
  EXPECT_EQ(root->getPosition(), from);
  // It opens at a hundredth of its size and has reached full scale in the middle of the screen by
  // 0.55 seconds; tests that press its buttons wait that long first.
  EXPECT_FLOAT_EQ(root->getScale(), 0.01f);
  EXPECT_EQ(util::getWidgetText(root, "LA_0_data"), "無人かいさつ1x1");
  EXPECT_EQ(util::getWidgetText(root, "LA_1_data"), "★★★");
  EXPECT_EQ(util::getWidgetText(root, "LA_4_data"), "はじめての改札");
  EXPECT_EQ(util::getWidgetText(root, "LA_COST"), "5");
  // The two attribute figures come from workVal3 and workVal4, the first with its thousands
  // separated: 1200 reads "1,200".
  EXPECT_EQ(util::getWidgetText(root, "LA_ATTR"), "1,200");
  EXPECT_EQ(util::getWidgetText(root, "LA_ATTR_LIGHT"), "7");
  EXPECT_EQ(named(root, "IM_ATTR_LIGHT")->getColor(), engine::Color3B(255, 255, 0));
  for (const char* name : {"LA_ATTR", "IM_ATTR", "LA_ATTR_LIGHT", "IM_ATTR_LIGHT"})
    EXPECT_TRUE(visible(root, name)) << name;
  run(0.55f);
  EXPECT_EQ(root->getPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
  EXPECT_FLOAT_EQ(root->getScale(), 1.0f);

  // The mask keeps the list below from taking taps; the cross closes the detail.
  tapNamed(root, "BT_X");
  frame();
  EXPECT_EQ(util::findChildByName(list, "UIItemDetail", false), nullptr);

  game::uiItemDetailImp* plain = openDetail(1);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(util::getWidgetText(plain->getRoot(), "LA_1_data"), "★");
  for (const char* name : {"LA_ATTR", "IM_ATTR", "LA_ATTR_LIGHT", "IM_ATTR_LIGHT"})
    EXPECT_FALSE(visible(plain->getRoot(), name)) << name;
}

// Everything a successful purchase touches, in one go: the tutorial step, money, capacity, the
// item's flag, the save, the piece in the station, the message and the rows behind the detail.
TEST_F(ItemDetailTest, ABuyPlacesTheItemPaysForItSavesAndRefreshesTheList) {
  status->tutorialpos = 4;
  const std::int64_t price = status->getItemPrice(gate);
  status->money = price;  // both checks pass on equality
  // Both balances equal what the gate takes, so each must end at exactly 0.
  status->cost = 5;
  game::uiItemDetailImp* detail = openDetail(0);
  ASSERT_NE(detail, nullptr);
  EXPECT_NE(detail->getFinger(), nullptr);
  run(0.55f);
  tapNamed(detail->getRoot(), "BT_BUY");
  EXPECT_EQ(status->tutorialpos, 5);
  EXPECT_EQ(status->money, 0);
  EXPECT_EQ(status->cost, 0);
  EXPECT_FALSE(status->isNewItem(gate.id));
  EXPECT_EQ(status->stationEdited, 1);
  EXPECT_EQ(data->saveCalls, (std::vector<std::string>{"gameSave"}));
  EXPECT_TRUE(std::ifstream(stationtest::writableDir() + "hrut.ito").good());
  // Looks for the gate's id among the 3D node's pieces and counts them, so that a piece placed
  // twice fails as well as one not placed.
  int placed = 0;
  for (engine::Node* child : manager->get3DNode()->getChildren())
    if (auto* piece = dynamic_cast<stationtest::ShopPiece*>(child))
      placed += piece->getSTATION_OBJ().item.id == gate.id ? 1 : 0;
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(util::getWidgetText(manager->getUINode(), "LA_MSG"), "無人かいさつ1x1を置きました！");
  // The row's badge went with the purchase, and with it the tutorial finger on it.
  auto* row = dynamic_cast<game::uiItemListImp::UIListItem*>(list->getList()->getItem(0));
  EXPECT_FALSE(visible(row, "IM_NEW"));
  EXPECT_EQ(row->getFinger(), nullptr);
  // The money is gone, so the row that was not bought turns red too: the purchase refreshes the
  // whole list, not just the row it came from.
  EXPECT_EQ(outlineOf(list->getList()->getItem(1), "TX_GOLD"), engine::Color4B(255, 0, 0, 255));
  // The detail is taken off the tree by the next frame, not at once inside its own button's
  // handler.
  frame();
  EXPECT_EQ(util::findChildByName(list, "UIItemDetail", false), nullptr);
}

// The tutorial step moves from 4 to 5 even when the purchase is refused; money, capacity, flag,
// station and save must stay as they were.
TEST_F(ItemDetailTest, ARefusedBuySaysWhyAndChangesNothingButTheTutorialStep) {
  const std::int64_t price = status->getItemPrice(gate);
  // The gate costs 5, so capacity 4 is short in both cases. In the first the gold is short as well
  // and the gold message wins, which fixes the order of the two checks; in the second only the
  // capacity is left to complain about.
  const struct {
    std::int64_t money;
    std::int64_t cost;
    const char* reason;
  } cases[] = {{price - 1, 4, "ゴールドが足りません。"}, {price, 4, "コストが足りません。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    status->tutorialpos = 4;
    status->money = c.money;
    status->cost = c.cost;
    game::uiItemDetailImp* detail = openDetail(0);
    ASSERT_NE(detail, nullptr);
    run(0.55f);
    tapNamed(detail->getRoot(), "BT_BUY");
    run(0.6f);
    EXPECT_EQ(okText(), c.reason);
    EXPECT_EQ(status->tutorialpos, 5);
    EXPECT_EQ(status->money, c.money);
    EXPECT_EQ(status->cost, c.cost);
    EXPECT_TRUE(status->isNewItem(gate.id));
    EXPECT_EQ(status->stationEdited, 0);
    EXPECT_TRUE(data->saveCalls.empty());
    EXPECT_EQ(util::findChildByName(list, "UIItemDetail", false), detail);  // open for another try
    // Clear the box and the detail for the next case.
    tapNamed(util::findChildByName(manager->getUINode(), "UIDialogYN", true), "BT_OK");
    run(0.6f);
    tapNamed(detail->getRoot(), "BT_X");
    frame();
  }
}

}  // namespace
