/// @file The developer's debug panel: forty text buttons in seven rows that change the running
/// station directly (clock, weather, gold, cost, items, the station's figures, the ending, a
/// test train) or open the other developer tools, and, while it is open, every rewarded-video
/// status in an OK box.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "game/ui/uiBase.h"
#include "gc/SystemMessage.h"

namespace game {

/// Registered as "uiDebugPanel"; it reads no creation argument. Nothing in the game's menus
/// makes it: a developer makes it by name and adds it to the game manager's UI node of a
/// running station scene (devtools::openDebugPanel). Buttons act when a touch on them ends and
/// change the game state in memory only; the buttons that open another tool, and "戻る" and
/// "電車", remove the panel from its parent in their own callback.
class uiDebugPanelImp : public uiBase, public gc::SystemMessage {
 public:
  static constexpr const char* kName = "uiDebugPanel";
  static constexpr const char* kButtonImage = "res/ui/bt_off.png";
  static constexpr const char* kButtonFont = "res/ui/JKG-M_3.ttf";
  static constexpr float kButtonFontSize = 30.0f;
  static constexpr float kTitleMargin = 8.0f;  // room left each side of a button's title
  static constexpr float kColumnStep = 300.0f;
  static constexpr float kRowStep = 150.0f;
  static constexpr int kRows = 7;
  static constexpr float kPopFontSize = 40.0f;
  static constexpr float kPopAboveCentre = 65.0f;
  static constexpr float kPopFade = 3.0f;

  using Callback = std::function<void(engine::Ref*, engine::ui::Widget::TouchEventType)>;

  explicit uiDebugPanelImp(va_list args);

  /// Places one button at the end of a row (row 0 at the bottom).
  engine::ui::Button* addButton(int row, const std::string& label, Callback callback);
  /// A text at the screen centre that fades out over three seconds.
  void popMessage(const std::string& text);
  void message(gc::sysAdStatus& msg);

 protected:
  ~uiDebugPanelImp() override = default;

 private:
  void addButtons();
  /// Adds a button whose action runs when a touch on it ends.
  void onEnded(int row, const std::string& label, std::function<void()> action);
  /// Leaves the parent now; the panel lives on until the end of the frame.
  void closeNow();
  /// Opens a developer panel by name on the UI node, then leaves.
  void openTool(const char* name);

  int m_rowCount[kRows] = {};
};

namespace devtools {

/// Opens the debug panel on the UI node of the running station scene. False (with one log
/// line) when no station scene runs or the panel cannot be made.
bool openDebugPanel();

}  // namespace devtools
}  // namespace game
