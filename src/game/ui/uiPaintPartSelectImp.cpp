/// @file The paint part menu.
#include "game/ui/uiPaintPartSelectImp.h"

#include <cstdio>

#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "game/ui/ListPanel.h"
#include "game/ui/NamedCreate.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Registers the paint menu by name and runs it from opening to closing. The constructor loads the
// layout, starts ACT_MenuInit and locks input; the action then appends one UITrainPart row per
// pass and at its end restores the scroll position. A tap on a row opens the colour menu for its
// part, and a msgColorChange makes the rows read their tint from GameStatus again. savedScroll
// outlives the menu and carries the list position to the next one.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiPaintPartSelectImp>("game::uiBase", "uiPaintPartSelect");
  uiPaintPartSelectImp::savedScroll() = engine::Vec2(0.0f, 0.0f);
});

constexpr const char* kInputWaitKey = "game::uiPaintPartSelectImp::inputWait";
constexpr const char* kEvent = "車両塗装１";

GameStatus* status() { return game::currentGameStatus(); }
}  // namespace

// A function-local static is built on first use, so the initialiser above can write to it whatever
// the order of static construction.
engine::Vec2& uiPaintPartSelectImp::savedScroll() {
  static engine::Vec2 scroll(0.0f, 0.0f);
  return scroll;
}

uiPaintPartSelectImp::uiPaintPartSelectImp(va_list) {
  setName("uiPaintPartSelect");
  registActionStart<uiPaintPartSelectImp, ACT_MenuInit>();
  registActionLoop<uiPaintPartSelectImp, ACT_MenuInit>();
  registActionEnd<uiPaintPartSelectImp, ACT_MenuInit>();
  changeAction<ACT_MenuInit>();
  m_layout = listpanel::loadLayout(*this, kLayout, [this](engine::Ref* s, auto t) { onReturn(s, t); });
  m_list = listpanel::listOf(m_layout);
  registMessage<uiPaintPartSelectImp, msgColorChange>();
  listpanel::slideIn(*this);
  lockInput();
}

uiPaintPartSelectImp::~uiPaintPartSelectImp() { savedScroll() = listpanel::scrollOf(m_list); }

void uiPaintPartSelectImp::lockInput() {
  ++m_heldLocks;
  listpanel::lockInput(*this, kInputWaitKey, [this](float dt) { inputWait(dt); });
}

void uiPaintPartSelectImp::inputWait(float) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgEventCall(kEvent, 1));
  GameManager* manager = GameManager::getReference();
  // Gives back each lock counted by lockInput, so two locks taken before this runs are both
  // released in one call. The count falls to zero even when there is no manager.
  for (; m_heldLocks > 0; --m_heldLocks)
    if (manager) manager->setTouchEnable(true);
}

void uiPaintPartSelectImp::onReturn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!listpanel::tapped(sender, type)) return;
  listpanel::slideOutAndClose(*this);
  lockInput();
  savedScroll() = listpanel::scrollOf(m_list);
}

void uiPaintPartSelectImp::message(msgColorChange&) {
  if (!m_list) return;
  for (engine::ui::Widget* item : m_list->getItems())
    if (auto* row = dynamic_cast<UITrainPart*>(item)) row->update();
}

// From -1 the first loop pass sees 0, the first part; the loop only reads the count and leaves
// advancing it to the action system.
void uiPaintPartSelectImp::action(ACT_MenuInit& act, call::ActionStart) { act.count = -1; }

void uiPaintPartSelectImp::action(ACT_MenuInit& act, call::ActionLoop) {
  if (act.count <= kLastPart) {
    if (m_list) m_list->pushBackCustomItem(new UITrainPart(this, act.count));
    return;
  }
  call::ActionReceiver::stopAction();
}

void uiPaintPartSelectImp::action(ACT_MenuInit&, call::ActionEnd) {
  // Waits for the end of the action because a list without its rows has no length to scroll
  // through.
  if (m_list) m_list->setInnerContainerPosition(savedScroll());
}

uiPaintPartSelectImp::UITrainPart::UITrainPart(uiPaintPartSelectImp* owner, int part)
    : m_owner(owner), m_part(part) {
  init();
  autorelease();
  engine::Node* layout = engine::ui::LayoutLoader::instance().load(kRowLayout);
  if (!layout) return;
  addChild(layout);
  auto* button = dynamic_cast<engine::ui::Widget*>(util::findChildByName(layout, "BT_ITEM", true));
  if (button) {
    // Lets a drag that starts on the button reach the list too, which could not be scrolled from
    // its rows otherwise.
    button->setSwallowTouches(false);
    button->addTouchEventListener([this](engine::Ref* s, auto t) { touch(s, t); });
    setContentSize(button->getContentSize());
  }
  char picture[48];
  std::snprintf(picture, sizeof picture, "img/2d/TrainPart%d.png", part);
  util::setImage(layout, "IM_ITEM", picture);
  update();
}

void uiPaintPartSelectImp::UITrainPart::update() {
  GameStatus* st = status();
  engine::Node* paint = util::findChildByName(this, "IM_PAINT", true);
  // The range check has to precede the cast below, where a part of -1 would become a huge index. A
  // part outside the table keeps the tint from its layout.
  if (!st || !paint || m_part < 0 || m_part >= GameStatus::kTrainColorNum) return;
  paint->setColor(st->getTrainColorB()[static_cast<std::size_t>(m_part)]);
}

void uiPaintPartSelectImp::UITrainPart::touch(engine::Ref* sender,
                                              engine::ui::Widget::TouchEventType type) {
  if (!listpanel::tapped(sender, type)) return;
  uiBase* menu = newNamed<uiBase>("uiPaintColorSelect", m_part);
  engine::Node* ui = listpanel::uiNode();
  if (menu && ui) ui->addChild(menu);
}

}  // namespace game
