/// @file The station list.
#include "game/ui/uiStationSelectImp.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "game/scene/GameManager.h"
#include "game/ui/ListPanel.h"
#include "game/ui/NamedCreate.h"
#include "gc/SceneManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Registers the station list by name, fills it and carries out the player's choice. ACT_MenuInit
// walks GameStatus::stationList with m_cursor, adding a UIStationItem per pass, then closes the
// list with a UINewStation row and restores the saved scroll position. A tap on a station row sets
// its m_chosen flag and asks for the scene change, and the row's destructor later calls
// changeStation. The rows share the panel's m_switching flag, which lets only one of them be
// chosen.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiStationSelectImp>("game::uiBase", "uiStationSelect");
  uiStationSelectImp::savedScroll() = engine::Vec2(0.0f, 0.0f);
});

constexpr const char* kInputWaitKey = "game::uiStationSelectImp::inputWait";
// Indexed by the station's type, so the 0 to 2 check in the UIStationItem constructor has to
// follow the length of this table.
const char* const kTerrainIcons[] = {"res/ui/st_plain.png", "res/ui/st_mountain.png",
                                     "res/ui/st_sea.png"};

GameStatus* status() { return game::currentGameStatus(); }

/// Loads a row's layout into it and sizes the row to its background; its button lets drags
/// through to the list. Answers the button, or null.
engine::ui::Widget* buildRow(engine::ui::Layout& row, const char* file) {
  engine::Node* layout = engine::ui::LayoutLoader::instance().load(file);
  if (!layout) return nullptr;
  row.addChild(layout);
  if (engine::Node* bg = util::findChildByName(layout, "IM_ST_BG", true))
    row.setContentSize(bg->getContentSize());
  // Null comes back here too if BT_ST_NAME is absent or no widget, but the layout is already
  // attached by then: the row still shows, without reacting to taps.
  auto* button =
      dynamic_cast<engine::ui::Widget*>(util::findChildByName(layout, "BT_ST_NAME", true));
  if (button) button->setSwallowTouches(false);
  return button;
}
}  // namespace

engine::Vec2& uiStationSelectImp::savedScroll() {
  static engine::Vec2 scroll(0.0f, 0.0f);
  return scroll;
}

uiStationSelectImp::uiStationSelectImp(va_list) {
  setName("uiStationSelect");
  registActionStart<uiStationSelectImp, ACT_MenuInit>();
  registActionLoop<uiStationSelectImp, ACT_MenuInit>();
  registActionEnd<uiStationSelectImp, ACT_MenuInit>();
  changeAction<ACT_MenuInit>();
  m_layout =
      listpanel::loadLayout(*this, kLayout, [this](engine::Ref* s, auto t) { onReturn(s, t); });
  m_list = listpanel::listOf(m_layout);
  listpanel::slideIn(*this);
  // Counted so that inputWait can give back as many locks as were taken, even if the opening lock
  // is still held when the return lock is added.
  ++m_heldLocks;
  listpanel::lockInput(*this, kInputWaitKey, [this](float dt) { inputWait(dt); });
}

uiStationSelectImp::~uiStationSelectImp() { savedScroll() = listpanel::scrollOf(m_list); }

void uiStationSelectImp::inputWait(float) {
  GameManager* manager = GameManager::getReference();
  for (; m_heldLocks > 0; --m_heldLocks)
    if (manager) manager->setTouchEnable(true);
}

void uiStationSelectImp::onReturn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!listpanel::tapped(sender, type)) return;
  listpanel::slideOutAndClose(*this);
  ++m_heldLocks;
  listpanel::lockInput(*this, kInputWaitKey, [this](float dt) { inputWait(dt); });
  savedScroll() = listpanel::scrollOf(m_list);
}

void uiStationSelectImp::action(ACT_MenuInit& act, call::ActionStart) {
  GameStatus* st = status();
  m_cursor = 0;
  // The length is fixed at the start, so a station added during the fill gets no row; the loop
  // also checks the current size, in case the list has shrunk.
  m_end = st ? st->stationList.size() : 0;
  act.count = -1;
}

void uiStationSelectImp::action(ACT_MenuInit& act, call::ActionLoop) {
  GameStatus* st = status();
  // With three stations, passes 0, 1 and 2 add their rows and the fourth adds the new-station row
  // and stops. Without a GameStatus the first pass goes straight to that last row.
  if (st && m_cursor < m_end && m_cursor < st->stationList.size()) {
    // The row takes act.count as its index while its data comes from m_cursor. The two must
    // advance together, because the index is later compared with nowstation and passed to
    // changeStation. If there is no list to take the row, its autorelease frees it.
    auto* row = new UIStationItem(this, st->stationList[m_cursor], act.count);
    if (m_list) m_list->pushBackCustomItem(row);
    ++m_cursor;
    return;
  }
  if (m_list) m_list->pushBackCustomItem(new UINewStation(this));
  call::ActionReceiver::stopAction();
}

void uiStationSelectImp::action(ACT_MenuInit&, call::ActionEnd) {
  if (m_list) m_list->setInnerContainerPosition(savedScroll());
}

// ---- Rows

uiStationSelectImp::UIStationItem::UIStationItem(uiStationSelectImp* owner, const STATION& station,
                                                 int index)
    : m_owner(owner), m_index(index) {
  init();
  autorelease();
  engine::ui::Widget* button = buildRow(*this, kRowLayout);
  GameStatus* st = status();
  if (button) {
    // The current station's button is disabled and gets no listener, so the player cannot switch
    // to the station already in use.
    if (st && st->nowstation == index)
      button->setEnabled(false);
    else
      button->addTouchEventListener([this](engine::Ref* s, auto t) { touch(s, t); });
  }
  util::setWidgetText(this, "TX_ST_NAME", station.name);
  if (station.type >= 0 && station.type <= 2)
    util::setImage(this, "IM_TYPE", kTerrainIcons[station.type]);
  else
    util::setVisible(this, "IM_TYPE", false);
}

uiStationSelectImp::UIStationItem::~UIStationItem() {
  if (!m_chosen) return;
  GameStatus* st = status();
  // The index dates from the fill, so it is checked against the list as it is now. Keep m_owner
  // out of this destructor: when the panel itself is going away, its own part may already be
  // destroyed before its rows are.
  if (st && m_index >= 0 && m_index < static_cast<int>(st->stationList.size()))
    st->changeStation(m_index, true);
}

void uiStationSelectImp::UIStationItem::touch(engine::Ref* sender,
                                              engine::ui::Widget::TouchEventType type) {
  if (!listpanel::tapped(sender, type)) return;
  GameStatus* st = status();
  if (!st) return;
  if (st->isTutorial()) {
    dlgBase* help = newNamed<dlgBase>("dlgHelp", static_cast<void*>(this),
                                      zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
    if (auto* box = dynamic_cast<uiDialogBase*>(help)) box->setMessage(listpanel::message("TU22"));
    return;
  }
  // One switch per list: a second row tapped during the fade would switch twice.
  if (m_owner->m_switching) return;
  // Nothing sets this back, so the first choice holds for the life of the panel. The tutorial
  // branch returns earlier and does not use it up.
  m_owner->m_switching = true;
  st->cameraDrag = 1;
  m_chosen = true;
  if (gc::SceneManager* scenes = gc::SceneManager::getReference())
    scenes->changeScene("game::StationChangeScene", "FadeBlack", 0.25f);
}

uiStationSelectImp::UINewStation::UINewStation(uiStationSelectImp* owner) : m_owner(owner) {
  init();
  autorelease();
  setName(kNewRowName);
  if (engine::ui::Widget* button = buildRow(*this, kNewRowLayout))
    button->addTouchEventListener([this](engine::Ref* s, auto t) { touch(s, t); });
  util::setWidgetText(this, "TX_ST_NAME", listpanel::message("UISC011"));
}

void uiStationSelectImp::UINewStation::touch(engine::Ref* sender,
                                             engine::ui::Widget::TouchEventType type) {
  if (!listpanel::tapped(sender, type)) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  engine::Vec2 at(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  // A node's position is in its parent's coordinates, so the parent does the conversion; the
  // render-size point above stays in use when there is no node or parent.
  if (node && node->getParent()) at = node->getParent()->convertToWorldSpace(node->getPosition());
  newNamed<dlgBase>("dlgStationCreate", at.x, at.y);
}

}  // namespace game
