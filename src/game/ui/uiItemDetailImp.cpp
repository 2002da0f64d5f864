/// @file The item detail and purchase.
#include "game/ui/uiItemDetailImp.h"

#include "core/SaveSet.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/MoveActions.h"
#include "engine/action/TransformActions.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "game/scene/GameManager.h"
#include "game/scene/GameMessage.h"
#include "game/ui/NamedCreate.h"
#include "game/ui/ShopCommon.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Shows one item in full over a mask and carries out its purchase. The constructor fills the
// widgets from its own copy of the record and from the player state, then flies the panel in. The
// touch handlers read the player state afresh when tapped. A purchase runs in a fixed order: check
// gold, check capacity, place the item, save, close, then send msgItemBuy so that listeners see
// the finished state.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiItemDetailImp>("game::uiBase", "uiItemDetail");
});

constexpr float kFingerOffsetY = -15.0f;

bool completedTap(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}
}  // namespace

uiItemDetailImp::uiItemDetailImp(va_list args) {
  setName("UIItemDetail");
  (void)va_arg(args, void*);  // the row, which adds the detail where it belongs
  // Floats travel through a variadic call as doubles, so both coordinates are read as double. The
  // reads must keep the caller's order: pointer, x, y, record.
  const float x = static_cast<float>(va_arg(args, double));
  const float y = static_cast<float>(va_arg(args, double));
  // The pointer leads into the row's own member, so the copy frees the detail from the row's
  // lifetime. A null pointer leaves a default record.
  if (const auto* item = va_arg(args, const OBJ_ITEM*)) m_item = *item;
  setBlackMask(true, 128);
  m_root = engine::ui::LayoutLoader::instance().load(kLayout);
  if (!m_root) return;  // the loader has said why; the mask still keeps the list below quiet
  util::setAllText(m_root, shop::messageText);
  m_root->setPosition(engine::Vec2(x, y));
  m_root->setScale(kClosedScale);
  addChild(m_root);

  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  util::setWidgetText(m_root, "LA_0_data", m_item.name);
  util::setWidgetText(m_root, "LA_1_data", util::toStarString(m_item.star));
  util::setWidgetText(m_root, "LA_4_data", m_item.desc);
  util::setWidgetText(m_root, "LA_COST", util::toCommaFormat(m_item.cost));
  // Without a player state the price is shown as 0.
  util::setWidgetText(
      m_root, "LA_GOLD",
      util::toCommaFormat(static_cast<long>(status ? status->getItemPrice(m_item) : 0)));
  util::setImage(m_root, "IM_ITEM", "img/item/" + m_item.img);
  util::setTouchEventListener(m_root, "BT_X", [this](engine::Ref* s, auto t) { touchClose(s, t); });
  util::setTouchEventListener(m_root, "BT_BUY", [this](engine::Ref* s, auto t) { touchBuy(s, t); });

  // An empty icon name means the item has no attribute to show, so the two labels and two pictures
  // are hidden together.
  const std::string icon = shop::attributeIcon(m_item.attribute);
  for (const char* name : {"LA_ATTR", "IM_ATTR", "LA_ATTR_LIGHT", "IM_ATTR_LIGHT"})
    util::setVisible(m_root, name, !icon.empty());
  if (!icon.empty()) {
    util::setImage(m_root, "IM_ATTR", icon);
    util::setWidgetText(m_root, "LA_ATTR", util::toCommaFormat(m_item.workVal3));
    util::setWidgetText(m_root, "LA_ATTR_LIGHT", util::toCommaFormat(m_item.workVal4));
    if (engine::Node* light = util::findChildByName(m_root, "IM_ATTR_LIGHT", true))
      light->setColor(shop::attributeTint(m_item.attribute));
  }

  // Spawn runs the move and the growth from 0.01 to full size side by side, and the one ease
  // around both makes them overshoot and settle together.
  m_root->runAction(engine::Ease::backOut(engine::Spawn::create(
      {engine::MoveTo::create(
           kOpenSeconds, engine::Vec2(zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2)),
       engine::ScaleTo::create(kOpenSeconds, 1.0f)})));

  if (status && status->tutorialpos == kTutorialShop && !m_finger)
    if (engine::Node* buy = util::findChildByName(m_root, "BT_BUY", true)) {
      // The offset is passed by address, so it needs a named variable that outlives the call.
      const engine::Vec2 offset(0.0f, kFingerOffsetY);
      m_finger = newNamed<uiBase>("uiFinger", buy, static_cast<int>('D'), &offset);
    }
}

uiItemDetailImp::~uiItemDetailImp() {
  if (m_finger) m_finger->removeFromParent();
}

void uiItemDetailImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (completedTap(sender, type)) close();
}

void uiItemDetailImp::touchBuy(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  // Once a purchase has gone through, further taps end here, so one opening cannot pay twice.
  if (!completedTap(sender, type) || m_bought) return;
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  if (!status) return;
  if (status->tutorialpos == kTutorialShop) status->tutorialpos = kTutorialShop + 1;

  std::string error;
  // Gold is tested first, so a player short of both is told about gold. Exact amounts pass: with a
  // price of 500, 500 gold buys and 499 gives ERR002.
  if (status->money < status->getItemPrice(m_item))
    error = shop::messageText("ERR002");
  else if (status->cost < m_item.cost)
    error = shop::messageText("ERR004");
  if (!error.empty()) {
    // The cast below is unchecked, so the class registered as "dlgOk" must derive from
    // uiDialogBase.
    if (auto* box = newNamed<dlgBase>("dlgOk", static_cast<void*>(this),
                                      static_cast<double>(zul::System::RENDER_WIDTH2),
                                      static_cast<double>(zul::System::RENDER_HEIGHT2)))
      static_cast<uiDialogBase*>(box)->setMessage(error);
    return;
  }

  // m_bought is still false here, so the player may tap again.
  if (!status->addNewItem(m_item)) return;  // nothing could be placed, so nothing was paid
  m_bought = true;
  // The gold is gone from the player state now; saving at once keeps a background save of
  // the lower gold from ever standing without the item bought with it.
  {
    core::SaveSet set;
    data->gameSave();
    status->saveOpenItem();
    (void)status->commitSaves(set);  // a failure is logged and told there
  }
  // m_item is read again below, so close() must not destroy this object on the spot.
  close();
  if (GameManager* manager = GameManager::getReference())
    manager->openPopMessage(shop::fillFirst(shop::messageText("POP002"), m_item.name));
  // Sent after addNewItem() has changed the player state, because the item list recolours its rows
  // from that state on receipt.
  call::MessageSender<GameMessage>::instance().sendAllDirect(msgItemBuy());
  status->stationEdited = 1;
}

}  // namespace game
