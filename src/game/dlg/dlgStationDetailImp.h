/// @file The current station at a glance: its name (which the player may change), its type and
/// influence, and bars for experience, the four attributes and the limits they have reached.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "game/data/SysData.h"
#include "game/dlg/dlgBase.h"

namespace engine::ui {
class LoadingBar;
}

namespace game {

/// Made by name ("dlgStationDetail") with (x, y), the opening point. The tutorial waits for
/// that node name. The bars follow the station every frame; the type is the one it had when
/// the dialog opened.
class dlgStationDetailImp : public dlgBase {
 public:
  static constexpr const char* kLayout = "res/UIStationStatus.csb";
  /// What one tap on an attribute picture adds while the developer switch is on.
  static constexpr int kDebugAttributeStep = 1000;

  explicit dlgStationDetailImp(va_list args);

  void onExecute(float dt) override;
  void nameChange(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  /// A button with the sprite's own picture laid over it, so the sprite becomes tappable.
  void addButtonDebug(const std::string& spriteName, engine::ui::Widget::TouchCallback onTouch);

 protected:
  ~dlgStationDetailImp() override = default;

 private:
  enum Bar { kExp, kHome, kWork, kPlay, kTravel, kBarNum };

  void setLimitBars();

  SYS_STATIONTYPE m_type;
  engine::ui::LoadingBar* m_bars[kBarNum] = {};  // in the layout
};

}  // namespace game
