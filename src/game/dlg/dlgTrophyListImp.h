/// @file The trophy list: every trophy with its terms, reward and state in a scrolling table,
/// and the claim of a reward that is waiting.
#pragma once

#include <sys/types.h>

#include <cstdarg>
#include <cstdint>
#include <vector>

#include "engine/ui/TableView.h"
#include "engine/ui/Widget.h"
#include "game/data/TrophyData.h"
#include "game/dlg/dlgBase.h"

namespace game {

/// Made by name ("dlgTrophyList") with (x, y), the opening point. The dialog sorts a copy of
/// the trophy list when it opens (rewards waiting first, then open trophies, then those taken)
/// and keeps that order while it is open; a claim is stored by the player state at once.
class dlgTrophyListImp : public dlgBase, public engine::ui::TableViewDataSource {
 public:
  static constexpr const char* kLayout = "res/UITrophyMain.csb";
  static constexpr const char* kRowLayout = "res/UITrophyData.csb";
  static constexpr float kRowWidth = 870.0f;
  static constexpr float kRowHeight = 170.0f;
  static constexpr const char* kClapSound = "sound/se/clapping_short.mp3";
  static constexpr float kClapVolume = 0.2f;
  /// A reward already taken, as the dialog's copy holds it so that it sorts last.
  static constexpr int kTaken = -1;

  /// The list order of two entries of the dialog's copy.
  static bool before(const TROPHY_DATA& a, const TROPHY_DATA& b);
  /// The terms of a trophy: its text with the first "[p]" made its goal.
  static std::string termsText(const TROPHY_DATA& trophy);
  /// The reward of a trophy, its gold and cost capacity as inline icons.
  static std::string rewardText(const TROPHY_DATA& trophy);

  explicit dlgTrophyListImp(va_list args);

  void onExecute(float /*dt*/) override {}

  engine::Size cellSizeForTable(engine::ui::TableView* table) override;
  engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;

  const std::vector<TROPHY_DATA>& getTrophies() const { return m_trophies; }
  engine::ui::TableView* getTable() const { return m_table; }

 protected:
  ~dlgTrophyListImp() override = default;

 private:
  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void claim(engine::Node* row, ssize_t idx, engine::Ref* sender,
             engine::ui::Widget::TouchEventType type);
  static void showState(engine::Node* row, int state);

  engine::ui::TableView* m_table = nullptr;  // child of m_work
  engine::Node* m_work = nullptr;
  std::vector<TROPHY_DATA> m_trophies;
  std::uint32_t m_clapId = 0;
};

}  // namespace game
