/// @file The developer's status overlay: one semi-transparent text in the upper left corner,
/// rebuilt every frame from the player state, showing one of three pages of figures; a tap
/// turns the page.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/dlg/dlgBase.h"

namespace game {

class GameStatus;

/// Registered as "dlgDebugStatus" and made with no arguments; it adds itself to the UI node
/// above the panels and dialogs. It loads no layout and keeps its mask invisible and off, so
/// only its text takes touches and the station stays playable beneath it. It changes nothing.
class dlgDebugStatusImp : public dlgBase {
 public:
  static constexpr const char* kName = "dlgDebugStatus";
  static constexpr const char* kFont = "res/ui/font_main.otf";
  static constexpr float kFontSize = 30.0f;
  static constexpr float kBelowTop = 200.0f;
  static constexpr int kZOrder = 1000;
  static constexpr int kPages = 3;
  /// Each line is formatted into this much room before it is appended.
  static constexpr int kLineBuffer = 15000;

  explicit dlgDebugStatusImp(va_list args);

  void onExecute(float dt) override;
  void onTouch(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  int getPage() const { return m_page; }
  engine::ui::Text* getText() const { return m_text; }

  /// The text of a page for the player state as it stands.
  static std::string pageText(int page, GameStatus& status);

 private:
  engine::ui::Text* m_text = nullptr;  // child
  int m_page = 0;
};

}  // namespace game
