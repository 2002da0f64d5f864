/// @file The money status: how far the item price multipliers of medium and large stations
/// have come down from their starting 10, as two bars.
#pragma once

#include <cstdarg>

#include "engine/ui/Widget.h"
#include "game/dlg/uiDialogBase.h"

namespace game {

/// Made by name ("dlgMoneyStatus"); whatever arguments come are not read, and the dialog
/// always opens from the screen centre. The bars are set once, when it opens.
class dlgMoneyStatusImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UIMoneyStatus.csb";

  /// The bar of a multiplier: 0 % at 10, 100 % at 0.
  static float barPercent(float multiplier);

  explicit dlgMoneyStatusImp(va_list args);

  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

 protected:
  ~dlgMoneyStatusImp() override = default;
};

}  // namespace game
