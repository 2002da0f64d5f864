/// @file The notice that a station has grown into a new station type.
#include "game/dlg/dlgStationUpgradeImp.h"

#include "game/data/GameStatus.h"
#include "game/dlg/StationDialogSupport.h"
#include "util/WidgetUtil.h"
#include "zul/ClassRegistry.h"
#include "zul/StaticInit.h"
#include "zul/System.h"

namespace game {
namespace {
// Registers the notice under its name at start-up; the constructor then fills and shows it, and
// its close button starts the closing animation.
const zul::StaticInit s_init([] {
  zul::EntryArgClass<dlgBase, dlgStationUpgradeImp>("game::dlgBase", "dlgStationUpgrade");
});
}  // namespace

dlgStationUpgradeImp::dlgStationUpgradeImp(va_list args) {
  const STATION* station = va_arg(args, STATION*);
  setBlackMask(true, 128);
  create(kLayout, zul::System::RENDER_WIDTH2, zul::System::RENDER_HEIGHT2);
  localize();
  engine::Node* layout = getLayout();
  util::setTouchEventListener(layout, "BT_X", [this](engine::Ref* b, auto t) { touchClose(b, t); });
  // With a null station the notice still opens, and both labels keep what the layout and
  // localize() gave them.
  if (station) {
    util::setWidgetText(layout, "LB_1_data", message(station->stationTypeID));
    // The influence text comes from the game status, so without one only the type label is filled.
    if (GameStatus* s = stationdlg::status())
      util::setWidgetText(layout, "LB_2_data", s->getInfluenceDesc(*station));
  }
  if (engine::Node* ui = uiNode()) ui->addChild(this);
}

void dlgStationUpgradeImp::touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
  if (!stationdlg::tapped(sender, type)) return;
  closeAnime();
}

}  // namespace game
