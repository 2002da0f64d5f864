/// @file The notice that a station has grown into a new station type.
#pragma once

#include <cstdarg>

#include "engine/ui/Widget.h"
#include "game/dlg/uiDialogBase.h"

namespace game {

/// Made by name ("dlgStationUpgrade") with the station (STATION*), which need not be the
/// current one; it opens from the screen centre and shows that station's type and influence.
class dlgStationUpgradeImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIStationUpgrade.csb";

  explicit dlgStationUpgradeImp(va_list args);

  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

 protected:
  ~dlgStationUpgradeImp() override = default;
};

}  // namespace game
