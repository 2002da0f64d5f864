/// @file The developer's station-type switcher: one row per station type with its figures;
/// choosing a row shows, around the current station, the scenery a station of that type would
/// draw. It is a preview: the stored station keeps its type, figures and scenery.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/ui/uiBase.h"

namespace game {

struct SYS_STATIONTYPE;
class GameStatus;

/// Registered as "uiBGDebug"; made by the debug panel with (panel, 0, 0), which it does not
/// read. A row acts when a touch on it ends, then the panel closes (one frame later).
class uiBGDebugImp : public uiBase {
 public:
  static constexpr const char* kName = "uiBGDebug";
  static constexpr const char* kLabel = "[p] [p] [p] 家[p] 仕[p] 遊[p] 旅[p] 間隔[p] +[p]";
  static constexpr float kTitleSize = 70.0f;
  static constexpr float kItemsMargin = 40.0f;

  explicit uiBGDebugImp(va_list args);

  void addMenu(const std::string& label, const SYS_STATIONTYPE* type);
  void onChoose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  engine::ui::ListView* getList() const { return m_list; }

  /// A row's text: id, sizes, terrains, then the house, work, play and travel figures, the
  /// spacing and the number of listed scenery items.
  static std::string rowLabel(const SYS_STATIONTYPE& type);
  /// Shows the type's scenery around the current station, drawn for a trial record that takes
  /// the current station's place, size and length and the type's figures; the current station
  /// and its save stay as they are.
  static void preview(GameStatus& status, const SYS_STATIONTYPE& type);

 protected:
  ~uiBGDebugImp() override = default;

 private:
  engine::ui::ListView* m_list = nullptr;  // child
};

}  // namespace game
