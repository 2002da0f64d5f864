/// @file The guest status.
#include "game/dlg/dlgGuestStatusImp.h"

#include <algorithm>
#include <string>

#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Shows two days' guest figures with their ranks above a table of all ranks, for which the dialog
// itself is the data source. The constructor takes the figures from the current station, turns
// each into a rank through rankIndex(), and then builds the table, which calls back for its row
// count, size and cells. Tapping a figure scrolls the table to its rank through showRankOf().
// Labels, rows and scrolling all use the same list from ranks(), so their positions agree.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgGuestStatusImp>("game::dlgBase", "dlgGuestStatus");
});

constexpr const char* kRowName = "UIGuestRank";

bool completedTap(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

std::string fillFirst(const std::string& text, const std::string& value) {
  std::string out = text;
  const std::size_t at = out.find("[p]");
  if (at != std::string::npos) out.replace(at, 3, value);
  return out;
}
}  // namespace

const std::vector<SYS_RANKING>& dlgGuestStatusImp::ranks() {
  // The function returns a reference, so the empty fallback has to outlive the call.
  static const std::vector<SYS_RANKING> none;
  DataManager* data = DataManager::getReference();
  return data ? data->getSysRanking() : none;
}

// Relies on the list running from the highest threshold down, since the first match wins. With
// thresholds 1000, 500 and 100, 600 guests give index 1, exactly 500 also gives 1, and 50 gives 3,
// the size of the list. That last value is no valid index and must not be used to read a row.
int dlgGuestStatusImp::rankIndex(const std::vector<SYS_RANKING>& list, int guests) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].guest <= guests) return static_cast<int>(i);
  return static_cast<int>(list.size());
}

// Ranks are shown from 1, so index 0 reads as 1. Guests below every threshold get the number after
// the last rank, such as 4 for a list of three.
std::string dlgGuestStatusImp::rankText(int index) {
  return fillFirst(message("UIGS005"), std::to_string(index + 1));
}

dlgGuestStatusImp::dlgGuestStatusImp(va_list args) {
  setName("dlgGuestStatus");
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  setBlackMask(true, 128);
  create(kLayout, x, y);
  localize();
  engine::Node* layout = getLayout();

  int lastDay = 0;
  int dayBefore = 0;
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  // The current station is asked for only when there is one in the list; otherwise both figures
  // stay 0.
  if (status && !status->stationList.empty()) {
    const STATION& station = status->getNowStation();
    lastDay = station.logPeople0;
    dayBefore = station.logPeople1;
  }
  util::setWidgetText(layout, "TX_PEOPLE1", util::toCommaFormat(lastDay));
  util::setWidgetText(layout, "TX_PEOPLE2", util::toCommaFormat(dayBefore));
  util::setWidgetText(layout, "TX_RANK1", rankText(rankIndex(ranks(), lastDay)));
  util::setWidgetText(layout, "TX_RANK2", rankText(rankIndex(ranks(), dayBefore)));

  m_work = util::findChildByName(layout, "PL_WORK", true);
  if (m_work) {
    // The table calls the overrides of this class while the constructor is still running. A class
    // derived from this one would not have its own overrides called at that point.
    m_table = engine::ui::TableView::create(this, m_work->getContentSize());
    m_table->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // Puts row 0 at the top, which the offset worked out in showRankOf() depends on.
    m_table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    m_table->setPosition(engine::Vec2(0, 0));
    m_work->addChild(m_table);
    m_table->reloadData();
  }
  util::setTouchEventListener(layout, "BT_X",
                              [this](engine::Ref* s, auto t) { touchClose(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
  // The figure is captured by value, because the local variable is gone by the time of a tap.
  util::setTouchEventListener(layout, "BT_PEOPLE1", [this, lastDay](engine::Ref* s, auto t) {
    if (completedTap(s, t)) showRankOf(lastDay);
  });
  util::setTouchEventListener(layout, "BT_PEOPLE2", [this, dayBefore](engine::Ref* s, auto t) {
    if (completedTap(s, t)) showRankOf(dayBefore);
  });
}

void dlgGuestStatusImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) closeAnime();
}

void dlgGuestStatusImp::showRankOf(int guests) {
  if (!m_table) return;
  const float h = cellSizeForTable(m_table).height;
  const int r = rankIndex(ranks(), guests);
  const int n = static_cast<int>(ranks().size());
  // The row's top edge to the view's top edge, as far as the content allows; a figure below
  // every rank shows the end of the table.
  const float view = m_table->getViewSize().height;
  // The offset is that of the content's lower edge, so it rises as the table scrolls down. With a
  // view of 300 and ten rows of 60, row 0 needs 300 - 600 = -300 and row 3 needs -120. Row 8 would
  // need 180, which the clamp brings down to the highest offset allowed.
  const float y = view - h * static_cast<float>(n) + h * static_cast<float>(r);
  const float lowest = m_table->minContainerOffset().y;
  const float highest = m_table->maxContainerOffset().y;
  m_table->setContentOffset(engine::Vec2(0.0f, std::clamp(y, lowest, highest)), true);
}

engine::Size dlgGuestStatusImp::cellSizeForTable(engine::ui::TableView*) {
  return engine::Size(kRowWidth, kRowHeight);
}

ssize_t dlgGuestStatusImp::numberOfCellsInTableView(engine::ui::TableView*) {
  return static_cast<ssize_t>(ranks().size());
}

engine::ui::TableViewCell* dlgGuestStatusImp::tableCellAtIndex(engine::ui::TableView* table,
                                                               ssize_t idx) {
  // Cells that have scrolled out are used again, and the row layout is loaded only for a new one.
  // A reused cell still carries its former rank, so all three texts are written each time.
  engine::ui::TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = engine::ui::TableViewCell::create();
    if (engine::Node* row = engine::ui::LayoutLoader::instance().load(kRowLayout)) {
      row->setName(kRowName);
      cell->addChild(row);
    }
  }
  engine::Node* row = util::findChildByName(cell, kRowName, false);
  const std::vector<SYS_RANKING>& list = ranks();
  // If the row layout could not be loaded, the cell is still returned, only blank.
  if (row && idx >= 0 && idx < static_cast<ssize_t>(list.size())) {
    const SYS_RANKING& rank = list[static_cast<std::size_t>(idx)];
    util::setWidgetText(row, "TX_RANK", rankText(static_cast<int>(idx)));
    util::setWidgetText(row, "TX_NAME", rank.name);
    util::setWidgetText(row, "TX_PEOPLE", util::toCommaFormat(rank.guest));
  }
  return cell;
}

}  // namespace game
