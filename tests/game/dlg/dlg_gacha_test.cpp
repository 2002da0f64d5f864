/// @file The item draw and its reveals: payment, the free and the tutorial draws, the odds of the
/// rarities, the order of the reveals, duplicates turned into capacity, and a draw cut short.
#include "game/dlg/dlgGachaItemImp.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgGetGachaItemImp.h"
#include "game/scene/GameManagerImplement.h"
#include "game/ui/uiBase.h"

namespace {

using game::OBJ_ITEM;

// Runs draws against a small item table of known size and follows them through the reveals. The
// helpers look dialogs up in the scene tree each time, because reveals come and go by themselves
// and pointers to them do not last.
class DlgGachaTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // Ten items of one star, two of two, one of three; the tutorial's groups among them.
    group("街灯1", "街灯", 1, {"街灯L1_1", "街灯L1_2"});
    // The counts per rarity matter to the odds test, which divides by 10 and by 2. Adding or
    // removing an item here changes the expected shares there.
    group("ベンチ1", "ベンチ", 1, {"ベンチ1"});
    group("自動販売機1", "自動販売機", 1, {"自販機1", "自販機2"});
    group("トイレ1", "トイレ", 1, {"トイレ1"});
    group("駅名標1", "駅名標", 1, {"駅名標1"});
    group("柵1", "柵", 1, {"木の柵", "ロープ柵", "鉄の柵"});
    group("街灯2", "街灯", 2, {"街灯L2_1", "街灯L2_2"});
    group("街灯3", "街灯", 3, {"街灯L3_1"});
    data->message = [](const std::string& id) { return "<" + id + ":[p]>"; };
    // Keeps the draws away from tutorial step 6, where the result is fixed and free.
    st().tutorialpos = 99;
    // A fixed seed makes each test repeatable; tests that compare two draws set it again
    // themselves.
    game::dlgGachaItemImp::random().seed(7);
  }
  void group(const char* id, const char* name, int star, std::vector<const char*> items) {
    game::OBJECT& o = data->putObjects[id];
    o.id = id;
    o.group = name;
    o.star = star;
    for (const char* item : items) {
      OBJ_ITEM i;
      i.id = item;
      i.name = std::string("name-") + item;
      i.img = "gaitou01.png";
      i.star = star;
      o.items.push_back(i);
    }
  }
  game::GameStatus& st() { return data->status; }

  game::dlgGachaItemImp* openDraw() {
    auto* draw = open<game::dlgGachaItemImp>("dlgGachaItem", 300.0f, 200.0f);
    EXPECT_NE(draw, nullptr);
    run(0.6f);
    return draw;
  }
  template <class T>
  std::vector<T*> shown() {
    std::vector<T*> found;
    // A dialog that is closing stays in the tree during its flight back. Leaving it out lets the
    // next reveal be found while the last one is still disappearing.
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (auto* d = dynamic_cast<T*>(child); d && !d->isClosing()) found.push_back(d);
    return found;
  }
  game::dlgGetGachaItemImp* reveal() {
    auto reveals = shown<game::dlgGetGachaItemImp>();
    // Null stands for none and also for more than one. Two reveals on screen at once therefore
    // count as a failure: revealAll() would stop tapping and the draw would never end.
    return reveals.size() == 1 ? reveals[0] : nullptr;
  }
  std::vector<std::string> pops() {
    std::vector<std::string> texts;
    for (engine::Node* child : manager->getUINode()->getChildren())
      if (!dynamic_cast<game::dlgBase*>(child) && util::findChildByName(child, "LA_MSG", true))
        texts.push_back(util::getWidgetText(child, "LA_MSG"));
    return texts;
  }
  /// Taps through every reveal, noting the items in the order shown.
  std::vector<std::string> revealAll(game::dlgGachaItemImp* draw) {
    std::vector<std::string> seen;
    // The draw destroys itself after its last reveal, so the loop watches a handle; the pointer
    // must not be used once this has gone dead.
    zul::OneHandle alive = draw->handle();
    // The limit of 40 rounds is far above the ten reveals of the largest draw. A draw that gets
    // stuck ends in the failed check below instead of hanging the run.
    for (int guard = 0; guard < 40 && alive.isAlive(); ++guard) {
      run(0.6f);
      if (game::dlgGetGachaItemImp* r = reveal()) {
        seen.push_back(r->getName());
        tapNamed(r->getLayout(), "IM_BASE");
      }
    }
    EXPECT_FALSE(alive.isAlive());
    return seen;
  }
  static std::vector<std::string> ids(const std::vector<OBJ_ITEM>& items) {
    std::vector<std::string> out;
    for (const OBJ_ITEM& i : items) out.push_back(i.id);
    return out;
  }
  int owned() {
    int n = 0;
    // Adds up copies, not kinds: an item drawn twice counts as 2, so the sum equals the number of
    // items drawn.
    for (const auto& entry : st().itemTable) n += entry.second.count;
    return n;
  }
};

TEST_F(DlgGachaTest, TheRaritiesComeOutAtSixtyOneThirtyAndTenInAHundredAndOne) {
  const std::vector<OBJ_ITEM> drawn = game::dlgGachaItemImp::draw(100000, false);
  ASSERT_EQ(drawn.size(), 100000u);
  std::map<int, int> byStar;
  std::map<std::string, int> byId;
  for (const OBJ_ITEM& item : drawn) {
    ++byStar[item.star];
    ++byId[item.id];
  }
  // The weights 61, 30 and 10 add up to 101, giving shares of about 0.604, 0.297 and 0.099. At
  // 100000 draws the standard deviation of the first is about 0.0015, so 0.006 leaves room for
  // chance but not for a wrong weight.
  EXPECT_NEAR(byStar[1] / 100000.0, 61.0 / 101, 0.006);
  EXPECT_NEAR(byStar[2] / 100000.0, 30.0 / 101, 0.006);
  EXPECT_NEAR(byStar[3] / 100000.0, 10.0 / 101, 0.006);
  // Within a rarity every item is as likely as the next.
  EXPECT_NEAR(byId["木の柵"] / 100000.0, 61.0 / 101 / 10, 0.003);
  // The rarity is drawn first and the item within it second. With two items sharing 30/101, each
  // has about 0.149, more than the 0.060 of a single one-star item.
  EXPECT_NEAR(byId["街灯L2_1"] / 100000.0, 30.0 / 101 / 2, 0.005);

  // The same seed draws the same items.
  game::dlgGachaItemImp::random().seed(11);
  const auto first = ids(game::dlgGachaItemImp::draw(10, false));
  game::dlgGachaItemImp::random().seed(11);
  EXPECT_EQ(ids(game::dlgGachaItemImp::draw(10, false)), first);
}

TEST_F(DlgGachaTest, TheFreeDrawStartsWithAnItemNotOwnedWhileThereIsOne) {
  // Owning everything but one item leaves a single candidate for the first place, so the result is
  // certain whatever the generator yields.
  for (const auto& entry : data->putObjects)
    for (const OBJ_ITEM& item : entry.second.items)
      if (item.id != "ロープ柵") st().getItem(item.id);
  auto drawn = game::dlgGachaItemImp::draw(3, true);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].id, "ロープ柵");
  st().getItem("ロープ柵");
  EXPECT_EQ(game::dlgGachaItemImp::draw(3, true).size(), 3u);  // all from the rarity pools
}

TEST_F(DlgGachaTest, APaidDrawTakesItsPriceOnceOrRefusesWhenTheGoldFallsShort) {
  struct Case {
    const char* button;
    std::int64_t money, left;
    int items;
  };
  // Each button is tried with enough gold and with one short: 1000 and 999 for a single draw,
  // 10500 and 9999 for ten. 10500 - 10000 leaves 500, which shows the price being taken and not
  // the purse emptied.
  for (const Case& c : {Case{"BT_PLAY1", 1000, 0, 1}, Case{"BT_PLAY1", 999, 999, 0},
                        Case{"BT_PLAY10", 10500, 500, 10}, Case{"BT_PLAY10", 9999, 9999, 0}}) {
    // The same status serves all four cases, so items of the previous draw must go or owned()
    // would count them too.
    st().itemTable.clear();
    st().money = c.money;
    game::dlgGachaItemImp* draw = openDraw();
    zul::OneHandle alive = draw->handle();
    tapNamed(draw->getLayout(), c.button);
    EXPECT_EQ(st().money, c.left) << c.button << " " << c.money;
    if (c.items == 0) {
      auto boxes = shown<game::uiDialogBase>();
      ASSERT_EQ(boxes.size(), 2u);  // the draw and the notice
      EXPECT_EQ(util::getWidgetText(boxes[1]->getLayout(), "TX_MSG"), "<ERR002:[p]>");
      EXPECT_TRUE(alive.isAlive());
      EXPECT_EQ(manager->getTouchLock(), 0);
      // A refused draw stays open with its notice on top. Both are cleared away so that the next
      // case finds no leftover dialogs; a paid draw removes itself.
      manager->getUINode()->removeAllChildren();
      continue;
    }
    EXPECT_EQ(revealAll(draw).size(), static_cast<size_t>(c.items));
    EXPECT_EQ(owned(), c.items);
    EXPECT_EQ(manager->getTouchLock(), 0);
    game::GameStatus saved;
    saved.loadAll();
    EXPECT_EQ(saved.money, c.left);
  }
}

TEST_F(DlgGachaTest, TenRevealsComeOneAtATimeLastDrawnFirstAndTheDrawClosesWithoutAFlight) {
  st().money = 10000;
  // The expected items come from the seed set in SetUp, and setting it to 7 again makes the
  // button's draw repeat them. Anything that used the generator between the reseeding and the tap
  // would shift the sequence.
  const auto expected = ids(game::dlgGachaItemImp::draw(10, false));
  game::dlgGachaItemImp::random().seed(7);
  game::dlgGachaItemImp* draw = openDraw();
  zul::OneHandle alive = draw->handle();
  tapNamed(draw->getLayout(), "BT_PLAY10");
  EXPECT_GT(manager->getTouchLock(), 0);  // while the layout slides away
  run(0.6f);
  EXPECT_FALSE(draw->getLayout()->isVisible());
  // The slide has ended, so the lock must be back before the first reveal, which could not be
  // tapped otherwise. The draw is invisible from here on but stays alive to bring up the remaining
  // reveals.
  EXPECT_EQ(manager->getTouchLock(), 0);
  ASSERT_NE(reveal(), nullptr);
  std::vector<std::string> seen = revealAll(draw);
  // The reveals take the items from the back of the drawn list, so the order seen is the drawn
  // order reversed.
  EXPECT_EQ(seen, std::vector<std::string>(expected.rbegin(), expected.rend()));
  EXPECT_FALSE(alive.isAlive());
}

TEST_F(DlgGachaTest, TheFreeDrawNeedsItsFlagWhichItClearsAndSavesBeforeTheFirstReveal) {
  game::dlgGachaItemImp* draw = openDraw();
  tapNamed(draw->getLayout(), "BT_PLAY3");
  run(0.6f);
  EXPECT_EQ(reveal(), nullptr);  // the video offer instead, which this build may lack
  EXPECT_TRUE(draw->getLayout()->isVisible());

  st().setSystemflag("GachaFree", 1);
  st().money = 0;
  tapNamed(draw->getLayout(), "BT_PLAY3");
  // Checked straight after the tap, with no frame run: the flag is used up by the draw itself, so
  // abandoning the reveals cannot win a second free draw.
  EXPECT_EQ(st().getSystemflag("GachaFree"), 0);
  game::GameStatus saved;
  saved.loadSystemFlag();
  st().setSystemflag("GachaFree", 0);
  EXPECT_EQ(saved.getSystemflag("GachaFree"), 0);
  EXPECT_EQ(revealAll(draw).size(), 3u);
  EXPECT_EQ(st().money, 0);
}

TEST_F(DlgGachaTest, AtTheTutorialsDrawStepOnlyTenFreeFixedItemsCanBeDrawn) {
  st().tutorialpos = 6;
  st().money = 0;
  game::dlgGachaItemImp* draw = openDraw();
  for (const char* name : {"BT_PLAY1", "BT_PLAY1_0", "BT_PLAY3", "BT_PLAY3_0", "BT_MOVE"})
    EXPECT_FALSE(util::isEnable(draw->getLayout(), name)) << name;
  EXPECT_TRUE(util::isEnable(draw->getLayout(), "BT_PLAY10"));
  EXPECT_EQ(util::getWidgetText(draw->getLayout(), "TX_GOLD10"), "0");
  bool finger = false;
  // The pointing finger is recognised as a uiBase among the button's own children.
  for (engine::Node* child :
       util::findChildByName(draw->getLayout(), "BT_PLAY10", true)->getChildren())
    finger = finger || dynamic_cast<game::uiBase*>(child) != nullptr;
  EXPECT_TRUE(finger);
  tapNamed(draw->getLayout(), "BT_PLAY10");
  EXPECT_EQ(st().money, 0);
  const std::vector<std::string> seen = revealAll(draw);
  // Listed in the order shown. The ten entries hold nine different items, with 街灯L1_1 both first
  // and last, and the ids must exist among the groups made in SetUp.
  const std::vector<std::string> fixed = {"街灯L1_1", "木の柵",  "ロープ柵", "鉄の柵",  "自販機1",
                                          "駅名標1",  "トイレ1", "自販機2",  "ベンチ1", "街灯L1_1"};
  EXPECT_EQ(seen, fixed);
}

TEST_F(DlgGachaTest, AGrantTurnsDuplicatesIntoCapacityAndARevealOnlyShowsIt) {
  struct Case {
    int star;
    bool owned, free;
    std::int64_t bonus;
  };
  // A duplicate is worth its stars: 2 for a two-star item, and 200, a hundred times that, in a
  // free draw. A new item gives no capacity, and with zero stars even a free duplicate gives 0.
  for (const Case& c : {Case{2, false, false, 0}, Case{2, true, false, 2}, Case{2, true, true, 200},
                        Case{0, true, true, 0}}) {
    // The reveal and pop-up of the previous case would still be in the tree and would be counted
    // by pops().
    manager->getUINode()->removeAllChildren();
    st().itemTable.clear();
    st().cost = 0;
    OBJ_ITEM item;
    item.id = "街灯L2_1";
    item.name = "Lamp";
    item.img = "gaitou01.png";
    item.star = c.star;
    if (c.owned) st().getItem(item.id);
    // The result says whether the item was new. The count rises either way, so a duplicate ends at
    // 2 and brings its capacity on top.
    EXPECT_EQ(game::dlgGetGachaItemImp::grant(item, c.free), !c.owned);
    EXPECT_EQ(st().cost, c.bonus);
    EXPECT_EQ(st().itemTable[item.id].count, c.owned ? 2 : 1);
    // The reveal is told through its last argument whether the item is a duplicate. It cannot look
    // that up, because the grant has already put the item into the table. Varargs carry no types,
    // so pointers and numbers are spelled out exactly.
    auto* r = dynamic_cast<game::dlgGetGachaItemImp*>(zul::NewArgClass<game::dlgBase>(
        "dlgGetGachaItem", static_cast<void*>(nullptr), 0.0, 0.0, static_cast<const void*>(&item),
        c.free ? 1 : 0, c.owned ? 1 : 0));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getName(), "街灯L2_1");
    EXPECT_EQ(util::isVisible(r->getLayout(), "SP_NEW"), !c.owned);
    EXPECT_EQ(util::isVisible(r->getLayout(), "SP_PICKAXE"), c.owned);
    EXPECT_EQ(st().cost, c.bonus);  // the reveal gives nothing more
    EXPECT_EQ(st().itemTable[item.id].count, c.owned ? 2 : 1);
    const std::vector<std::string> popped = pops();
    ASSERT_EQ(popped.size(), 1u);
    EXPECT_EQ(popped[0], c.owned ? "<POP004:" + std::to_string(c.bonus) + ">" : "<POP003:Lamp>");
    int stars = 0;
    // The stars are sprites placed directly on the layout without a name, which is what sets them
    // apart from the layout's named parts.
    for (engine::Node* child : r->getLayout()->getChildren())
      if (child->getName().empty() && dynamic_cast<engine::Sprite*>(child)) ++stars;
    EXPECT_EQ(stars, c.star);
    if (c.owned) {
      auto* pickaxe = util::findChildByName(r->getLayout(), "SP_PICKAXE", true);
      ASSERT_FALSE(pickaxe->getChildren().empty());
      auto* times = dynamic_cast<engine::Label*>(pickaxe->getChildren().front());
      ASSERT_NE(times, nullptr);
      EXPECT_EQ(times->getString(), "x" + std::to_string(c.bonus));
    }
  }
}

TEST_F(DlgGachaTest, TheDrawGivesAndSavesEveryItemWithItsPaymentBeforeTheFirstReveal) {
  st().money = 10000;
  game::dlgGachaItemImp* draw = openDraw();
  tapNamed(draw->getLayout(), "BT_PLAY10");
  // A game killed now, before any reveal, has paid and owns all ten.
  game::GameStatus saved;
  saved.loadAll();
  saved.loadOpenItem();
  EXPECT_EQ(saved.money, 0);
  int savedCount = 0;
  for (const auto& entry : saved.itemTable) savedCount += entry.second.count;
  EXPECT_EQ(savedCount, 10);
  EXPECT_EQ(owned(), 10);
  EXPECT_EQ(saved.getCost, st().getCost);  // with the duplicates' capacity
  // Taken after the tap, when the duplicates' capacity is already included. The reveals must leave
  // it as it is, or capacity would be given twice.
  const std::int64_t costAtDraw = st().cost;
  EXPECT_EQ(revealAll(draw).size(), 10u);
  EXPECT_EQ(owned(), 10);
  EXPECT_EQ(st().cost, costAtDraw);
}

TEST_F(DlgGachaTest, AnItemDrawnTwiceIsNewAtItsFirstRevealAndABonusAtItsSecond) {
  st().tutorialpos = 6;  // the fixed draw holds 街灯L1_1 twice
  st().cost = 0;
  game::dlgGachaItemImp* draw = openDraw();
  tapNamed(draw->getLayout(), "BT_PLAY10");
  // 街灯L1_1 is the single duplicate among the ten and has one star, so the capacity rises by 1 x 1,
  // before any reveal.
  EXPECT_EQ(st().cost, 1);  // one star's capacity for the second
  std::vector<bool> newBadges;
  zul::OneHandle alive = draw->handle();
  for (int guard = 0; guard < 40 && alive.isAlive(); ++guard) {
    run(0.6f);
    if (game::dlgGetGachaItemImp* r = reveal()) {
      // By now the table holds two of this item, so the badge cannot come from the count. Newness
      // follows the order of showing: the copy revealed first is the new one, although reveals run
      // backwards through the draw.
      if (r->getName() == "街灯L1_1")
        newBadges.push_back(util::isVisible(r->getLayout(), "SP_NEW"));
      tapNamed(r->getLayout(), "IM_BASE");
    }
  }
  EXPECT_EQ(newBadges, (std::vector<bool>{true, false}));
  EXPECT_EQ(st().cost, 1);
}

TEST_F(DlgGachaTest, ADrawCutShortStillGivesEveryItemAndTheTouchBack) {
  st().money = 10000;
  game::dlgGachaItemImp* draw = openDraw();
  tapNamed(draw->getLayout(), "BT_PLAY10");
  run(0.6f);
  ASSERT_NE(reveal(), nullptr);
  tapNamed(reveal()->getLayout(), "IM_BASE");
  // A tenth of a second is enough for the second reveal to appear while the first may still be
  // closing; reveal() passes over the closing one.
  run(0.1f);
  ASSERT_NE(reveal(), nullptr);
  // The scene goes away with two items shown and eight still to come.
  manager->getUINode()->removeAllChildren();
  // Drops work still queued for later frames, so the items counted next cannot come from a delayed
  // delivery.
  engine::MainThreadQueue::instance().clear();
  EXPECT_EQ(owned(), 10);
  EXPECT_EQ(manager->getTouchLock(), 0);
  game::GameStatus saved;
  saved.loadAll();
  saved.loadOpenItem();
  EXPECT_EQ(saved.money, 0);
  int savedCount = 0;
  for (const auto& entry : saved.itemTable) savedCount += entry.second.count;
  EXPECT_EQ(savedCount, 10);

  // Cut short while the layout still slides away, before any reveal.
  st().money = 1000;
  st().itemTable.clear();
  draw = openDraw();
  tapNamed(draw->getLayout(), "BT_PLAY1");
  // One frame starts the slide without finishing it, so the touch lock is still held when the draw
  // is removed. Its removal alone has to release the lock.
  frame();
  manager->getUINode()->removeAllChildren();
  EXPECT_EQ(owned(), 1);
  EXPECT_EQ(manager->getTouchLock(), 0);
}

}  // namespace
