/// @file The developer's flag editor: story progress set by hand. Each story button counts a
/// set of guest milestones as played and sets story flags, then writes both flag files.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/ui/uiBase.h"
#include "zul/OneHandle.h"

namespace game {

class GameStatus;

/// Registered as "uiNetSaveDebug"; made by the debug panel with (panel, 0, 0), which it does
/// not read. "戻る" removes it at once; the story buttons leave it open and may be pressed
/// again, each press counting the milestones once more. Buttons act when a touch ends.
class uiNetSaveDebugImp : public uiBase {
 public:
  static constexpr const char* kName = "uiNetSaveDebug";
  static constexpr const char* kTitle = "フラグデバッグ";
  static constexpr const char* kTitleFont = "res/ui/font_main.otf";
  static constexpr float kTitleSize = 70.0f;
  static constexpr const char* kButtonImage = "res/ui/bt_off.png";
  static constexpr const char* kButtonFont = "res/ui/JKG-M_3.ttf";
  static constexpr float kButtonFontSize = 30.0f;
  static constexpr float kColumnStep = 300.0f;
  static constexpr float kRowStep = 150.0f;
  static constexpr float kFirstRowBelowTop = 300.0f;
  static constexpr int kRows = 7;

  using Callback = std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>;

  explicit uiNetSaveDebugImp(va_list args);

  engine::ui::Button* addButton(int row, const std::string& title, Callback callback);

  /// The milestones each story button counts, in order.
  static const std::vector<std::string>& companyMilestones();
  static std::vector<std::string> komachiMilestones();
  static std::vector<std::string> afterHalfMillionMilestones();

  /// What the story buttons do to the player state, saves included.
  static void markCompany(GameStatus& status);
  static void markKomachi(GameStatus& status);
  static void markAfterHalfMillion(GameStatus& status);

  zul::OneHandle handle() const { return m_handle.handle(); }

 protected:
  ~uiNetSaveDebugImp() override = default;

 private:
  zul::OneHandlePre m_handle;
  int m_rowCount[kRows] = {};
  engine::ui::Text* m_title = nullptr;  // child
};

}  // namespace game
