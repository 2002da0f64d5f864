/// @file The new station: the player names it, picks a size and a terrain, sees the price and
/// buys it, after which the game moves to the new station.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "engine/ui/Widget.h"
#include "game/dlg/dlgBase.h"
#include "util/CheckBoxGroup.h"

namespace engine::ui {
class CheckBox;
}

namespace game {

/// Made by name ("dlgStationCreate") with (x, y), the opening point. The tutorial finds it by
/// that node name.
class dlgStationCreateImp : public dlgBase {
 public:
  static constexpr const char* kLayout = "res/UIStationCreate.csb";
  /// Owning this many stations already, no further one can be bought.
  static constexpr int kStationMax = 50;

  explicit dlgStationCreateImp(va_list args);

  void onSelectChange(engine::ui::CheckBox* box);
  void nameChange(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchBuy(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  /// 0 for S, 1 for M, 2 for L, -1 while none is chosen.
  int getSizeIndex() { return m_size.getSelecteIndex(); }
  /// 0 plain, 1 mountain, 2 sea, -1 while none is chosen.
  int getTerrainIndex() { return m_terrain.getSelecteIndex(); }
  std::int64_t getPrice() const { return m_price; }

 protected:
  ~dlgStationCreateImp() override = default;

 private:
  /// The message of the first check that fails, "" when the purchase may go ahead.
  std::string purchaseError(const std::string& name);

  util::CheckBoxGroup m_size;
  util::CheckBoxGroup m_terrain;
  std::int64_t m_price = 0;
};

}  // namespace game
