/// @file A scrolling table whose cells come from a data source and are recycled.
///
/// Only the cells that overlap the view exist as nodes. As the content moves, cells that leave
/// the view are taken out of the inner container and kept for reuse; the data source's
/// tableCellAtIndex is asked for each cell that comes in and normally takes a kept one back
/// through dequeueCell before filling it. reloadData asks for the count and sizes again and
/// rebuilds what is shown. The delegate, when one is set, hears taps on cells.
#pragma once

#include <sys/types.h>

#include <map>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

class TableView;

/// A row (or column) of a table; what it shows is the data source's business.
class TableViewCell : public Node {
 public:
  static TableViewCell* create();
  ssize_t getIdx() const { return m_idx; }
  void setIdx(ssize_t idx) { m_idx = idx; }
  /// Forgets its index when it leaves the view.
  virtual void reset() { m_idx = -1; }

 public:
  TableViewCell() = default;

 protected:
  ~TableViewCell() override = default;

 private:
  ssize_t m_idx = -1;
};

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  /// By default every cell has the size of cellSizeForTable.
  virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx);
  virtual Size cellSizeForTable(TableView* /*table*/) { return Size(); }
  /// The cell to show at idx: a dequeued one refilled, or a new one.
  virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
  virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

class TableView : public ScrollView {
 public:
  enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

  /// Neither the data source nor the delegate is owned; both must outlive their use.
  static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
  bool init() override;

  void setDataSource(TableViewDataSource* source) { m_source = source; }
  TableViewDataSource* getDataSource() const { return m_source; }
  void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
  TableViewDelegate* getDelegate() const { return m_delegate; }
  void setVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }
  void setViewSize(const Size& size) { setContentSize(size); }
  const Size& getViewSize() const { return getContentSize(); }

  void reloadData();
  /// A cell kept for reuse (it lives until the end of the frame unless shown again), or null.
  TableViewCell* dequeueCell();
  /// The cell shown at idx, or null.
  TableViewCell* cellAtIndex(ssize_t idx) const;
  size_t getShownCellCount() const { return m_shown.size(); }

  /// The inner container's position; animated moves take ScrollView's auto scroll.
  void setContentOffset(const Vec2& offset, bool animated = false);
  Vec2 getContentOffset() const { return getInnerContainerPosition(); }
  Vec2 minContainerOffset() const { return getMinPosition(); }
  Vec2 maxContainerOffset() const { return getMaxPosition(); }

  void onTouchEnded(Touch* touch, Event* event) override;

 public:
  TableView() = default;

 protected:
  ~TableView() override = default;
  void onInnerContainerMoved() override;
  void onSizeChanged() override;

 private:
  void updateCells();
  /// The cell's bottom-left corner in the inner container.
  Vec2 cellOrigin(ssize_t idx) const;
  void recycle(ssize_t idx);

  TableViewDataSource* m_source = nullptr;
  TableViewDelegate* m_delegate = nullptr;
  VerticalFillOrder m_fillOrder = VerticalFillOrder::TOP_DOWN;
  std::vector<float> m_offsets;  // where each cell starts along the scroll axis; one extra: the end
  std::vector<Size> m_sizes;
  std::map<ssize_t, RefPtr<TableViewCell>> m_shown;
  std::vector<RefPtr<TableViewCell>> m_free;
  bool m_updating = false;
};

}  // namespace ui
}  // namespace engine
