/// @file What the developer list panels share.
#include "devtools/DevList.h"

#include "game/ui/uiBase.h"
#include "zul/System.h"

namespace game {
namespace devtools {

engine::ui::ListView* makeList(uiBase& panel, float margin) {
  engine::ui::ListView* list = engine::ui::ListView::create();
  list->setTouchEnabled(true);
  list->setBounceEnabled(false);
  list->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  list->setBackGroundColor(engine::Color3B(0, 0, 0));
  list->setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  list->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  list->setPosition(engine::Vec2(0.0f, 0.0f));
  list->setItemsMargin(margin);
  panel.addChild(list);
  return list;
}

engine::ui::Button* makeRow(const std::string& title, float fontSize) {
  engine::ui::Button* button = engine::ui::Button::create("", "", "");
  button->setTitleText(title);
  button->setTitleFontSize(fontSize);
  return button;
}

}  // namespace devtools
}  // namespace game
