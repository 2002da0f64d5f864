/// @file The full-screen button list of the developer scenes.
#include "devtools/DevButtonList.h"

#include <utility>

#include "devtools/DevMenu.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace test {

// Builds a styled list under the given parent and fills it with text buttons, each holding the
// action it runs on release.
engine::ui::ListView* makeDevList(engine::Node* parent) {
  engine::ui::ListView* list = engine::ui::ListView::create();
  devtools::styleBlackList(*list, kDevListMargin);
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
        // An empty onTap is legal and makes a button that does nothing; without the check, calling
        // an empty std::function would throw.
        if (type == engine::ui::Widget::TouchEventType::ENDED && onTap) onTap();
      });
  list->pushBackCustomItem(button);
  return button;
}

}  // namespace test
