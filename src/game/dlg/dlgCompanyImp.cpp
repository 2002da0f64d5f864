/// @file The company screen.
#include "game/dlg/dlgCompanyImp.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PageView.h"
#include "game/data/DataManager.h"
#include "game/dlg/dlgInputBase.h"
#include "game/dlg/uiDialogBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "gc/SceneManager.h"
#include "gc/ncmb/NCMBManager.h"
#include "platform/SystemManager.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Runs during static initialisation and enters the class under its name, so
// zul::NewArgClass<dlgBase>("dlgCompany") can make the screen without its caller knowing this
// class.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgCompanyImp>("game::dlgBase", "dlgCompany");
});

// The names of the environment variables that setting() reads, not the keys themselves.
constexpr const char* kApplicationKeySetting = "STATION_NCMB_APPLICATION_KEY";
constexpr const char* kClientKeySetting = "STATION_NCMB_CLIENT_KEY";
// The flag is looked up by this exact text, so changing a character here would cut the depot
// button off from its flag.
constexpr const char* kDepotFlag = "コマチ";
constexpr const char* kDepotScene = "game::VehicleBaseChangeScene";
constexpr float kFadeSeconds = 0.25f;

GameStatus* status() { return game::currentGameStatus(); }

std::string text(const std::string& id) {
  DataManager* data = DataManager::getReference();
  return data ? data->getMessage(id) : id;
}

// Fills the first "[p]" only, replacing its three characters: "Rank [p]" with "4" gives "Rank 4".
// A message without the mark comes back unchanged, and the value is then not shown.
std::string fill(std::string message, const std::string& value) {
  const auto at = message.find("[p]");
  if (at != std::string::npos) message.replace(at, 3, value);
  return message;
}

/// The backend's keys are settings, never part of the program.
std::string setting(const char* name) {
  // getenv returns null for an unset variable, from which a std::string must not be built; an
  // unset key becomes an empty string.
  const char* value = std::getenv(name);
  return value ? value : "";
}

void broadcastEvent(const char* kind) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgEventCall(kind, 1));
}

/// A cell holding a fresh copy of the row layout, or a kept one taken back.
engine::ui::TableViewCell* cellWith(engine::ui::TableView* table, const char* layoutFile) {
  // A cell taken back still carries its row layout and the contents of the row it last showed.
  // Callers therefore set every text, colour and tag they use again.
  if (engine::ui::TableViewCell* cell = table->dequeueCell()) return cell;
  engine::ui::TableViewCell* cell = engine::ui::TableViewCell::create();
  if (engine::Node* row = engine::ui::LayoutLoader::instance().load(layoutFile))
    cell->addChild(row);
  return cell;
}

void stripe(engine::Node* cell, ssize_t idx) {
  if (auto* top = dynamic_cast<engine::ui::Layout*>(util::findChildByName(cell, "PL_TOP", true)))
    top->setBackGroundColorOpacity(idx % 2 == 0 ? 255 : 0);
}

// A missing or non-numeric field reads as 0. For example, 3000000000 is an integer too large for
// the field and gives 0, while 12.9 is cut to 12.
std::int32_t readInt32(const rapidjson::Value& record, const char* name) {
  const auto found = record.FindMember(name);
  if (found == record.MemberEnd() || !found->value.IsNumber()) return 0;
  // A value beyond the range of the field says nothing usable (and must not wrap).
  if (found->value.IsInt()) return found->value.GetInt();
  if (found->value.IsInt64() || found->value.IsUint64() || found->value.IsUint()) return 0;
  const double d = found->value.GetDouble();
  // The bounds lie one outside the int32 range because the cast drops the fraction: 2147483647.5
  // still becomes 2147483647. A NaN fails both comparisons and gives 0.
  return d > -2147483649.0 && d < 2147483648.0 ? static_cast<std::int32_t>(d) : 0;
}

std::int64_t readInt64(const rapidjson::Value& record, const char* name) {
  const auto found = record.FindMember(name);
  if (found == record.MemberEnd() || !found->value.IsNumber()) return 0;
  if (found->value.IsInt64()) return found->value.GetInt64();
  if (found->value.IsUint64()) return 0;  // beyond the signed range
  const double d = found->value.GetDouble();
  // Beyond the range of the field a value says nothing usable.
  return d > -9.2e18 && d < 9.2e18 ? static_cast<std::int64_t>(d) : 0;
}

// The stored length is passed along, so a string with a zero character inside is copied whole. A
// missing field or another type reads as empty.
std::string readString(const rapidjson::Value& record, const char* name) {
  const auto found = record.FindMember(name);
  if (found == record.MemberEnd() || !found->value.IsString()) return std::string();
  return std::string(found->value.GetString(), found->value.GetStringLength());
}
}  // namespace

// ---- The ranking page

void tableCompany::startNCMB(std::function<void()> refresh) {
  // Stored before the handler is registered, so a result finds the refresh in place.
  m_refresh = std::move(refresh);
  if (gc::NCMBManager* backend = gc::NCMBManager::getReference()) {
    backend->setApplicationKey(setting(kApplicationKeySetting));
    backend->setClientKey(setting(kClientKeySetting));
    // The lambda captures this source by its bare pointer; the handle goes with it as the sign of
    // whether the source still lives.
    backend->resultCallBack(m_alive.handle(),
                            [this](std::string type, int code, rapidjson::Document& document) {
                              onNCMBResult(type, code, document);
                            });
  }
  // The arguments travel through a variable argument list without conversion to the types the
  // constructor reads, hence the explicit casts to pointer and double.
  auto* notice = dynamic_cast<uiDialogBase*>(zul::NewArgClass<dlgBase>(
      "dlgOk", static_cast<void*>(nullptr), static_cast<double>(zul::System::RENDER_WIDTH2),
      static_cast<double>(zul::System::RENDER_HEIGHT2)));
  if (notice) notice->setMessage(text("ERR011"));
}

void tableCompany::onNCMBResult(const std::string& type, int code, rapidjson::Document& document) {
  if (code != 200 || type != "RankingGet") return;
  if (document.IsObject()) {
    const auto results = document.FindMember("results");
    if (results != document.MemberEnd() && results->value.IsArray()) {
      for (const rapidjson::Value& element : results->value.GetArray()) {
        if (!element.IsObject()) continue;
        RECV_COMP row;
        row.objectId = readString(element, "objectId");
        row.Version = readInt32(element, "Version");
        row.Language = readString(element, "Language");
        row.Company = readString(element, "Company");
        row.Listing = readInt32(element, "Listing");
        row.Asset = readInt64(element, "Asset");
        row.StationS = readInt32(element, "StationS");
        row.StationM = readInt32(element, "StationM");
        row.StationL = readInt32(element, "StationL");
        // Rows are appended and never cleared, so a second accepted answer follows the first and
        // the ranks count on through both.
        m_rows.push_back(std::move(row));
      }
    }
  }
  // Also called when the answer held no usable record, so the ranking page becomes scrollable and
  // the player's own line is filled in either way.
  if (m_refresh) m_refresh();
}

engine::Size tableCompany::tableCellSizeForIndex(engine::ui::TableView*, ssize_t) {
  return engine::Size(dlgCompanyImp::kCellWidth, dlgCompanyImp::kCellHeight);
}

ssize_t tableCompany::numberOfCellsInTableView(engine::ui::TableView*) {
  return static_cast<ssize_t>(m_rows.size());
}

engine::ui::TableViewCell* tableCompany::tableCellAtIndex(engine::ui::TableView* table,
                                                          ssize_t idx) {
  engine::ui::TableViewCell* cell = cellWith(table, kCellLayout);
  // The table still gets a cell for an index outside the rows, but without any text set.
  if (idx < 0 || static_cast<size_t>(idx) >= m_rows.size()) return cell;
  const RECV_COMP& row = m_rows[static_cast<size_t>(idx)];
  stripe(cell, idx);
  util::setWidgetText(cell, "TX_RANK", fill(text("UIGS005"), std::to_string(idx + 1)));
  util::setWidgetText(cell, "TX_MONEY", dlgCompanyImp::moneyText(row.Asset));
  // Each case sets both name and colour, because a reused cell keeps those of its former row.
  // Listing 1 to 3 show the company's name in green, yellow and white; other values, including the
  // 0 of a missing field, show a fixed message instead of the name.
  switch (row.Listing) {
    case 1:
      util::setWidgetText(cell, "TX_NAME", row.Company);
      util::setTextColor(cell, "TX_NAME", engine::Color4B(0, 200, 0, 255));
      break;
    case 2:
      util::setWidgetText(cell, "TX_NAME", row.Company);
      util::setTextColor(cell, "TX_NAME", engine::Color4B(200, 200, 0, 255));
      break;
    case 3:
      util::setWidgetText(cell, "TX_NAME", row.Company);
      util::setTextColor(cell, "TX_NAME", engine::Color4B(255, 255, 255, 255));
      break;
    default:
      util::setWidgetText(cell, "TX_NAME", text("UICO006"));
      util::setTextColor(cell, "TX_NAME", engine::Color4B(0, 200, 0, 255));
      break;
  }
  return cell;
}

// ---- The station page

std::int64_t tableStation::stationValue(const STATION& station) {
  // Starts at 1 and adds price times workVal5 for each placed item, then scales the sum by 2 minus
  // its ratio to logPeople0. One item of price 100 and workVal5 3 gives a base of 301: with
  // logPeople0 at 602 the factor is 1.5 and the value 451, with 301 it is 1 and the value 301.
  double base = 1.0;
  for (const STATION_OBJ& placed : station.obj)
    base += static_cast<double>(placed.item.price) * static_cast<double>(placed.item.workVal5);
  double factor = 2.0 - base / static_cast<double>(station.logPeople0);
  // Once the base reaches twice logPeople0 the factor would be zero or negative, so it is set to a
  // tenth: base 301 with logPeople0 at 100 gives 30. The negated test also catches a NaN, and a
  // logPeople0 of zero ends here too, as the division is in double.
  if (!(factor > 0.0)) factor = static_cast<double>(0.1f);
  return static_cast<std::int64_t>(base * factor);
}

engine::Size tableStation::tableCellSizeForIndex(engine::ui::TableView*, ssize_t) {
  return engine::Size(dlgCompanyImp::kCellWidth, dlgCompanyImp::kCellHeight);
}

ssize_t tableStation::numberOfCellsInTableView(engine::ui::TableView*) {
  const GameStatus* st = status();
  return st ? static_cast<ssize_t>(st->stationList.size()) : 0;
}

engine::ui::TableViewCell* tableStation::tableCellAtIndex(engine::ui::TableView* table,
                                                          ssize_t idx) {
  engine::ui::TableViewCell* cell = cellWith(table, kCellLayout);
  const GameStatus* st = status();
  if (!st || idx < 0 || static_cast<size_t>(idx) >= st->stationList.size()) return cell;
  const STATION& station = st->stationList[static_cast<size_t>(idx)];
  stripe(cell, idx);
  // The tag carries the station index to edit(), since the listener itself captures no row. It has
  // to be set again on each use of the cell, or a reused row would open its former station.
  util::setTag(cell, "BT_EDIT", static_cast<int>(idx));
  util::setTouchEventListener(cell, "BT_EDIT", [this](engine::Ref* s, auto t) { edit(s, t); });
  util::setWidgetText(cell, "TX_MONEY", dlgCompanyImp::moneyText(stationValue(station)));
  util::setWidgetText(cell, "TX_NAME", station.name);
  util::setTextColor(cell, "TX_NAME", engine::Color4B(255, 255, 255, 255));
  return cell;
}

void tableStation::edit(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  if (!manager || !manager->isTouchEnd(sender, type)) return;
  auto* button = dynamic_cast<engine::Node*>(sender);
  if (!button) return;
  // The button's origin in world coordinates is passed as the point the rebuild dialog opens from,
  // followed by the station index from the tag.
  const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2());
  if (!zul::NewArgClass<dlgBase>(kRemakeDialog, static_cast<double>(at.x),
                                 static_cast<double>(at.y), button->getTag()))
    engine::log(engine::LogLevel::Warning, "%s is not available", kRemakeDialog);
}

// ---- The dialog

std::string dlgCompanyImp::moneyText(std::int64_t value) {
  // Only the unit differs between languages, the amount is not converted: 1234567 gives
  // "1,234,567万円" or "$1,234,567". Without a system manager the "$" form is used.
  const std::string digits = util::toCommaFormat(static_cast<long>(value));
  gc::SystemManager* system = gc::SystemManager::getReference();
  if (system && system->isJapanCode()) return digits + "万円";
  return "$" + digits;
}

dlgCompanyImp::dlgCompanyImp(va_list args) {
  broadcastEvent("会社コマンド");
  setName("dlgCompany");
  // A float passed through a variable argument list arrives as a double, so it is read as one. The
  // two reads must keep the order x, then y.
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  setBlackMask(true, 128);
  create(kLayout, x, y);
  // Comes before the company name and the table rows are put in, because it would take those texts
  // for message ids.
  localize();
  engine::Node* layout = getLayout();
  GameStatus* st = status();
  if (st) util::setWidgetText(layout, "TX_COMPNAME", st->CompanyName);

  struct Page {
    const char* panel;
    engine::ui::TableViewDataSource* source;
    engine::ui::TableViewDelegate* delegate;
    bool touch;
    engine::ui::TableView** view;
  };
  // Both tables are set up alike, each source also serving as its table's delegate. The ranking
  // table starts with touch off and gets it in reloadUI, once an answer has arrived. Where a panel
  // is missing, the table pointer stays null, which reloadUI and the destructor check for.
  for (const Page& page :
       {Page{"PL_WORK1", &m_rankingSource, &m_rankingSource, false, &m_rankingTable},
        Page{"PL_WORK2", &m_stationSource, &m_stationSource, true, &m_stationTable}}) {
    engine::Node* panel = util::findChildByName(layout, page.panel, true);
    if (!panel) continue;
    engine::ui::TableView* view =
        engine::ui::TableView::create(page.source, panel->getContentSize());
    view->setDelegate(page.delegate);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TOP_DOWN);
    view->setPosition(engine::Vec2(0, 0));
    view->setTouchEnabled(page.touch);
    view->reloadData();
    panel->addChild(view);
    *page.view = view;
  }

  util::setTouchEventListener(layout, "BT_JIKA", [this](engine::Ref* s, auto t) { ranking(s, t); });
  util::setTouchEventListener(layout, "BT_ST_REMAKE",
                              [this](engine::Ref* s, auto t) { construction(s, t); });
  // A company with listing 0 cannot use this button yet; renamed() raises the listing to 1 and
  // enables it.
  util::setEnable(layout, "BT_ST_REMAKE", st && st->listing > 0);
  util::setTouchEventListener(layout, "BT_ST_TRAIN",
                              [this](engine::Ref* s, auto t) { vehiclebase(s, t); });
  const int depot = st ? st->getSystemflag(kDepotFlag) : 0;
  util::setEnable(layout, "BT_ST_TRAIN", depot > 0);
  if (depot != 0) broadcastEvent("車両基地案内");
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* s, auto t) { touchClose(s, t); });
  util::setTouchEventListener(layout, "BT_CHANGE",
                              [this](engine::Ref* s, auto t) { nameChange(s, t); });
  // If the layout failed to load, create has already posted the removal. It runs from the queue
  // after this constructor, so the dialog added here is still taken out again.
  if (engine::Node* ui = uiNode()) ui->addChild(this);

  // Comes last, so the notice box it opens joins the UI node after this dialog, and a refresh
  // finds the tables and the layout ready.
  m_rankingSource.startNCMB([this] { reloadUI(); });
}

dlgCompanyImp::~dlgCompanyImp() {
  // The sources go before the base removes the views that read them.
  for (engine::ui::TableView* view : {m_rankingTable, m_stationTable}) {
    if (!view) continue;
    view->setDataSource(nullptr);
    view->setDelegate(nullptr);
    view->removeFromParent();
  }
}

void dlgCompanyImp::reloadUI() {
  const GameStatus* st = status();
  // The rank is a zero-based index into the rows, with -1 for a player not found or no player
  // state. The first matching row counts; index 4 is shown as 5.
  m_ownRank = -1;
  const auto& rows = m_rankingSource.getRows();
  for (size_t i = 0; st && i < rows.size(); ++i) {
    if (rows[i].objectId == st->NCMB_objectId) {
      m_ownRank = static_cast<int>(i);
      break;
    }
  }
  if (m_rankingTable) {
    m_rankingTable->setTouchEnabled(true);
    m_rankingTable->reloadData();
  }
  engine::Node* layout = getLayout();
  util::setWidgetText(
      layout, "TX_MY_RANK",
      m_ownRank < 0 ? text("UIGS006") : fill(text("UIGS005"), std::to_string(m_ownRank + 1)));
  if (st) util::setWidgetText(layout, "TX_MY_MONEY", moneyText(st->assetPrice));
}

// isClosing is part of the test so that a tap during the flight back cannot start a second action.
bool dlgCompanyImp::tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) const {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type) && !isClosing();
}

// Only scrolls to the page; the rows are not requested or reloaded.
void dlgCompanyImp::ranking(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  if (auto* pages =
          dynamic_cast<engine::ui::PageView*>(util::findChildByName(getLayout(), "PV_MAIN", true)))
    pages->scrollToPage(0);
}

void dlgCompanyImp::construction(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  if (auto* pages =
          dynamic_cast<engine::ui::PageView*>(util::findChildByName(getLayout(), "PV_MAIN", true)))
    pages->scrollToPage(1);
}

void dlgCompanyImp::vehiclebase(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  if (gc::SceneManager* scenes = gc::SceneManager::getReference())
    scenes->changeScene(kDepotScene, "FadeBlack", kFadeSeconds);
}

void dlgCompanyImp::nameChange(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  const GameStatus* st = status();
  // A local copy keeps the characters alive while the input dialog is being made from the c_str()
  // pointer.
  const std::string current = st ? st->CompanyName : std::string();
  auto* input =
      dynamic_cast<dlgInputBase*>(zul::NewArgClass<dlgBase>("dlgStringInput", "", current.c_str()));
  if (!input) return;
  // The input dialog may answer after this screen has gone, so the callback carries a copy of the
  // handle and tests it before touching this.
  zul::OneHandle alive = handle();
  input->setReturn([this, alive](std::string name) {
    if (alive.isAlive()) renamed(name);
  });
}

void dlgCompanyImp::renamed(const std::string& name) {
  // An empty entry keeps the old name and saves nothing.
  if (name.empty()) return;
  GameStatus* st = status();
  if (!st) return;
  st->CompanyName = name;
  // The first naming lifts the listing from 0 to 1; a listing of 2 or 3 stays as it is. This
  // precedes saveParam so that name and listing are saved together.
  if (st->listing == 0) st->listing = 1;
  st->saveParam();
  util::setWidgetText(getLayout(), "TX_COMPNAME", name);
  util::setEnable(getLayout(), "BT_ST_REMAKE", st->listing > 0);
}

void dlgCompanyImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!tapped(sender, type)) return;
  closeAnime();
}

}  // namespace game
