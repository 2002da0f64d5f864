/// @file The money status.
#include "game/dlg/dlgMoneyStatusImp.h"

#include "engine/ui/LoadingBar.h"
#include "game/data/DataManager.h"
#include "game/data/GameStatus.h"
#include "game/scene/GameManager.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Registers the dialog under its name, so that other code can open it without knowing the class.
// The constructor does the rest in one pass: it builds the layout, reads two price multipliers
// from the game data, turns them into bar percentages and attaches itself to the UI node.
// Afterwards only the close button does anything.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgMoneyStatusImp>("game::dlgBase", "dlgMoneyStatus");
});

void setBar(engine::Node* layout, const char* name, float percent) {
  // A missing widget, or one of another type, gives null and its bar is skipped.
  auto* bar = dynamic_cast<engine::ui::LoadingBar*>(util::findChildByName(layout, name, true));
  if (bar) bar->setPercent(percent);
}
}  // namespace

// A multiplier of 4 gives (-0.4 + 1) * 100 = 60. Nothing is clamped here.
float dlgMoneyStatusImp::barPercent(float multiplier) { return (multiplier / -10.0f + 1.0f) * 100.0f; }

dlgMoneyStatusImp::dlgMoneyStatusImp(va_list /*args*/) {
  setName("dlgMoneyStatus");
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  util::setTouchEventListener(getLayout(), "BT_X",
                              [this](engine::Ref* s, auto t) { touchClose(s, t); });
  // Without a DataManager both stay at 10, which shows empty bars.
  float medium = 10.0f;
  float large = 10.0f;
  if (DataManager* data = DataManager::getReference()) {
    medium = data->gameData()->itemPriceMultM;
    large = data->gameData()->itemPriceMultL;
  }
  setBar(getLayout(), "BR_MID", barPercent(medium));
  setBar(getLayout(), "BR_BIG", barPercent(large));
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

void dlgMoneyStatusImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  GameManager* manager = GameManager::getReference();
  if (manager && manager->isTouchEnd(sender, type)) closeAnime();
}

}  // namespace game
