/// @file Table views: only visible cells exist, cells are recycled, reloads, offsets, taps.
#include <gtest/gtest.h>

#include "engine/ui/TableView.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine::ui;
using engine::Size;
using engine::Vec2;

/// 950 x 60 rows; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  Size cellSizeForTable(TableView*) override { return Size(950, 60); }
  TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
    TableViewCell* cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++made;
    }
    cell->setName("row" + std::to_string(idx));
    return cell;
  }
  ssize_t numberOfCellsInTableView(TableView*) override { return count; }
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched = cell->getIdx(); }

  ssize_t count = 100;
  int made = 0;
  ssize_t touched = -1;
};

class TableViewTest : public enginetest::UiTest {
 protected:
  TableView* table() {
    TableView* t = TableView::create(&rows, Size(950, 300));
    scene->addChild(t);
    return t;
  }
  /// Indexes of the cells shown, in order.
  static std::vector<ssize_t> shown(TableView* t) {
    std::vector<ssize_t> out;
    for (ssize_t i = 0; i < rows_count(t); ++i)
      if (t->cellAtIndex(i)) out.push_back(i);
    return out;
  }
  static ssize_t rows_count(TableView* t) {
    return t->getDataSource()->numberOfCellsInTableView(t);
  }
  Rows rows;
};

TEST_F(TableViewTest, OnlyVisibleCellsExistAndLeavingOnesAreReused) {
  TableView* t = table();
  EXPECT_EQ(t->getInnerContainerSize(), Size(950, 6000));
  EXPECT_EQ(shown(t), (std::vector<ssize_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(rows.made, 5);
  // Filled from the top down: row 0 at the content's top edge.
  EXPECT_EQ(t->cellAtIndex(0)->getPosition(), Vec2(0, 5940));

  t->setContentOffset(Vec2(0, -5700 + 630));  // rows 10.5 to 15.5 in view
  EXPECT_EQ(shown(t), (std::vector<ssize_t>{10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(rows.made, 6);  // five reused, one more for the sixth partly visible row
  EXPECT_EQ(t->cellAtIndex(10)->getName(), "row10");
  EXPECT_EQ(t->cellAtIndex(10)->getIdx(), 10);
  EXPECT_EQ(t->cellAtIndex(0), nullptr);

  for (int i = 0; i < 200; ++i) t->setContentOffset(Vec2(0, -5700 + i * 30));
  EXPECT_LE(rows.made, 7);
  EXPECT_EQ(t->getShownCellCount(), shown(t).size());
  EXPECT_EQ(t->getInnerContainer()->getChildrenCount(), t->getShownCellCount());
}

TEST_F(TableViewTest, ReloadAsksAgainAndFillOrderPlacesRows) {
  TableView* t = table();
  rows.count = 3;
  t->reloadData();
  EXPECT_EQ(t->getInnerContainerSize(), Size(950, 300));
  EXPECT_EQ(shown(t), (std::vector<ssize_t>{0, 1, 2}));
  EXPECT_EQ(t->cellAtIndex(0)->getPositionY(), 240.0f);
  t->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
  EXPECT_EQ(t->cellAtIndex(0)->getPositionY(), 0.0f);
  EXPECT_EQ(rows.made, 5);  // still the first five cells

  rows.count = 0;
  t->reloadData();
  EXPECT_EQ(t->getShownCellCount(), 0u);
}

TEST_F(TableViewTest, ScrollingByDragRecyclesAndTapsReachTheDelegate) {
  TableView* t = table();
  tap(100, 280);  // no delegate yet: nothing happens
  t->setDelegate(&rows);
  tap(100, 280);
  EXPECT_EQ(rows.touched, 0);

  rows.touched = -1;
  down(100, 50);
  move(100, 100);
  move(100, 200);
  up(100, 200);
  EXPECT_EQ(t->getContentOffset().y, -5700.0f + 150.0f);
  EXPECT_EQ(t->cellAtIndex(0), nullptr);
  EXPECT_NE(t->cellAtIndex(3), nullptr);
  EXPECT_EQ(rows.touched, -1);  // the drag was no tap

  t->setTouchEnabled(false);
  t->setContentOffset(Vec2(0, -5700));
  down(100, 50);
  move(100, 200);
  up(100, 200);
  EXPECT_EQ(t->getContentOffset().y, -5700.0f);
}

}  // namespace
