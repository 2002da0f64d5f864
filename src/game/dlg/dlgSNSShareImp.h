/// @file The screenshot share window: the picture just taken, with posting to the two social
/// networks and saving to the pictures folder.
#pragma once

#include <cstdarg>
#include <string>

#include "game/dlg/uiDialogBase.h"

namespace game {

/// Made by name ("dlgSNSShare") with the picture's path (const char*). It stays open after a
/// post or a save, so the player can use several in turn.
class dlgSNSShareImp : public uiDialogBase {
 public:
  static constexpr const char* kLayout = "res/UISNSShare.csb";
  static constexpr const char* kShareText = "SYS010";

  explicit dlgSNSShareImp(va_list args);

  void touchTwitter(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchFB(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchSave(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  const std::string& getPicture() const { return m_picture; }

 protected:
  /// The next screenshot is written to the same file: its cached picture must not outlive us.
  ~dlgSNSShareImp() override;

 private:
  bool tapped(engine::Ref* sender, engine::ui::Widget::TouchEventType type) const;

  std::string m_picture;
};

}  // namespace game
