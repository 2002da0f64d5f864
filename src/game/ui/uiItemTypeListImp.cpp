/// @file The shop's category list.
#include "game/ui/uiItemTypeListImp.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/ui/NamedCreate.h"
#include "game/ui/ShopCommon.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Builds the shop's first page, a row per menu entry, and keeps the rows in step with the player's
// items. The constructor starts an action that adds one row a frame, and each row works out its
// lock and badge as it is built. updateView() repeats that work later and, during the tutorial,
// hangs a finger on the gate row. closeView() takes the finger away, and the destructor calls it
// too.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiItemTypeListImp>("game::uiBase", "uiItemTypeList");
});

constexpr float kFingerOffsetY = -15.0f;
/// Room the card's name leaves on either side.
constexpr float kNameMargin = 14.0f;
}  // namespace

uiItemTypeListImp::UIListItem::UIListItem(uiItemTypeListImp* /*owner*/, const MENU_ITEM& entry)
    : m_group(entry.group), m_name(entry.name), m_img(entry.img) {
  // The node name is what lets updateView() find the gate row by a search.
  setName(m_group);
  m_layout = engine::ui::LayoutLoader::instance().load(kRowLayout);
  if (!m_layout) return;
  m_layout->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_layout->setPosition(engine::Vec2(0.0f, 0.0f));
  addChild(m_layout);
  util::setAllText(m_layout, shop::messageText);
  auto* button =
      dynamic_cast<engine::ui::Widget*>(util::findChildByName(m_layout, "BT_ITEM", true));
  // A drag that starts on a row still scrolls the list.
  if (button) button->setSwallowTouches(false);
  util::setImage(m_layout, "IM_ITEM", "img/item/" + m_img);
  setContentSize(button ? button->getContentSize() : m_layout->getContentSize());
  update();
}

void uiItemTypeListImp::UIListItem::update() {
  if (!m_layout) return;
  // The stored name is a message id, looked up on every update so the text follows the current
  // language. The shrinking must come after it.
  util::setWidgetText(m_layout, "TX_NAME", shop::messageText(m_name));
  util::shrinkToWidth(m_layout, "TX_NAME", m_layout->getContentSize().width - 2 * kNameMargin);
  // The starting values stand when there is no player state or the category has no items: locked
  // and not new.
  bool locked = true;
  bool fresh = false;
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  if (data && status) {
    data->getObjectCall(m_group, [&](int, const OBJECT* group) {
      if (!group) return;
      for (const OBJ_ITEM& item : group->items) {
        // One unlocked item opens the category, and one new item gives it the badge. With locks of
        // true, false, true, the second item clears the flag and the third is not asked.
        if (locked) locked = status->isLockItem(item.id);
        if (!fresh) fresh = status->isNewItem(item.id);
      }
    });
  }
  m_locked = locked;
  m_new = fresh;
  util::setVisible(m_layout, "IM_ROCK", locked);
  util::setEnable(m_layout, "BT_ITEM", !locked);
  util::setGrayScaleShader(m_layout, "IM_ITEM", locked);
  util::setVisible(m_layout, "IM_NEW", fresh);
}

uiItemTypeListImp::uiItemTypeListImp(va_list args) {
  setName("uiItemTypeList");
  registActionStart<uiItemTypeListImp, ACT_MenuInit>();
  registActionLoop<uiItemTypeListImp, ACT_MenuInit>();
  registActionEnd<uiItemTypeListImp, ACT_MenuInit>();
  // m_list is not set yet at this point. The start handler reads just the menu table, but the loop
  // must not run before the constructor is done, or it would find no list and stop.
  changeAction<ACT_MenuInit>();
  m_owner = va_arg(args, engine::Node*);
  m_root = shop::loadPage(kLayout, this);
  if (m_root) {
    util::setAllText(m_root, shop::messageText);
    m_list = dynamic_cast<engine::ui::ListView*>(util::findChildByName(m_root, "LS_ITEM", true));
    // This page has no ranks to switch between, so the layout's tabs are hidden.
    for (const char* tab : {"CB_TAB1", "CB_TAB2", "CB_TAB3", "CB_TAB4"})
      util::setVisible(m_root, tab, false);
  }
}

uiItemTypeListImp::~uiItemTypeListImp() { closeView(); }

void uiItemTypeListImp::action(ACT_MenuInit& act, call::ActionStart) {
  DataManager* data = DataManager::getReference();
  act.begin = 0;
  act.end = data ? data->getMenuItem().size() : 0;
  act.cursor = act.begin;
}

void uiItemTypeListImp::action(ACT_MenuInit& act, call::ActionLoop) {
  DataManager* data = DataManager::getReference();
  // The table may have been read again (a language change) since the filling began.
  const std::size_t size = data ? data->getMenuItem().size() : 0;
  // Both limits are needed: a table of 12 that shrinks to 9 ends at 9, and one that grows to 15
  // still ends at 12.
  if (act.cursor >= act.end || act.cursor >= size || !m_list) {
    call::ActionReceiver::stopAction();
    return;
  }
  // The entry is fetched by index in each frame, so no reference into the table is kept between
  // frames.
  m_list->pushBackCustomItem(new UIListItem(this, data->getMenuItem()[act.cursor]));
  ++act.cursor;
}

void uiItemTypeListImp::updateView() {
  if (m_list)
    for (engine::ui::Widget* item : m_list->getItems())
      if (auto* row = dynamic_cast<UIListItem*>(item)) row->update();
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  if (!status || status->tutorialpos != kTutorialShop || m_finger) return;
  engine::Node* gate = util::findChildByName(this, kGateRow, true);
  // The gate row may not have been built yet; a later call tries again.
  if (!gate) return;
  const engine::Vec2 offset(0.0f, kFingerOffsetY);
  m_finger = newNamed<uiBase>("uiFinger", gate, static_cast<int>('D'), &offset);
}

void uiItemTypeListImp::closeView() {
  if (!m_finger) return;
  m_finger->removeFromParent();
  // Cleared so that updateView() can place a finger again.
  m_finger = nullptr;
}

}  // namespace game
