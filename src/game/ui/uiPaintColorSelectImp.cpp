/// @file The paint colour menu.
#include "game/ui/uiPaintColorSelectImp.h"

#include <string>

#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/dlgBase.h"
#include "game/scene/GameManager.h"
#include "game/ui/ListPanel.h"
#include "game/ui/NamedCreate.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Fills a list with colour rows for one train part and rebuilds it whole when the tab changes or
// msgColorBuy arrives. The constructor reads the part, loads the layout, hooks the tabs and finds
// the list before updatePalette, which needs that list, draws the first palette. A tab tap runs
// through selectedCheck to setTab, which stores the new index first because updatePalette reads
// m_tab. A tapped colour row writes to the game status and broadcasts the change without calling
// back into the menu. lockInput and inputWait share the count m_heldLocks.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiPaintColorSelectImp>("game::uiBase", "uiPaintColorSelect");
});

constexpr const char* kInputWaitKey = "game::uiPaintColorSelectImp::inputWait";
constexpr const char* kEvent = "車両塗装２";

GameStatus* status() { return game::currentGameStatus(); }

// Layout names count from 1 while tabs count from 0, so tab 0 is "CB_TAB1".
std::string tabName(int tab) { return "CB_TAB" + std::to_string(tab + 1); }

/// Loads a row's layout into it and sizes the row to its button, which lets drags through to
/// the list and calls onTouch. Answers the loaded layout, or null.
engine::Node* buildRow(engine::ui::Layout& row, const char* file,
                       engine::ui::Widget::TouchCallback onTouch) {
  engine::Node* layout = engine::ui::LayoutLoader::instance().load(file);
  // On null the row stays without content, size or touch handler.
  if (!layout) return nullptr;
  row.addChild(layout);
  auto* button = dynamic_cast<engine::ui::Widget*>(util::findChildByName(layout, "BT_ITEM", true));
  if (button) {
    button->setSwallowTouches(false);
    button->addTouchEventListener(std::move(onTouch));
    row.setContentSize(button->getContentSize());
  }
  return layout;
}
}  // namespace

uiPaintColorSelectImp::uiPaintColorSelectImp(va_list args) {
  // The creator must pass the part as an int, since a va_list carries no type to check. The range
  // is tested only when a colour is tapped.
  m_part = va_arg(args, int);
  setName("uiPaintColorSelect");
  registMessage<uiPaintColorSelectImp, msgColorBuy>();

  m_layout = listpanel::loadLayout(*this, kLayout, [this](engine::Ref* s, auto t) { onReturn(s, t); });
  if (m_layout) {
    util::setCheckSelected(m_layout, "CB_TAB1", true);
    for (int tab = 0; tab < 3; ++tab)
      if (auto* box = dynamic_cast<engine::ui::CheckBox*>(util::findChildByName(m_layout, tabName(tab), true)))
        box->addEventListener([this](engine::Ref* s, engine::ui::CheckBox::EventType t) { selectedCheck(s, t); });
    util::setVisible(m_layout, "CB_TAB4", false);
    util::setVisible(m_layout, "CB_TAB5", false);
    util::setAllText(m_layout, [](const std::string& id) { return listpanel::message(id); });
  }
  m_list = listpanel::listOf(m_layout);
  listpanel::slideIn(*this);
  lockInput();
  updatePalette();
}

void uiPaintColorSelectImp::lockInput() {
  // Counts the locks so that inputWait can answer each one. If the menu is closed before the
  // opening wait has ended, the count reaches 2 and a single inputWait gives back both.
  ++m_heldLocks;
  listpanel::lockInput(*this, kInputWaitKey, [this](float dt) { inputWait(dt); });
}

void uiPaintColorSelectImp::inputWait(float) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgEventCall(kEvent, 1));
  GameManager* manager = GameManager::getReference();
  // The count falls to 0 even without a manager, so a later call gives nothing back twice.
  for (; m_heldLocks > 0; --m_heldLocks)
    if (manager) manager->setTouchEnable(true);
}

void uiPaintColorSelectImp::onReturn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!listpanel::tapped(sender, type)) return;
  listpanel::slideOutAndClose(*this);
  lockInput();
}

void uiPaintColorSelectImp::updatePalette() {
  if (!m_list) return;
  m_list->removeAllItems();
  // The row for making a colour comes before the status check, so it heads tabs 1 and 2 even when
  // no game status exists.
  if (m_tab > 0) m_list->pushBackCustomItem(new UIBuyColor(this, m_tab));
  GameStatus* st = status();
  if (!st || m_tab < 0 || m_tab >= GameStatus::kPaletteNum) return;
  for (int slot = 0; slot < GameStatus::kPaletteSlotNum; ++slot) {
    const engine::Color4B c = st->getPaletteColor(m_tab, slot);
    if (c.a == 0) continue;  // an empty slot
    // Alpha only marks whether a slot is filled; the row gets just the red, green and blue.
    m_list->pushBackCustomItem(new UITrainPart(m_part, engine::Color3B(c.r, c.g, c.b)));
  }
}

void uiPaintColorSelectImp::setTab(int tab) {
  if (tab == m_tab) {
    // The box just tapped has unticked itself; the palette it stands for is still shown.
    util::setCheckSelected(m_layout, tabName(tab), true);
    return;
  }
  m_tab = tab;
  updatePalette();
  if (tab < 0 || tab >= kTabNum) return;
  // Makes the boxes act as one choice: for tab 1, "CB_TAB2" is ticked and the other four are
  // unticked.
  for (int other = 0; other < kTabNum; ++other)
    util::setCheckSelected(m_layout, tabName(other), other == tab);
}

void uiPaintColorSelectImp::selectedCheck(engine::Ref* sender, engine::ui::CheckBox::EventType type) {
  using Type = engine::ui::CheckBox::EventType;
  // Unticking counts as a tap too, because setTab must tick the current tab's box again.
  if (type != Type::SELECTED && type != Type::UNSELECTED) return;
  // The box's tag, not its name, gives the tab index, so the layout's tags must match the palette
  // numbers.
  if (auto* box = dynamic_cast<engine::Node*>(sender)) setTab(box->getTag());
}

void uiPaintColorSelectImp::message(msgColorBuy&) { updatePalette(); }

// ---- Rows

uiPaintColorSelectImp::UITrainPart::UITrainPart(int part, const engine::Color3B& colour)
    : m_part(part), m_colour(colour) {
  init();
  autorelease();
  engine::Node* layout = buildRow(*this, kColorRowLayout, [this](engine::Ref* s, auto t) { touch(s, t); });
  if (engine::Node* paint = util::findChildByName(layout, "IM_PAINT", true)) paint->setColor(colour);
}

void uiPaintColorSelectImp::UITrainPart::touch(engine::Ref* sender,
                                               engine::ui::Widget::TouchEventType type) {
  if (!listpanel::tapped(sender, type)) return;
  GameStatus* st = status();
  if (!st || m_part < 0 || m_part >= GameStatus::kTrainColorNum) return;
  // Stored before the broadcast, so that a receiver reading the status finds the new colour.
  st->setTrainColor(m_part, m_colour);
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgColorChange());
}

uiPaintColorSelectImp::UIBuyColor::UIBuyColor(uiPaintColorSelectImp* owner, int palette)
    : m_owner(owner), m_palette(palette) {
  init();
  autorelease();
  engine::Node* layout = buildRow(*this, kBuyRowLayout, [this](engine::Ref* s, auto t) { touch(s, t); });
  if (layout) util::setAllText(layout, [](const std::string& id) { return listpanel::message(id); });
}

void uiPaintColorSelectImp::UIBuyColor::touch(engine::Ref* sender,
                                              engine::ui::Widget::TouchEventType type) {
  if (!listpanel::tapped(sender, type)) return;
  // The list is left alone here; it is rebuilt once msgColorBuy reaches the menu.
  newNamed<dlgBase>("dlgTrainColorMake", m_palette);
}

}  // namespace game
