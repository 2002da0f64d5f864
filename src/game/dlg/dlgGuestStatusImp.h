/// @file The guest status: the current station's guests of the last two settled days with the
/// rank each reaches, over a scrolling table of every guest rank.
#pragma once

#include <sys/types.h>

#include <cstdarg>
#include <vector>

#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"
#include "game/data/SysData.h"
#include "game/dlg/dlgBase.h"

namespace game {

/// Made by name ("dlgGuestStatus") with (x, y), the opening point. The figures and the ranks
/// are read once, when the dialog opens.
class dlgGuestStatusImp : public dlgBase, public engine::ui::TableViewDataSource {
 public:
  static constexpr const char* kLayout = "res/UIGuestStatus.csb";
  static constexpr const char* kRowLayout = "res/UIGuestRank.csb";
  static constexpr float kRowWidth = 950.0f;
  static constexpr float kRowHeight = 60.0f;

  /// The 0-based index of the first rank whose threshold the guests reach; the number of ranks
  /// when they reach none.
  static int rankIndex(const std::vector<SYS_RANKING>& ranks, int guests);
  /// The rank text ("UIGS005") for an index.
  static std::string rankText(int index);

  explicit dlgGuestStatusImp(va_list args);

  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  engine::Size cellSizeForTable(engine::ui::TableView* table) override;
  engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;

  engine::ui::TableView* getTable() const { return m_table; }

 protected:
  ~dlgGuestStatusImp() override = default;

 private:
  /// Scrolls the table so that the rank of that figure's row comes to the top of the view.
  void showRankOf(int guests);
  static const std::vector<SYS_RANKING>& ranks();

  engine::ui::TableView* m_table = nullptr;  // child of m_work
  engine::Node* m_work = nullptr;
};

}  // namespace game
