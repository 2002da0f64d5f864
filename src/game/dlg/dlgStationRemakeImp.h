/// @file The rebuild of a station with a new size and terrain, at a price that sponsors'
/// rewarded videos lower. The game clock stands still while it exists.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "engine/ui/Widget.h"
#include "game/dlg/dlgBase.h"
#include "gc/SystemMessage.h"
#include "util/CheckBoxGroup.h"

namespace engine::ui {
class CheckBox;
}

namespace game {

struct STATION;

/// Made by name ("dlgStationRemake") with (x, y, station index): the opening point and the
/// station to rebuild. Every video watched to its end with the tag "StationEx" raises the
/// sponsor count (kept as the system flag "StationRemake" until the next rebuild), and the
/// price is the full price divided by count + 1.
class dlgStationRemakeImp : public dlgBase, public gc::SystemMessage {
 public:
  static constexpr const char* kLayout = "res/UIStationRemake.csb";
  static constexpr const char* kFlag = "StationRemake";
  static constexpr const char* kRewardTag = "StationEx";
  static constexpr int kSponsorMax = 3;

  explicit dlgStationRemakeImp(va_list args);

  void onSelectChange(engine::ui::CheckBox* box);
  /// Grey sponsors for the ones still to come, coloured (with a pop) for the ones won.
  void renewal();
  /// The sponsor's reward: a video with this dialog's tag watched to its end.
  void message(gc::sysAdStatus& msg);
  void touchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchBuy(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
  void touchMovie(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

  int getSponsorCount() const { return m_count; }
  std::int64_t getPrice() const { return m_price; }
  int getSizeIndex() { return m_size.getSelecteIndex(); }
  int getTerrainIndex() { return m_terrain.getSelecteIndex(); }

 protected:
  ~dlgStationRemakeImp() override;
  using dlgBase::message;

 private:
  /// The station being rebuilt; null when the index names none.
  STATION* station();

  util::CheckBoxGroup m_size;
  util::CheckBoxGroup m_terrain;
  std::int64_t m_price = 0;
  int m_stationIndex = 0;
  int m_count = 0;
};

}  // namespace game
