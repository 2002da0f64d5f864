/// @file The sliding list panels' shared steps.
#include "game/ui/ListPanel.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/Ease.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveActions.h"
#include "engine/ui/LayoutLoader.h"
#include "game/data/DataManager.h"
#include "game/scene/GameManager.h"
#include "game/ui/uiBase.h"
#include "util/WidgetUtil.h"
#include "zul/System.h"

namespace game {
namespace listpanel {

// Gives sliding list panels their common steps: the layout is loaded and fitted to the screen
// width, the panel moves between kHidden and the origin, and touch is held off for a while. The
// functions keep no state of their own; they work on the panel passed in and on the shared
// managers, and the lookups return a fallback when a manager or list is missing.
engine::Node* loadLayout(uiBase& panel, const std::string& file,
                         engine::ui::Widget::TouchCallback onReturn) {
  engine::Node* layout = engine::ui::LayoutLoader::instance().load(file);
  if (!layout) return nullptr;
  layout->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  layout->setPosition(engine::Vec2(0.0f, 0.0f));
  panel.addChild(layout);
  const float w = zul::System::RENDER_WIDTH;
  // Only widths follow the screen; heights stay as the file has them. A part that is not found is
  // passed over.
  if (engine::Node* top = util::findChildByName(layout, "IM_TOP", true))
    top->setContentSize(engine::Size(w, top->getContentSize().height));
  if (engine::Node* list = util::findChildByName(layout, "LS_ITEM", true))
    list->setContentSize(engine::Size(w - 60.0f, list->getContentSize().height));
  if (engine::Node* back = util::findChildByName(layout, "BT_RETURN", true)) back->setPositionX(w - 20.0f);
  util::setTouchEventListener(layout, "BT_RETURN", std::move(onReturn));
  return layout;
}

void slideIn(uiBase& panel) {
  // Placed at kHidden first, because MoveTo starts from wherever the panel is.
  panel.setPosition(kHidden);
  panel.runAction(engine::Ease::bounceOut(engine::MoveTo::create(kSlideSeconds, engine::Vec2(0.0f, 0.0f))));
}

void slideOutAndClose(uiBase& panel) {
  uiBase* self = &panel;
  // The sequence closes the panel only after the slide has ended. The panel runs the action
  // itself, so self is still there when the callback comes.
  panel.runAction(engine::Sequence::create(
      {engine::Ease::bounceOut(engine::MoveTo::create(kSlideSeconds, kHidden)),
       engine::CallFunc::create([self] { self->close(); })}));
}

// Touch is not switched on again here: the wait callback has to do it. The timer belongs to the
// panel, so the panel must stay alive and running until kInputWait has passed.
void lockInput(uiBase& panel, const std::string& key, std::function<void(float)> wait) {
  if (GameManager* manager = GameManager::getReference()) manager->setTouchEnable(false);
  panel.scheduleOnce(std::move(wait), kInputWait, key);
}

bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  return manager && manager->isTouchEnd(sender, type);
}

std::string message(const std::string& id) {
  DataManager* data = DataManager::getReference();
  // Without a data manager the id itself serves as the text.
  return data ? data->getMessage(id) : id;
}

engine::Node* uiNode() {
  GameManager* manager = GameManager::getReference();
  return manager ? manager->getUINode() : nullptr;
}

engine::ui::ListView* listOf(engine::Node* layout) {
  // Null both when there is no LS_ITEM and when it is not a list view; scrollOf accepts that null
  // and answers (0, 0).
  return dynamic_cast<engine::ui::ListView*>(util::findChildByName(layout, "LS_ITEM", true));
}

engine::Vec2 scrollOf(engine::ui::ListView* list) {
  return list ? list->getInnerContainerPosition() : engine::Vec2(0.0f, 0.0f);
}

}  // namespace listpanel
}  // namespace game
