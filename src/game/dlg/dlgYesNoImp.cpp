/// @file The message boxes.
#include "game/dlg/dlgYesNoImp.h"

#include "engine/base/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/DataManager.h"
#include "game/scene/GameManager.h"
#include "util/FontSprite.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"

namespace game {
namespace {
// Shows a message with one or two buttons and hands the answer to a callback. The base constructor
// builds the common layout and binds all three buttons; the OK and help forms then only change
// which of them are visible and how the text is aligned. Yes and OK go through touchYes(), no
// through touchNo(), and both end in answer(), which runs the stored callback and closes the box.
// Message and callbacks are set after construction, and a button without a callback just closes.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgYesNoImp>("game::dlgBase", "dlgYesNo");
  zul::EntryArgClass<dlgBase, dlgOkImp>("game::dlgBase", "dlgOk");
  zul::EntryArgClass<dlgBase, dlgHelpImp>("game::dlgBase", "dlgHelp");
});

util::MojiMap iconMap() {
  util::MojiMap icons;
  if (DataManager* data = DataManager::getReference())
    for (const auto& entry : data->getSysMojiMap()) icons[entry.first] = entry.second;
  return icons;
}
}  // namespace

dlgYesNoImp::dlgYesNoImp(va_list args) {
  (void)va_arg(args, void*);  // the creator, which these boxes do not need
  // Separate statements fix the reading order, x before y. Floats arrive as doubles in variable
  // arguments.
  float x = static_cast<float>(va_arg(args, double));
  float y = static_cast<float>(va_arg(args, double));
  setBlackMask(true, 128);
  create(kLayout, x, y);
  localize();
  engine::Node* layout = getLayout();
  util::setTouchEventListener(layout, "BT_YES", [this](engine::Ref* s, auto t) { touchYes(s, t); });
  util::setTouchEventListener(layout, "BT_OK", [this](engine::Ref* s, auto t) { touchYes(s, t); });
  util::setTouchEventListener(layout, "BT_NO", [this](engine::Ref* s, auto t) { touchNo(s, t); });
  // OK is already bound above, so the one-button forms need no handler of their own.
  util::setVisible(layout, "BT_OK", false);
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

void dlgYesNoImp::setMessage(std::string text) {
  engine::Label* label = util::setWidgetText(getLayout(), "TX_MSG", text);
  // Comes after the text is set, as the icons stand in for characters of it.
  if (label) util::setLabelMojiIcon(label, iconMap());
}

void dlgYesNoImp::setReturn(std::function<void()> yes, std::function<void()> no) {
  m_yes = std::move(yes);
  m_no = std::move(no);
}

void dlgYesNoImp::touchYes(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  answer(sender, type, true);
}

void dlgYesNoImp::touchNo(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  answer(sender, type, false);
}

void dlgYesNoImp::answer(engine::Ref* sender, engine::ui::Widget::TouchEventType type, bool yes) {
  GameManager* manager = GameManager::getReference();
  if (!manager || !manager->isTouchEnd(sender, type)) return;
  // A tap that ends on a closing box (another finger began it) is a late answer.
  if (isClosing()) return;
  // The callback may drop the last other reference to this box, and closeAnime() still has to run
  // on it afterwards.
  engine::RefPtr<dlgYesNoImp> keep(this);
  // A copy: the callback may set new ones on this box while it runs.
  std::function<void()> callback = yes ? m_yes : m_no;
  if (callback) callback();
  closeAnime();
}

void dlgYesNoImp::showOkOnly() {
  util::setVisible(getLayout(), "BT_OK", true);
  util::setVisible(getLayout(), "BT_YES", false);
  util::setVisible(getLayout(), "BT_NO", false);
}

dlgOkImp::dlgOkImp(va_list args) : dlgYesNoImp(args) { showOkOnly(); }

// The base constructor has already read the arguments from args, so nothing more may be read from
// it here.
dlgHelpImp::dlgHelpImp(va_list args) : dlgYesNoImp(args) {
  showOkOnly();
  auto* text = dynamic_cast<engine::ui::Text*>(util::findChildByName(getLayout(), "TX_MSG", true));
  if (text) text->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
}

}  // namespace game
