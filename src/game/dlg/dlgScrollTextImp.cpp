/// @file A titled long text in a vertical scroll view.
#include "game/dlg/dlgScrollTextImp.h"

#include <algorithm>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/scene/GameManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Registers the dialog under its name, then shows one message as the title and another as a body
// of any length. The constructor builds the layout, joins the UI node and fills both texts, while
// setBody fits the text box and the scroll range to the wrapped body.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgScrollTextImp>("game::dlgBase", "dlgScrollText");
});

// A null id becomes an empty string, because building a std::string from a null pointer is
// undefined behaviour.
std::string argText(va_list args) {
  const char* text = va_arg(args, const char*);
  return text ? text : "";
}
}  // namespace

dlgScrollTextImp::dlgScrollTextImp(va_list args) {
  std::string titleId = argText(args);
  std::string textId = argText(args);
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  util::setTouchEventListener(getLayout(), "BT_X",
                              [this](engine::Ref* s, auto t) { touchClose(s, t); });
  if (engine::Node* ui = uiNode()) ui->addChild(this);
  util::setWidgetText(getLayout(), "TX_TITLE", message(titleId));
  setBody(message(textId));
}

void dlgScrollTextImp::setBody(const std::string& text) {
  auto* body = dynamic_cast<engine::ui::Text*>(util::findChildByName(getLayout(), "TX_TEXT", true));
  if (!body) return;
  body->setString(text);
  float width = body->getContentSize().width;
  // The width is fixed and the height left open, so the label's content height can be measured
  // after wrapping.
  body->getLabel()->setDimensions(width, 0);
  // A box 600 high stays at 600 for a label of 200 and grows to 1400 for a label of 1400.
  float height = std::max(body->getContentSize().height, body->getLabel()->getContentSize().height);
  body->setContentSize(engine::Size(width, height));
  body->setPosition(0, height);
  auto* view =
      dynamic_cast<engine::ui::ScrollView*>(util::findChildByName(getLayout(), "SV_BASE", true));
  if (view) view->setInnerContainerSize(engine::Size(kInnerWidth, height));
}

void dlgScrollTextImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  if (!manager || !manager->isTouchEnd(sender, type)) return;
  closeAnime();
}

}  // namespace game
