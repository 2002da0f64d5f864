/// @file The edit-mode panel.
#include "game/ui/uiEditPanelImp.h"

#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/dlg/uiDialogBase.h"
#include "game/obj/objPutBase.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameManager.h"
#include "game/ui/NamedCreate.h"
#include "game/ui/ShopCommon.h"
#include "game/ui/uiItemTypeList.h"
#include "gc/SceneManager.h"
#include "util/TextUtil.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/MessageSender.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Ties the edit toolbar, the two shop pages and the pop-up into one panel driven by messages and
// taps. The constructor builds the parts while the panel is hidden; a part that cannot be made
// stays null and is skipped from then on. msgEditMode puts the parts in their start places and
// slides them in, and msgStationMode sends them out. A tap turns into a broadcast, a page change
// or, on the toolbar page's way back, a check of the station before the play mode starts. Page
// slides take a touch lock that is counted here.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<uiBase, uiEditPanelImp>("game::uiBase", "uiEditPanel");
});

using Touch = engine::ui::Widget::TouchEventType;

// Without a game manager no tap counts as completed, so the buttons do nothing.
bool completedTap(engine::Ref* sender, Touch type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

engine::FiniteTimeAction* bounce(engine::ActionInterval* move) { return engine::Ease::bounceOut(move); }

template <class Msg>
void broadcast(const Msg& msg) {
  call::MessageSender<GameMessage>::instance().sendAllDirect(msg);
}

/// The play mode again, in the running scene.
void startPlayMode() {
  gc::SceneManager* scenes = gc::SceneManager::getReference();
  engine::Scene* scene = scenes ? scenes->nowScene() : nullptr;
  if (!scene) return;
  if (plugBase* play = newNamed<plugBase>("plugPlayMode", static_cast<void*>(scene)))
    scene->addChild(play);
}
}  // namespace

uiEditPanelImp::uiEditPanelImp(va_list args) {
  setName("EditPanel");
  (void)va_arg(args, void*);  // the scene, which adds the panel to its UI node
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;

  m_toolbar = engine::ui::LayoutLoader::instance().load(kToolbarLayout);
  if (m_toolbar) {
    m_toolbar->setPosition(engine::Vec2(w, h));
    addChild(m_toolbar);
    util::setTouchEventListener(m_toolbar, "BT_DUST", [this](engine::Ref* s, Touch t) { onDust(s, t); });
    // Both buttons start disabled, and msgEditMode disables them again, so each edit session
    // begins without them.
    util::setEnable(m_toolbar, "BT_DUST", false);
    util::setTouchEventListener(m_toolbar, "BT_ROT", [this](engine::Ref* s, Touch t) { onRot(s, t); });
    util::setEnable(m_toolbar, "BT_ROT", false);
  }

  // The argument travels through a variable argument list, which converts no pointers, so the cast
  // to the base type has to happen here.
  m_typeList = dynamic_cast<uiItemTypeList*>(
      newNamed<uiBase>("uiItemTypeList", static_cast<engine::Node*>(this)));
  if (m_typeList) {
    addChild(m_typeList);
    util::setTouchEventListener(m_typeList, "BT_RETURN", [this](engine::Ref* s, Touch t) { onReturn(s, t); });
    if (auto* list = dynamic_cast<engine::ui::ListView*>(util::findChildByName(m_typeList, "LS_ITEM", true)))
      list->addEventListener([this](engine::Ref* s, engine::ui::ListView::EventType t) { onTypeSelect(s, t); });
  }

  m_itemList = newNamed<uiBase>("uiItemList", static_cast<void*>(this));
  if (m_itemList) {
    // The item page is not shown directly by this panel: onTypeSelect broadcasts msgItemListOpen
    // with the chosen group, and onItemReturn broadcasts msgItemListClose.
    m_itemList->setVisible(false);
    addChild(m_itemList);
    util::setTouchEventListener(m_itemList, "BT_RETURN",
                                [this](engine::Ref* s, Touch t) { onItemReturn(s, t); });
  }

  m_pop = engine::ui::LayoutLoader::instance().load(kPopLayout);
  if (m_pop) {
    m_pop->setPosition(engine::Vec2(0.0f, h - kPopBelowTop));
    m_pop->setVisible(false);
    util::setAllText(m_pop, shop::messageText);
    addChild(m_pop);
  }
  setVisible(false);
  registMessage<uiEditPanelImp, msgStationMode>();
  registMessage<uiEditPanelImp, msgEditMode>();
  registMessage<uiEditPanelImp, msgItemEditSelect>();
}

uiEditPanelImp::~uiEditPanelImp() {
  // A panel taken down mid-slide gives back the locks it still holds.
  while (m_locks > 0) unlockInput();
}

// A lock is counted only when a manager was there to take it, so m_locks is the number of
// setTouchEnable(true) calls this panel still owes.
void uiEditPanelImp::lockInput() {
  if (GameManager* manager = GameManager::getReference()) {
    manager->setTouchEnable(false);
    ++m_locks;
  }
}

void uiEditPanelImp::unlockInput() {
  if (m_locks <= 0) return;
  // Counted down before the manager is looked up, so the destructor's loop ends even when the
  // manager is already gone.
  --m_locks;
  if (GameManager* manager = GameManager::getReference()) manager->setTouchEnable(true);
}

void uiEditPanelImp::onDust(engine::Ref* sender, Touch type) {
  if (completedTap(sender, type)) broadcast(msgItemDust());
}

void uiEditPanelImp::onRot(engine::Ref* sender, Touch type) {
  if (completedTap(sender, type)) broadcast(msgItemRot());
}

void uiEditPanelImp::onReturn(engine::Ref* sender, Touch type) {
  if (!completedTap(sender, type)) return;
  DataManager* data = DataManager::getReference();
  GameStatus* status = data ? data->gameData() : nullptr;
  // An unedited station, or one without game data, needs no check and no question: the play mode
  // starts at once.
  if (!status || !status->stationEdited) {
    startPlayMode();
    return;
  }
  bool overlap = false;
  // The walk cannot be broken off, so after the first hit the remaining pieces return early.
  // putCheck() has to come before isPutHit() is read, and one overlapping piece is enough to
  // refuse the return.
  objPutBase::List::instance().forEach([&overlap](objPutBase& facility) {
    // Pieces on their way out no longer stand in the station.
    if (overlap || facility.isClosed() || !facility.getParent()) return;
    facility.putCheck();
    overlap = facility.isPutHit();
  });
  const float cx = zul::System::RENDER_WIDTH2, cy = zul::System::RENDER_HEIGHT2;
  if (overlap) {
    if (auto* box = dynamic_cast<uiDialogBase*>(newNamed<dlgBase>(
            "dlgOk", static_cast<void*>(this), static_cast<double>(cx), static_cast<double>(cy))))
      box->setMessage(shop::messageText("ERR005"));
    return;
  }
  engine::Vec2 from(cx, cy);
  auto* button = dynamic_cast<engine::Node*>(sender);
  // A node's position is in its parent's coordinates, so the parent converts it to the screen. The
  // dialog gets this point, or the screen centre when the sender is no node or has no parent.
  if (button && button->getParent())
    from = button->getParent()->convertToWorldSpace(button->getPosition());
  // The play mode now waits for the dialog: its first callback starts it, its second leaves the
  // edit mode as it is. Neither captures the panel, so they do not depend on it being alive.
  if (auto* update = dynamic_cast<uiDialogBase*>(newNamed<dlgBase>(
          "dlgStationUpdate", static_cast<void*>(this), static_cast<double>(from.x),
          static_cast<double>(from.y))))
    update->setReturn([] { startPlayMode(); }, [] {});
}

void uiEditPanelImp::onTypeSelect(engine::Ref* sender, engine::ui::ListView::EventType type) {
  // Other list events are dropped, so a choice plays its sound and opens its group once, when the
  // selection ends.
  if (type != engine::ui::ListView::EventType::ON_SELECTED_ITEM_END) return;
  shop::playPush();
  auto* list = dynamic_cast<engine::ui::ListView*>(sender);
  engine::ui::Widget* row = list ? list->getItem(list->getCurSelectedIndex()) : nullptr;
  if (!row || !m_typeList) return;
  // The row's name is the group that msgItemListOpen carries. It is copied here, so the broadcast
  // after closeView() does not depend on the row.
  const std::string group = row->getName();
  // Taken before the slide starts and given back by the last step of its sequence, after
  // kPageSeconds, so that no second row can be chosen while the page moves right.
  lockInput();
  m_typeList->runAction(engine::Sequence::create(
      {engine::Ease::sineOut(engine::MoveTo::create(
           kPageSeconds, engine::Vec2(zul::System::RENDER_WIDTH, 0.0f))),
       engine::CallFunc::create([this] { unlockInput(); })}));
  m_typeList->closeView();
  broadcast(msgItemListOpen(group));
}

void uiEditPanelImp::onItemReturn(engine::Ref* sender, Touch type) {
  if (!completedTap(sender, type) || !m_typeList) return;
  // The page is updated while it still stands off to the right, before it slides back to x = 0.
  m_typeList->updateView();
  lockInput();
  m_typeList->runAction(engine::Sequence::create(
      {engine::Ease::sineOut(engine::MoveTo::create(kPageSeconds, engine::Vec2(0.0f, 0.0f))),
       engine::CallFunc::create([this] { unlockInput(); })}));
  broadcast(msgItemListClose());
}

void uiEditPanelImp::message(msgEditMode&) {
  const float w = zul::System::RENDER_WIDTH, h = zul::System::RENDER_HEIGHT;
  stopAllActions();  // a pending hide from the last return must not hide the new edit mode
  setVisible(true);
  if (m_toolbar) {
    util::setEnable(m_toolbar, "BT_DUST", false);
    util::setEnable(m_toolbar, "BT_ROT", false);
    m_toolbar->stopAllActions();
    // The slide below is relative, so the start must be set exactly, after any old slide is
    // stopped. At a height of 720 the toolbar goes from 890 down to 720; from a half-finished
    // slide it would stop at the wrong height.
    m_toolbar->setPosition(engine::Vec2(w, h + kToolbarRise));
    m_toolbar->runAction(
        bounce(engine::MoveBy::create(kSlideSeconds, engine::Vec2(0.0f, -kToolbarRise))));
  }
  if (m_typeList) {
    m_typeList->updateView();
    m_typeList->stopAllActions();
    m_typeList->setPosition(engine::Vec2(0.0f, kListHiddenY));
    m_typeList->runAction(bounce(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.0f, 0.0f))));
  }
  if (m_pop) {
    m_pop->stopAllActions();
    // Takes back the shift to the left that msgStationMode gave the pop-up. Whether it shows is
    // left to msgItemEditSelect.
    m_pop->setPosition(engine::Vec2(0.0f, h - kPopBelowTop));
  }
}

void uiEditPanelImp::message(msgStationMode&) {
  // The toolbar and the pop-up move by a distance, not to a place, so they count on resting where
  // msgEditMode put them; the type list moves to a fixed place from anywhere.
  if (m_toolbar)
    m_toolbar->runAction(bounce(engine::MoveBy::create(kSlideSeconds, engine::Vec2(0.0f, kToolbarRise))));
  if (m_pop) m_pop->runAction(bounce(engine::MoveBy::create(kSlideSeconds, engine::Vec2(kPopAway, 0.0f))));
  if (m_typeList) {
    m_typeList->runAction(bounce(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.0f, kListHiddenY))));
    m_typeList->closeView();
  }
  // The wait equals the slide time, so the panel disappears only after its parts have left. It
  // runs on the panel itself, which is why stopAllActions() on the panel cancels it.
  runAction(engine::Sequence::create({engine::DelayTime::create(kSlideSeconds),
                                      engine::CallFunc::create([this] { setVisible(false); })}));
}

void uiEditPanelImp::message(msgItemEditSelect& msg) {
  if (!m_pop) return;
  // A message without an object means that nothing is selected.
  if (!msg.object) {
    m_pop->setVisible(false);
    return;
  }
  m_pop->setVisible(true);
  const OBJ_ITEM& item = msg.object->getSTATION_OBJ().item;
  util::setWidgetText(m_pop, "LA_0_data", item.name);
  util::setWidgetText(m_pop, "LA_COST", util::toCommaFormat(item.cost));
  // An item with 3 stars shows SP_STAR1 to SP_STAR3 and hides SP_STAR4 to SP_STAR6; a value of 0
  // hides all six.
  for (int k = 1; k <= kStars; ++k)
    util::setVisible(m_pop, shop::fillFirst("SP_STAR[p]", std::to_string(k)), item.star >= k);
  const std::string icon = shop::attributeIcon(item.attribute);
  // The pop-up is reused for each selection, so these four are switched both ways. Without an icon
  // for the attribute they are hidden and the rest is skipped.
  for (const char* name : {"LA_ATTR", "IM_ATTR", "LA_ATTR_LIGHT", "IM_ATTR_LIGHT"})
    util::setVisible(m_pop, name, !icon.empty());
  if (icon.empty()) return;
  util::setImage(m_pop, "IM_ATTR", icon);
  // workVal3 stands beside the attribute's icon, workVal4 beside the light icon, which is tinted
  // by attribute rather than given another image.
  util::setWidgetText(m_pop, "LA_ATTR", util::toCommaFormat(item.workVal3));
  util::setWidgetText(m_pop, "LA_ATTR_LIGHT", util::toCommaFormat(item.workVal4));
  if (engine::Node* light = util::findChildByName(m_pop, "IM_ATTR_LIGHT", true))
    light->setColor(shop::attributeTint(item.attribute));
}

}  // namespace game
