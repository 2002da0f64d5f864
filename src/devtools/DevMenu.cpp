/// @file What the developer scenes build their lists from.
#include "devtools/DevMenu.h"

#include "gc/NodeBase.h"
#include "zul/System.h"

namespace devtools {

void styleBlackList(engine::ui::ListView& list, float margin) {
  list.setTouchEnabled(true);
  list.setBounceEnabled(false);
  list.setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
  list.setBackGroundColor(engine::Color3B(0, 0, 0));
  list.setContentSize(engine::Size(zul::System::RENDER_WIDTH, zul::System::RENDER_HEIGHT));
  list.setAnchorPoint(engine::Vec2(0.0f, 0.0f));
  list.setPosition(0.0f, 0.0f);
  list.setItemsMargin(margin);
}

engine::ui::ListView* addBlackList(engine::Node* parent, float margin) {
  auto* list = new gc::NodeBase<engine::ui::ListView>();
  styleBlackList(*list, margin);
  // A menu shorter than the screen stands in its middle, so its first entry is not cut off.
  list->setCentredWhenShort(true);
  parent->addChild(list);
  return list;
}

engine::ui::Button* titleButton(const std::string& title, const std::string& fontFile,
                                float fontSize) {
  engine::ui::Button* button = engine::ui::Button::create("", "", "");
  if (!fontFile.empty()) button->setTitleFontName(fontFile);
  button->setTitleText(title);
  button->setTitleFontSize(fontSize);
  return button;
}

}  // namespace devtools
