/// @file The shop's item list.
#include "game/ui/uiItemListImp.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "game/ui/NamedCreate.h"
#include "game/ui/ShopCommon.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Lists the items of one category at one star rank as rows the player can tap. Opening stores the
// category and requests a fill, which runs as an ACT_MenuInit action: its start clears the list
// and copies the group's items, and its loop adds rows until the cursor reaches the end. A tab
// change clears the list and starts the fill again. Rows read the player state themselves, and a
// purchase message makes them read it once more.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiItemListImp>("game::uiBase", "uiItemList");
});

/// Room a row's name leaves on either side.
constexpr float kNameMargin = 14.0f;
constexpr float kFingerOffsetY = -15.0f;
// Outline colours: red marks a figure the player cannot meet, blue one they can.
const engine::Color4B kShort(255, 0, 0, 255);
const engine::Color4B kEnough(0, 0, 255, 255);

GameStatus* gameStatus() { return game::currentGameStatus(); }

// A missing child and one that is not a text both fail the cast, and then nothing is drawn.
void outline(engine::Node* parent, const char* name, bool shortOf) {
  if (auto* text = dynamic_cast<engine::ui::Text*>(util::findChildByName(parent, name, true)))
    text->enableOutline(shortOf ? kShort : kEnough, uiItemListImp::kOutlineWidth);
}

// Widget names count from 1 while m_tab counts from 0, so tab 0 is "CB_TAB1".
std::string tabName(int k) { return "CB_TAB" + std::to_string(k); }
}  // namespace

// ---- rows

uiItemListImp::UIListItem::UIListItem(engine::Node* list, const OBJ_ITEM& item)
    : m_item(item), m_list(list) {
  m_layout = engine::ui::LayoutLoader::instance().load(kRowLayout);
  // The row stays in the list without content; checkStatus() returns early for it.
  if (!m_layout) return;
  m_layout->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  m_layout->setPosition(engine::Vec2(0.0f, 0.0f));
  addChild(m_layout);
  util::setAllText(m_layout, shop::messageText);
  auto* button =
      dynamic_cast<engine::ui::Widget*>(util::findChildByName(m_layout, "BT_ITEM", true));
  if (button) {
    // A drag that starts on a row still scrolls the list.
    button->setSwallowTouches(false);
    button->addTouchEventListener([this](engine::Ref* s, auto t) { touch(s, t); });
  }
  GameStatus* status = gameStatus();
  util::setWidgetText(m_layout, "TX_NAME", m_item.name);
  // Must follow the text it measures. The margin is taken off both sides, so a layout 300 wide
  // leaves 272 for the name.
  util::shrinkToWidth(m_layout, "TX_NAME", m_layout->getContentSize().width - 2 * kNameMargin);
  util::setWidgetText(m_layout, "TX_COST", util::toString(m_item.cost));
  util::setWidgetText(
      m_layout, "TX_GOLD",
      util::toCommaFormat(static_cast<long>(status ? status->getItemPrice(m_item) : 0)));
  util::setImage(m_layout, "IM_ITEM", "img/item/" + m_item.img);
  const std::string icon = shop::attributeIcon(m_item.attribute);
  if (icon.empty())
    util::setVisible(m_layout, "IM_ATTR", false);
  else
    util::setImage(m_layout, "IM_ATTR", icon);
  // The row is a bare Layout around the loaded one, so it has to be given a size for the list to
  // space it by.
  setContentSize(button ? button->getContentSize() : m_layout->getContentSize());
  checkStatus();
  // Placed after checkStatus(), which drops the finger of an item that is not marked new; placed
  // earlier, the finger would be gone at once for an item not yet bought.
  if (status && status->tutorialpos == kTutorialShop && !m_finger && m_item.id == kTutorialItem) {
    const engine::Vec2 offset(0.0f, kFingerOffsetY);
    m_finger = newNamed<uiBase>("uiFinger", static_cast<engine::Node*>(this), static_cast<int>('D'),
                                &offset);
  }
}

uiItemListImp::UIListItem::~UIListItem() = default;

void uiItemListImp::UIListItem::dropFinger() {
  if (!m_finger) return;
  // The reference in m_finger keeps the finger alive until it has left its parent.
  m_finger->removeFromParent();
  m_finger = nullptr;
}

void uiItemListImp::UIListItem::checkStatus() {
  if (!m_layout) return;
  GameStatus* status = gameStatus();
  // Without a player state all three figures are 0: the gold is outlined blue, and the cost red
  // for an item whose cost is above 0.
  const std::int64_t money = status ? status->money : 0;
  const std::int64_t capacity = status ? status->cost : 0;
  const std::int64_t price = status ? status->getItemPrice(m_item) : 0;
  // Enabled first, so a row unlocked since the last call can be tapped again; the locked case
  // below turns it off.
  util::setEnable(m_layout, "BT_ITEM", true);
  if (status && status->isLockItem(m_item.id)) {
    if (engine::Node* picture = util::findChildByName(m_layout, "IM_ITEM", true))
      picture->setColor(engine::Color3B(100, 100, 100));
    util::setVisible(m_layout, "IM_ROCK", true);
    util::setEnable(m_layout, "BT_ITEM", false);
    util::setGrayScaleShader(m_layout, "IM_ITEM", true);
  } else {
    util::setVisible(m_layout, "IM_ROCK", false);
  }
  if (status && status->isNewItem(m_item.id)) {
    util::setVisible(m_layout, "IM_NEW", true);
  } else {
    util::setVisible(m_layout, "IM_NEW", false);
    dropFinger();
  }
  // Both comparisons are strict: a price of 300 is blue with 300 gold and red with 299.
  outline(m_layout, "TX_GOLD", money < price);
  outline(m_layout, "TX_COST", capacity < m_item.cost);
}

void uiItemListImp::UIListItem::touch(engine::Ref* sender,
                                      engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  if (!manager || !manager->isTouchEnd(sender, type)) return;
  dropFinger();
  // The row's own origin in world coordinates, from which the detail flies in.
  const engine::Vec2 at = convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
  uiBase* detail =
      newNamed<uiBase>("uiItemDetail", static_cast<engine::Node*>(this), static_cast<double>(at.x),
                       static_cast<double>(at.y), static_cast<const OBJ_ITEM*>(&m_item));
  // The detail goes under the panel, not under this row, so clearing the rows does not take it
  // away.
  if (detail && m_list) m_list->addChild(detail);
}

// ---- the panel

uiItemListImp::uiItemListImp(va_list args) {
  setName("uiItemList");
  (void)va_arg(args, void*);  // the creator, which adds the list itself
  m_root = shop::loadPage(kLayout, this);
  if (m_root) {
    util::setAllText(m_root, shop::messageText);
    m_list = dynamic_cast<engine::ui::ListView*>(util::findChildByName(m_root, "LS_ITEM", true));
    // Matches the starting value of m_tab, 0.
    util::setCheckSelected(m_root, tabName(1), true);
    for (int k = 1; k <= kTabs; ++k)
      if (auto* tab =
              dynamic_cast<engine::ui::CheckBox*>(util::findChildByName(m_root, tabName(k), true)))
        tab->addEventListener([this](engine::Ref* s, auto t) { selectedCheck(s, t); });
  }
  // Only registers the three handlers. No fill starts here, as the category is not known until
  // msgItemListOpen brings it.
  registActionStart<uiItemListImp, ACT_MenuInit>();
  registActionLoop<uiItemListImp, ACT_MenuInit>();
  registActionEnd<uiItemListImp, ACT_MenuInit>();
  registMessage<uiItemListImp, msgItemListOpen>();
  registMessage<uiItemListImp, msgItemListClose>();
  registMessage<uiItemListImp, msgItemBuy>();
}

const OBJECT* uiItemListImp::findGroup(const std::string& category) const {
  DataManager* data = DataManager::getReference();
  if (!data) return nullptr;
  // Themes are stored as separate objects with the rank in the name, other categories by name and
  // rank. With m_tab 2 the rank is 3, so a theme is looked up as "テーマ3" and another category by
  // its name and 3.
  const int star = m_tab + 1;
  if (category == kThemeCategory) return data->getObject(category + std::to_string(star));
  return data->getObject(category, star);
}

void uiItemListImp::requestFill() {
  ACT_MenuInit act;
  // The category is fixed in the action here, while the rank is read from m_tab when the action
  // starts.
  act.group = m_category;
  changeAction(act);
}

void uiItemListImp::setTab(int tab) {
  if (tab != m_tab) {
    // Clears the old rank's rows at once, ahead of the clearing when the new fill starts.
    if (m_list) m_list->removeAllItems();
    m_tab = tab;
    requestFill();
  }
  m_tab = tab;
  if (tab < 0 || tab >= kTabs || !m_root) return;
  // Makes the check boxes behave as one choice. It also runs when the tab has not changed, which
  // ticks a current tab again after a tap has unticked it.
  for (int k = 1; k <= kTabs; ++k) util::setCheckSelected(m_root, tabName(k), k == tab + 1);
}

void uiItemListImp::selectedCheck(engine::Ref* sender, engine::ui::CheckBox::EventType) {
  // Relies on the layout giving each tab its index from 0 as its tag.
  if (auto* tab = dynamic_cast<engine::Node*>(sender)) setTab(tab->getTag());
}

void uiItemListImp::message(msgItemListOpen& msg) {
  // Each opening begins at the first rank. This comes before the fill request below, since the
  // lookup uses m_tab.
  setTab(0);
  setVisible(true);
  setPosition(engine::Vec2(0.0f, kHiddenY));
  runAction(engine::Ease::sineOut(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.0f, 0.0f))));
  m_category = msg.group;
  // Replaces a rebuild the tab change may have asked for, which had the old category.
  requestFill();
  DataManager* data = DataManager::getReference();
  if (!m_root || !data) return;
  const bool theme = m_category == kThemeCategory;
  for (int k = 1; k <= kTabs; ++k) {
    const std::string digit = std::to_string(k);
    const bool exists = theme ? data->getObject(m_category + digit) != nullptr
                              : data->getObject(m_category, k) != nullptr;
    // A rank without a group has its tab hidden. Theme tabs all carry the five-star picture,
    // whatever their number.
    util::setVisible(m_root, tabName(k), exists);
    util::setImage(m_root, "star_" + digit,
                   "res/ui/star" + std::string(theme ? "5" : digit) + ".png");
  }
}

void uiItemListImp::message(msgItemListClose&) {
  runAction(engine::Sequence::create(
      {engine::Ease::sineOut(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.0f, kHiddenY))),
       engine::CallFunc::create([this] { setVisible(false); })}));
}

void uiItemListImp::message(msgItemBuy&) {
  // Rows are refreshed in place, not rebuilt. One purchase lowers the gold and so can change the
  // outline of other rows too.
  if (!m_list) return;
  for (engine::ui::Widget* item : m_list->getItems())
    if (auto* row = dynamic_cast<UIListItem*>(item)) row->checkStatus();
}

void uiItemListImp::action(ACT_MenuInit& act, call::ActionStart) {
  if (m_list) m_list->removeAllItems();
  // With no such group the item list stays empty, and the loop stops on its first pass.
  if (const OBJECT* group = findGroup(act.group)) act.items = group->items;
  act.cursor = 0;
}

void uiItemListImp::action(ACT_MenuInit& act, call::ActionLoop) {
  for (int i = 0; i < kRowsPerFrame; ++i) {
    // Tested before each row, so a fill can end in the middle of a frame: 14 items take 6, 6 and 2
    // rows, and the third frame then stops the action. A missing list view stops it as well.
    if (act.cursor >= act.items.size() || !m_list) {
      call::ActionReceiver::stopAction();
      return;
    }
    m_list->pushBackCustomItem(new UIListItem(this, act.items[act.cursor]));
    ++act.cursor;
  }
}

}  // namespace game
