/// @file The guest status (the two days' figures with their ranks over the table of every
/// rank, and the buttons that scroll to a rank) and the money status (the multipliers' bars).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "game/dlg/DialogFixture.h"
#include "game/dlg/dlgGuestStatusImp.h"
#include "game/dlg/dlgMoneyStatusImp.h"

namespace {

using game::dlgGuestStatusImp;
using game::dlgMoneyStatusImp;

// Gives a marker instead of an empty string when no text widget has that name, so an absent widget
// cannot pass for one that shows nothing.
std::string text(engine::Node* parent, const char* name) {
  auto* t = dynamic_cast<engine::ui::Text*>(util::findChildByName(parent, name, true));
  return t ? t->getString() : "<none>";
}

// Guest tests fill the rank table and the two days' figures before they open the dialog, then
// compare its rows and labels by text. Money tests set the two multipliers instead. The station
// added in SetUp is the one whose figures are shown.
class DlgStatusTest : public stationtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The rank text has two places to fill, which lets a test see that just the first is replaced.
    // Other ids come back as they are.
    data->message = [](const std::string& id) {
      return id == "UIGS005" ? std::string("No. [p] of [p]") : id;
    };
    game::STATION station;
    station.name = "Midori";
    data->status.stationList.push_back(station);
  }
  // Adds ranks from the highest figure down, 1000 apart: index 0 needs 100000 guests and index 20
  // needs 80000. The order matters, because the search takes the first one reached.
  void ranks(int count) {
    for (int i = 0; i < count; ++i) {
      game::SYS_RANKING rank;
      rank.name = "Title " + std::to_string(i);
      rank.guest = 100000 - i * 1000;
      data->ranks.push_back(rank);
    }
  }
  // Writes both figures into the current station before creating the dialog, which shows them as
  // soon as it is made.
  dlgGuestStatusImp* guestStatus(int lastDay, int dayBefore) {
    data->status.getNowStation().logPeople0 = lastDay;
    data->status.getNowStation().logPeople1 = dayBefore;
    auto* made = dynamic_cast<dlgGuestStatusImp*>(
        zul::NewArgClass<game::dlgBase>("dlgGuestStatus", 300.0, 900.0));
    EXPECT_NE(made, nullptr);
    return made;
  }
  /// The rows the table shows, by index: their rank texts.
  static std::vector<std::string> shownRanks(dlgGuestStatusImp* dialog) {
    std::vector<std::string> shown;
    // The table gives null for a row that has no cell at the moment, so the list holds just the
    // rows around the view. The bound of 100 is well above the 30 ranks used.
    for (ssize_t i = 0; i < static_cast<ssize_t>(100); ++i)
      if (engine::Node* cell = dialog->getTable()->cellAtIndex(i))
        shown.push_back(std::to_string(i) + ":" + text(cell, "TX_RANK"));
    return shown;
  }
};

TEST(GuestRank, TheFirstTitleTheFigureReachesAndOnePastTheLastForNone) {
  std::vector<game::SYS_RANKING> list(3);
  list[0].guest = 5000;
  list[1].guest = 1000;
  list[2].guest = 100;
  const struct {
    // A figure equal to the limit reaches the title: 5000 gives index 0 and 4999 gives 1. Below
    // the last limit the result is the size of the list, here 3.
    int guests, index;
  } cases[] = {{99999, 0}, {5000, 0}, {4999, 1}, {1000, 1}, {100, 2}, {99, 3}, {0, 3}};
  for (const auto& c : cases) EXPECT_EQ(dlgGuestStatusImp::rankIndex(list, c.guests), c.index) << c.guests;
  // With no titles, one past the last is 0, so a caller has to compare the index with the size
  // before using it.
  EXPECT_EQ(dlgGuestStatusImp::rankIndex({}, 10), 0);
}

TEST_F(DlgStatusTest, GuestStatusShowsBothDaysWithTheirRanksAndOneRowPerTitle) {
  ranks(4);  // 100000, 99000, 98000, 97000
  // 99500 misses 100000 but reaches 99000, index 1, shown as No. 2. 1234 reaches none, so its
  // index is 4 and it shows as No. 5, one more than the table has rows.
  dlgGuestStatusImp* dialog = guestStatus(99500, 1234);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(util::findChildByName(scene, "dlgGuestStatus", true), dialog);
  EXPECT_EQ(dialog->getOpenPosition(), engine::Vec2(300, 900));
  engine::Node* layout = dialog->getLayout();
  EXPECT_EQ(text(layout, "TX_PEOPLE1"), "99,500");
  EXPECT_EQ(text(layout, "TX_PEOPLE2"), "1,234");
  // Only the first "[p]" is the rank.
  EXPECT_EQ(text(layout, "TX_RANK1"), "No. 2 of [p]");
  EXPECT_EQ(text(layout, "TX_RANK2"), "No. 5 of [p]");
  EXPECT_EQ(dialog->numberOfCellsInTableView(dialog->getTable()), 4);
  engine::Node* first = dialog->getTable()->cellAtIndex(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(text(first, "TX_NAME"), "Title 0");
  EXPECT_EQ(text(first, "TX_PEOPLE"), "100,000");
  EXPECT_EQ(text(dialog->getTable()->cellAtIndex(3), "TX_RANK"), "No. 4 of [p]");
}

TEST_F(DlgStatusTest, TheRankButtonsScrollTheirRankIntoViewAndRowsRefillAlike) {
  ranks(30);
  // The last day reaches rank index 20, the day before none.
  dlgGuestStatusImp* dialog = guestStatus(80000, 5);
  run(0.6f);
  // The rows at rest are kept whole, to be compared after the table has scrolled away and back.
  const std::vector<std::string> top = shownRanks(dialog);
  ASSERT_FALSE(top.empty());
  EXPECT_EQ(top.front(), "0:No. 1 of [p]");

  tapNamed(dialog->getLayout(), "BT_PEOPLE1");
  // The scroll is animated, so it gets time to end before the rows are read.
  run(1.5f);
  ASSERT_NE(dialog->getTable()->cellAtIndex(20), nullptr);
  // The rank is brought to the top of the view, not merely somewhere inside it.
  EXPECT_EQ(shownRanks(dialog).front(), "20:No. 21 of [p]");
  tapNamed(dialog->getLayout(), "BT_PEOPLE2");
  run(1.5f);
  // With no row for index 30, the table goes to its end and the last row shown is index 29.
  EXPECT_EQ(shownRanks(dialog).back(), "29:No. 30 of [p]");

  // Scrolled back to the top, the reused rows show what they showed at first.
  dialog->getTable()->setContentOffset(dialog->getTable()->minContainerOffset());
  frame();
  // Cells are used again for other rows while scrolling, so a text not filled in anew would show
  // up here as a difference.
  EXPECT_EQ(shownRanks(dialog), top);

  zul::OneHandle alive = dialog->handle();
  tapNamed(dialog->getLayout(), "BT_X");
  run(0.6f);
  EXPECT_FALSE(alive.isAlive());
}

TEST_F(DlgStatusTest, MoneyBarsShowHowFarEachMultiplierCameDownFromTheCentre) {
  const struct {
    float medium, large, midBar, bigBar;
  } cases[] = {{10.0f, 10.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 50.0f, 100.0f}, {7.5f, 2.5f, 25.0f, 75.0f}};
  for (const auto& c : cases) {
    // The multipliers are set before the dialog is created, since the bars are read without a
    // frame in between.
    data->status.itemPriceMultM = c.medium;
    data->status.itemPriceMultL = c.large;
    // The point it is given is not where it opens from.
    auto* dialog = dynamic_cast<dlgMoneyStatusImp*>(
        zul::NewArgClass<game::dlgBase>("dlgMoneyStatus", 100.0, 100.0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getOpenPosition(), engine::Vec2(kWidth / 2, kHeight / 2));
    EXPECT_EQ(util::findChildByName(scene, "dlgMoneyStatus", true), dialog);
    auto bar = [&](const char* name) {
      return dynamic_cast<engine::ui::LoadingBar*>(
                 util::findChildByName(dialog->getLayout(), name, true))
          ->getPercent();
    };
    EXPECT_FLOAT_EQ(bar("BR_MID"), c.midBar) << c.medium;
    EXPECT_FLOAT_EQ(bar("BR_BIG"), c.bigBar) << c.large;
    zul::OneHandle alive = dialog->handle();
    run(0.6f);
    tapNamed(dialog->getLayout(), "BT_X");
    run(0.6f);
    // The dialog has to be gone before the next pass, where the search by name must find the new
    // one.
    EXPECT_FALSE(alive.isAlive());
  }
}

}  // namespace
