/// @file A scrolling table of recycled cells.
#include "engine/ui/TableView.h"

#include <algorithm>

#include "engine/input/Touch.h"

namespace engine {
namespace ui {
namespace {

// Lays cells out along one axis as running sums of their sizes and keeps nodes only for those
// inside the visible window. reloadData asks the source for count and sizes, fills m_sizes and
// m_offsets, sizes the inner container, then calls updateCells. Every later movement reaches
// updateCells through onInnerContainerMoved, which recycles cells that left and asks the source
// for those that entered. m_updating stops these paths from nesting, and changes in the source's
// data show only after another reloadData.
constexpr float kAnimatedOffsetSeconds = 0.15f;

}  // namespace

TableViewCell* TableViewCell::create() { return makeAutoreleased<TableViewCell>(); }

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, ssize_t /*idx*/) {
  return cellSizeForTable(table);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
  TableView* table = makeAutoreleased<TableView>();
  if (!table) return nullptr;
  // Set before the size, so that a reload started by onSizeChanged already finds the source.
  table->m_source = dataSource;
  table->setContentSize(viewSize);
  return table;
}

bool TableView::init() {
  if (!ScrollView::init()) return false;
  setAnchorPoint(Vec2());
  return true;
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
  if (order == m_fillOrder) return;
  m_fillOrder = order;
  reloadData();
}

void TableView::recycle(ssize_t idx) {
  auto it = m_shown.find(idx);
  if (it == m_shown.end()) return;
  // Holds a reference of its own: erasing the entry and leaving the parent each drop one, and the
  // cell must survive until m_free has it.
  RefPtr<TableViewCell> cell = it->second;
  m_shown.erase(it);
  if (cell->getParent()) cell->removeFromParent(true);
  cell->reset();
  m_free.push_back(cell);
}

void TableView::reloadData() {
  // Indices are copied out first because recycle erases from m_shown, which would break a loop
  // over it.
  std::vector<ssize_t> shown;
  for (const auto& entry : m_shown) shown.push_back(entry.first);
  for (ssize_t idx : shown) recycle(idx);

  ssize_t count = m_source ? std::max<ssize_t>(0, m_source->numberOfCellsInTableView(this)) : 0;
  bool vertical = getDirection() != Direction::HORIZONTAL;
  m_sizes.assign(static_cast<size_t>(count), Size());
  // Sizes 40, 60 and 50 give offsets 0, 40, 100, 150. The extra entry is the total, and keeps
  // back() valid when there are no cells.
  m_offsets.assign(static_cast<size_t>(count) + 1, 0.0f);
  for (ssize_t i = 0; i < count; ++i) {
    Size s = m_source->tableCellSizeForIndex(this, i);
    m_sizes[i] = s;
    m_offsets[i + 1] = m_offsets[i] + (vertical ? s.height : s.width);
  }
  const Size& view = getContentSize();
  float total = m_offsets.back();
  m_updating = true;  // one update below, once the size is in place
  setInnerContainerSize(vertical ? Size(view.width, total) : Size(total, view.height));
  m_updating = false;
  updateCells();
}

// Top down, offsets count from the top edge while y grows upward: in a container 150 high, a first
// cell of 40 sits at 150 - 40 = 110. A container grown to a taller view keeps the cells against
// its top.
Vec2 TableView::cellOrigin(ssize_t idx) const {
  if (getDirection() == Direction::HORIZONTAL) return Vec2(m_offsets[idx], 0);
  if (m_fillOrder == VerticalFillOrder::BOTTOM_UP) return Vec2(0, m_offsets[idx]);
  return Vec2(0, getInnerContainerSize().height - m_offsets[idx + 1]);
}

void TableView::updateCells() {
  if (m_updating || !m_source) return;
  m_updating = true;
  RefPtr<TableView> keep(this);
  bool vertical = getDirection() != Direction::HORIZONTAL;
  Vec2 pos = getInnerContainerPosition();
  const Size& view = getContentSize();
  // The container moves opposite to the window: at y = -100 in a view 200 high, content from 100
  // to 300 shows.
  float lo = vertical ? -pos.y : -pos.x;
  float hi = lo + (vertical ? view.height : view.width);
  auto visible = [&](ssize_t idx) {
    Vec2 o = cellOrigin(idx);
    float start = vertical ? o.y : o.x;
    float end = start + (vertical ? m_sizes[idx].height : m_sizes[idx].width);
    return end > lo && start < hi;
  };
  std::vector<ssize_t> gone;
  for (const auto& entry : m_shown)
    if (entry.first >= static_cast<ssize_t>(m_sizes.size()) || !visible(entry.first))
      gone.push_back(entry.first);
  // Done before the fill below, so that dequeueCell can hand these cells back in the same pass.
  for (ssize_t idx : gone) recycle(idx);

  for (ssize_t idx = 0; idx < static_cast<ssize_t>(m_sizes.size()); ++idx) {
    if (m_shown.count(idx) || !visible(idx)) continue;
    TableViewCell* cell = m_source->tableCellAtIndex(this, idx);
    // An index given no cell stays empty and is asked for again at the next update.
    if (!cell) continue;
    bool taken = false;  // a source that hands out a cell already on show gets it moved
    for (auto& entry : m_shown) taken = taken || entry.second.get() == cell;
    if (taken) continue;
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2());
    cell->setPosition(cellOrigin(idx));
    if (cell->getParent() != getInnerContainer()) {
      if (cell->getParent()) cell->removeFromParent(false);
      getInnerContainer()->addChild(cell);
    }
    m_shown[idx] = cell;
  }
  m_updating = false;
}

TableViewCell* TableView::dequeueCell() {
  if (m_free.empty()) return nullptr;
  RefPtr<TableViewCell> cell = std::move(m_free.back());
  m_free.pop_back();
  // Alive until the frame ends, for the source to fill and hand back.
  return cell.autorelease();
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
  auto it = m_shown.find(idx);
  return it == m_shown.end() ? nullptr : it->second.get();
}

void TableView::setContentOffset(const Vec2& offset, bool animated) {
  if (animated)
    startAutoScrollToDestination(offset, kAnimatedOffsetSeconds, true);
  else
    setInnerContainerPosition(offset);
}

void TableView::onInnerContainerMoved() { updateCells(); }

void TableView::onSizeChanged() {
  ScrollView::onSizeChanged();
  // The container's size and the visible window both derive from the view's size, so everything is
  // laid out again.
  if (m_source && getInnerContainer()) reloadData();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
  // Read before the base handler, which finishes the touch.
  bool tracked = isTracking();
  RefPtr<TableView> keep(this);
  ScrollView::onTouchEnded(touch, event);
  if (!tracked || wasLastTouchDragged() || !m_delegate) return;
  // In the container's coordinates, like cellOrigin, so the scroll position is already accounted
  // for.
  Vec2 p = getInnerContainer()->convertToNodeSpace(touch->getLocation());
  for (auto& entry : m_shown) {
    Rect r(cellOrigin(entry.first), m_sizes[entry.first]);
    if (r.containsPoint(p)) {
      // The delegate may reload the table and erase this entry; the reference keeps the cell
      // alive, and returning at once avoids the stale iterator.
      RefPtr<TableViewCell> cell = entry.second;
      m_delegate->tableCellTouched(this, cell.get());
      return;
    }
  }
}

}  // namespace ui
}  // namespace engine
