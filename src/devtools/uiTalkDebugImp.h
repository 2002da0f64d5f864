/// @file The developer's talk player: every talk scene of the master data by name in a
/// full-screen list; tapping one plays it and closes the list.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/ui/uiBase.h"

namespace game {

/// Registered as "uiTalkDebug"; made by the debug panel with (panel, 0, 0), which it does not
/// read. A row acts when a touch on it ends: the talk of the row's title starts and the panel
/// is removed at once. It has no other way out.
class uiTalkDebugImp : public uiBase {
 public:
  static constexpr const char* kName = "uiTalkDebug";
  static constexpr float kTitleSize = 70.0f;
  static constexpr float kItemsMargin = 40.0f;

  explicit uiTalkDebugImp(va_list args);

  void addMenu(const std::string& title, const char* userData);
  void onPlay(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  engine::ui::ListView* getList() const { return m_list; }

 protected:
  ~uiTalkDebugImp() override = default;

 private:
  engine::ui::ListView* m_list = nullptr;  // child
};

}  // namespace game
