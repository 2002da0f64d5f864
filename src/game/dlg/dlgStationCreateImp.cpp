/// @file The new station.
#include "game/dlg/dlgStationCreateImp.h"

#include <string>

#include "game/data/GameStatus.h"
#include "game/dlg/StationDialogSupport.h"
#include "game/dlg/dlgInputBase.h"
#include "game/dlg/uiDialogBase.h"
#include "game/ui/NamedCreate.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Collects a name, a size and a terrain, checks the purchase and adds the station to the game.
// Picking a box recomputes the price that purchaseError and touchBuy use later. The name is kept
// in the TX_NAME label, which nameChange writes and touchBuy reads back. The move to the new
// station waits for the answer to the last message box.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgStationCreateImp>("game::dlgBase", "dlgStationCreate");
});

// A box's place in these lists is the index later given to getStationPrice and addStation, so
// reordering them changes what is bought.
constexpr const char* kSizes[] = {"CB_S", "CB_M", "CB_L"};
constexpr const char* kTerrains[] = {"CB_PLAIN", "CB_MOUNTAIN", "CB_SEA"};
}  // namespace

dlgStationCreateImp::dlgStationCreateImp(va_list args) {
  // A float passed through variadic arguments arrives as a double and has to be read as one.
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  setName("dlgStationCreate");
  setBlackMask(true, 128);
  create(kLayout, x, y);
  localize();
  engine::Node* layout = getLayout();
  util::setWidgetText(layout, "TX_NAME", "");
  util::setTouchEventListener(layout, "BT_CHANGE",
                              [this](engine::Ref* b, auto t) { nameChange(b, t); });
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* b, auto t) { touchClose(b, t); });
  util::setTouchEventListener(layout, "BT_BUY", [this](engine::Ref* b, auto t) { touchBuy(b, t); });
  // Both groups share one callback although the price depends on the size alone; a change of
  // terrain works out the same figure again.
  for (auto* group : {&m_size, &m_terrain})
    group->setSelectChangeCallBack([this](engine::ui::CheckBox* box) { onSelectChange(box); });
  for (const char* name : kSizes) m_size.add(layout, name);
  for (const char* name : kTerrains) m_terrain.add(layout, name);
  // Nothing is chosen at first, and the price keeps the layout's text until something is.
  m_size.setCheckSelected("");
  m_terrain.setCheckSelected("");
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

void dlgStationCreateImp::onSelectChange(engine::ui::CheckBox*) {
  GameStatus* s = stationdlg::status();
  if (!s) return;
  m_price = s->getStationPrice(m_size.getSelecteIndex());
  util::setWidgetText(getLayout(), "LA_GOLD", util::toCommaFormat(static_cast<long>(m_price)));
}

void dlgStationCreateImp::nameChange(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  const std::string placeholder = message("UISC000");
  const std::string current = util::getWidgetText(getLayout(), "TX_NAME");
  auto* input = dynamic_cast<dlgInputBase*>(
      newNamed<dlgBase>("dlgStringInput", placeholder.c_str(), current.c_str()));
  if (!input) return;
  // The input dialog may answer after this one has gone, so the callback asks the handle before it
  // touches the layout.
  const zul::OneHandle alive = handle();
  input->setReturn([this, alive](std::string text) {
    if (alive.isAlive()) util::setWidgetText(getLayout(), "TX_NAME", text);
  });
}

void dlgStationCreateImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  closeAnime();
}

// Needs an existing game status, which touchBuy has checked before the call. Too little money is
// reported ahead of a missing name. Owning 49 stations passes the last check, owning 50 gives
// ERR007.
std::string dlgStationCreateImp::purchaseError(const std::string& name) {
  GameStatus* s = stationdlg::status();
  if (s->money < m_price) return message("ERR002");
  if (name.empty()) return message("ERR003");
  if (m_size.getSelecteIndex() < 0) return message("ERR000");
  if (m_terrain.getSelecteIndex() < 0) return message("ERR001");
  if (static_cast<int>(s->stationList.size()) >= kStationMax) return message("ERR007");
  return "";
}

void dlgStationCreateImp::touchBuy(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  GameStatus* s = stationdlg::status();
  if (!s) return;
  // The tutorial is turned away before any check or payment, so it leaves the game unchanged.
  if (s->isTutorial()) {
    stationdlg::openBox("dlgHelp", message("TU23"));
    return;
  }
  const std::string name = util::getWidgetText(getLayout(), "TX_NAME");
  const std::string error = purchaseError(name);
  if (!error.empty()) {
    stationdlg::openBox("dlgOk", error);
    return;
  }
  s->money -= m_price;
  (void)s->saveParam();
  s->addStation(name, m_terrain.getSelecteIndex(), m_size.getSelecteIndex(), true);
  // The purchase is complete by now: if no box opens, the station stays bought and the game does
  // not move. The callbacks capture nothing, so they work without this dialog. With 4 stations
  // after the purchase, the move goes to index 3.
  uiDialogBase* done = stationdlg::openBox("dlgOk", stationdlg::withName(message("SYS001"), name));
  if (!done) return;
  done->setReturn(
      [] {
        // The new station is the last one; the one left is saved first.
        if (GameStatus* now = stationdlg::status())
          stationdlg::goToStation(static_cast<int>(now->stationList.size()) - 1, true);
      },
      [] {});
}

}  // namespace game
