/// @file The full-screen button list of the developer scenes.
#include "devtools/DevButtonList.h"

#include <utility>

#include "engine/base/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "zul/System.h"

namespace test {

engine::ui::ListView* makeDevList(engine::Node* parent) {
  engine::ui::ListView* list = engine::ui::ListView::create();
  list->setTouchEnabled(true);
  list->setBounceEnabled(false);
  list->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  list->setBackGroundColor(engine::Color3B(0, 0, 0));
  list->setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  list->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  list->setPosition(engine::Vec2(0.0f, 0.0f));
  list->setItemsMargin(kDevListMargin);
  parent->addChild(list);
  return list;
}

engine::ui::Button* addDevButton(engine::ui::ListView* list, const std::string& label,
                                 std::function<void()> onTap) {
  engine::ui::Button* button = engine::ui::Button::create();
  button->setTitleText(label);
  button->setTitleFontSize(kDevButtonFontSize);
  button->addTouchEventListener(
      [onTap = std::move(onTap)](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && onTap) onTap();
      });
  list->pushBackCustomItem(button);
  return button;
}

}  // namespace test
