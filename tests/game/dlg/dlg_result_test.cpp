/// @file The day result: pages turned by taps over a strip, totals counting up with their sound,
/// the upgrade notice on the page of a station whose type changed, and a touch lock count that
/// the result leaves as it found it.
#include "game/dlg/dlgResultImp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/dlg/DialogFixture.h"

namespace {

using game::dlgResultImp;

/// Stands in for the station upgrade notice and notes the station it was made for.
class UpgradeNotice : public game::uiDialogBase {
 public:
  static std::vector<std::string> opened;
  explicit UpgradeNotice(va_list args) {
    auto* station = va_arg(args, game::STATION*);
    opened.push_back(station ? station->name : "");
    close();
  }
};
std::vector<std::string> UpgradeNotice::opened;

class DlgResultTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    slot = &zul::ClassArgEntryMap<game::dlgBase>::instance().byName("dlgStationUpgrade");
    saved = *slot;
    zul::EntryArgClass<game::dlgBase, UpgradeNotice>("game::dlgBase", "dlgStationUpgrade");
    UpgradeNotice::opened.clear();
  }
  void TearDown() override {
    *slot = saved;
    DialogTest::TearDown();
  }

  void addStation(const std::string& name, int guests, int gold, const std::string& before = "") {
    game::STATION station;
    station.index = static_cast<int>(data->status.stationList.size());
    station.name = name;
    station.lastDayGuest = guests;
    station.lastDayIncome = gold;
    station.prevStationTypeID = before;
    data->status.stationList.push_back(station);
  }
  static std::string text(engine::Node* parent, const char* name) {
    auto* t = dynamic_cast<engine::ui::Text*>(util::findChildByName(parent, name, true));
    return t ? t->getString() : "<none>";
  }
  /// Frames until the first page has slid in (the opening flight is over).
  static void untilPaging(dlgResultImp* result) {
    for (int i = 0; i < 120 && result->getPageCounter() == 0; ++i) frame();
    ASSERT_EQ(result->getPageCounter(), 1);
  }
  /// The page k of the strip (0 the leading blank page).
  static engine::Node* page(dlgResultImp* result, int k) {
    engine::Node* node = result->getPageStrip();
    for (int i = 0; i < k && node; ++i) {
      engine::Node* next = nullptr;
      for (engine::Node* child : node->getChildren())
        if (dynamic_cast<dlgResultImp::UIStationItem*>(child)) next = child;
      node = next;
    }
    return node;
  }

  zul::ClassArgEntryBase<game::dlgBase>** slot = nullptr;
  zul::ClassArgEntryBase<game::dlgBase>* saved = nullptr;
};

TEST_F(DlgResultTest, OneStationCountsUpThenShowsTheBlankPageThenCloses) {
  addStation("Midori", 3000, 3000);
  auto* result = open<dlgResultImp>("dlgResult");
  ASSERT_NE(result, nullptr);
  zul::OneHandle alive = result->handle();
  EXPECT_EQ(util::findChildByName(scene, "dlgResult", true), result);
  engine::Node* layout = result->getLayout();
  EXPECT_EQ(text(layout, "TX_NUM"), "0");
  untilPaging(result);
  // Steps of |d / 30| + 1, guests and gold alike.
  for (int expected : {101, 198, 292}) {
    EXPECT_EQ(result->getShownGuests(), expected);
    EXPECT_EQ(result->getShownGold(), expected);
    EXPECT_EQ(text(layout, "TX_NUM"), std::to_string(expected));
    frame();
  }
  run(4.0f);
  EXPECT_EQ(result->getShownGuests(), 3000);
  EXPECT_EQ(text(layout, "TX_GOLD"), "3,000");
  EXPECT_EQ(result->getPageStrip()->getPosition(), engine::Vec2(-1000, 0));
  EXPECT_EQ(text(page(result, 1), "TX_ST_NAME"), "Midori");
  EXPECT_EQ(text(page(result, 1), "TX_NUM"), "3,000");
  EXPECT_FALSE(util::isVisible(page(result, 2), "IM_SIGNBOARD"));
  EXPECT_TRUE(util::isVisible(page(result, 1), "IM_SIGNBOARD"));

  tapNamed(layout, "IM_WINDOW");
  run(0.6f);
  EXPECT_EQ(result->getPageCounter(), 2);
  EXPECT_EQ(result->getPageStrip()->getPosition(), engine::Vec2(-2000, 0));
  EXPECT_TRUE(alive.isAlive());
  bool closed = false;
  result->setReturn([&] { closed = true; }, [] { ADD_FAILURE() << "never run"; });
  tapNamed(layout, "IM_WINDOW");
  EXPECT_TRUE(closed);
  run(0.6f);
  EXPECT_FALSE(alive.isAlive());
  EXPECT_EQ(manager->getTouchLock(), 0);
}

TEST_F(DlgResultTest, TheResultLeavesAnotherLockAsItFoundIt) {
  addStation("Midori", 10, 10);
  auto* result = open<dlgResultImp>("dlgResult");
  zul::OneHandle alive = result->handle();
  untilPaging(result);
  // Someone else's slide holds the lock when the result goes.
  manager->setTouchEnable(false);
  result->close();
  frame();
  ASSERT_FALSE(alive.isAlive());
  EXPECT_EQ(manager->getTouchLock(), 1);
}

TEST_F(DlgResultTest, TotalsStepTowardsTheirTargetsWithOneSoundAtATime) {
  auto* result = open<dlgResultImp>("dlgResult");
  ASSERT_NE(result, nullptr);
  run(0.6f);
  audio->played.clear();
  // A target 10 above is reached in 10 steps, one each.
  int shown = 0;
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(result->addSubValue(10, shown, 1.0f));
    EXPECT_EQ(shown, i);
  }
  EXPECT_FALSE(result->addSubValue(10, shown, 1.0f));
  EXPECT_EQ(audio->count(dlgResultImp::kCountSound), 1) << "no second sound while one plays";
  EXPECT_FLOAT_EQ(audio->volumes.back(), 0.2f);
  // Downwards too, and the sound starts again once the last one has ended.
  audio->finish(audio->nextId - 1);
  int high = 100;
  EXPECT_TRUE(result->addSubValue(0, high, 1.0f));
  EXPECT_EQ(high, 96);
  EXPECT_EQ(audio->count(dlgResultImp::kCountSound), 2);
  const unsigned int last = audio->nextId - 1;
  zul::OneHandle alive = result->handle();
  result->close();
  frame();
  ASSERT_FALSE(alive.isAlive());
  EXPECT_EQ(audio->stopped, std::vector<unsigned int>{last});
}

TEST_F(DlgResultTest, EachStationPageAddsItsFiguresAndAChangedTypeOpensItsNotice) {
  addStation("Kita", 1234567, 1234567);
  addStation("Minami", 50, 40, "ひなびた駅");
  auto* result = open<dlgResultImp>("dlgResult");
  engine::Node* layout = result->getLayout();
  // A tap during the opening flight turns no page and counts nothing twice.
  engine::Ref* window = util::findChildByName(layout, "IM_WINDOW", true);
  frame();
  result->onNext(window, engine::ui::Widget::TouchEventType::BEGAN);
  result->onNext(window, engine::ui::Widget::TouchEventType::ENDED);
  untilPaging(result);
  run(8.0f);
  EXPECT_EQ(text(layout, "TX_NUM"), "1,234,567");
  EXPECT_TRUE(UpgradeNotice::opened.empty());

  // A tap while a slide runs stops it where it is and slides on from there.
  tapNamed(layout, "IM_WINDOW");
  run(0.2f);
  const engine::Vec2 midway = result->getPageStrip()->getPosition();
  EXPECT_LT(midway.x, -1000.0f);
  tapNamed(layout, "IM_WINDOW");
  EXPECT_EQ(result->getPageStrip()->getPosition(), midway);
  EXPECT_EQ(result->getPageStrip()->getNumberOfRunningActions(), 1u);
  run(2.0f);
  EXPECT_EQ(result->getPageCounter(), 3);
  EXPECT_EQ(result->getPageStrip()->getPosition(), engine::Vec2(-3000, 0));
  EXPECT_EQ(UpgradeNotice::opened, std::vector<std::string>{"Minami"});
  EXPECT_EQ(result->getShownGuests(), 1234617);
  EXPECT_EQ(result->getShownGold(), 1234607);
  EXPECT_EQ(text(page(result, 2), "TX_GOLD"), "40");
}

}  // namespace
