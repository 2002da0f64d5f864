/// @file The company screen: the company's name with its renaming, a ranking page filled from
/// the ranking service's results, a page of the owned stations with their values, and the way
/// to the vehicle depot.
#pragma once

#include <rapidjson/document.h>

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/TableView.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "zul/OneHandle.h"

namespace game {

/// The ranking page's rows: the records of every accepted ranking result, in arrival order.
class tableCompany : public engine::ui::TableViewDataSource, public engine::ui::TableViewDelegate {
 public:
  static constexpr const char* kCellLayout = "res/UICompanyRank.csb";

  struct RECV_COMP {
    std::string objectId;
    std::int32_t Version = 0;
    std::string Language;
    std::string Company;
    std::int32_t Listing = 0;
    std::int64_t Asset = 0;
    std::int32_t StationS = 0;
    std::int32_t StationM = 0;
    std::int32_t StationL = 0;
  };

  tableCompany() = default;
  tableCompany(const tableCompany&) = delete;
  tableCompany& operator=(const tableCompany&) = delete;

  /// Hands the ranking client its keys and this source as its result handler, then shows the
  /// notice that the ranking rests. Requests nothing.
  void startNCMB(std::function<void()> refresh);
  /// Takes the records of a "RankingGet" answer with status 200, after those already there,
  /// and refreshes; anything else is ignored. Elements that are not objects are skipped.
  void onNCMBResult(const std::string& type, int code, rapidjson::Document& document);

  engine::Size tableCellSizeForIndex(engine::ui::TableView* table, ssize_t idx) override;
  engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
  void tableCellTouched(engine::ui::TableView* /*table*/,
                        engine::ui::TableViewCell* /*cell*/) override {}

  const std::vector<RECV_COMP>& getRows() const { return m_rows; }

 private:
  zul::OneHandlePre m_alive;
  std::vector<RECV_COMP> m_rows;
  std::function<void()> m_refresh;
};

/// The station page's rows: the owned stations of the player state.
class tableStation : public engine::ui::TableViewDataSource, public engine::ui::TableViewDelegate {
 public:
  static constexpr const char* kCellLayout = "res/UICompanyStation.csb";
  static constexpr const char* kRemakeDialog = "dlgStationRemake";

  /// What the station is worth: its placed items' value, lowered the less it draws guests.
  static std::int64_t stationValue(const STATION& station);

  engine::Size tableCellSizeForIndex(engine::ui::TableView* table, ssize_t idx) override;
  engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
  ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
  void tableCellTouched(engine::ui::TableView* /*table*/,
                        engine::ui::TableViewCell* /*cell*/) override {}
  /// A row's edit button: the rebuild dialog of the station in the button's tag.
  void edit(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};

/// Made by name ("dlgCompany") with (x, y), the point it opens from.
class dlgCompanyImp : public dlgBase {
 public:
  static constexpr const char* kLayout = "res/UICompanyTop.csb";
  static constexpr float kCellWidth = 950.0f;
  static constexpr float kCellHeight = 60.0f;

  /// The value with a comma between groups of three digits, then "万円" in Japanese or a "$"
  /// in front otherwise.
  static std::string moneyText(std::int64_t value);

  explicit dlgCompanyImp(va_list args);

  void onExecute(float /*dt*/) override {}
  /// Shows the rows that have arrived and the player's place among them.
  void reloadUI();

  void ranking(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void construction(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void vehiclebase(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void nameChange(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  tableCompany& getRankingSource() { return m_rankingSource; }
  engine::ui::TableView* getRankingTable() const { return m_rankingTable; }
  engine::ui::TableView* getStationTable() const { return m_stationTable; }
  int getOwnRank() const { return m_ownRank; }

 protected:
  ~dlgCompanyImp() override;

 private:
  bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) const;
  void renamed(const std::string& name);

  tableCompany m_rankingSource;
  tableStation m_stationSource;
  engine::ui::TableView* m_rankingTable = nullptr;  // child of "PL_WORK1"
  engine::ui::TableView* m_stationTable = nullptr;  // child of "PL_WORK2"
  int m_ownRank = -1;
};

}  // namespace game
