/// @file The receiver of the rewards that belong to the station as a whole: the clock skipped to
/// five in the morning, and a free item draw.
#pragma once

#include <cstdarg>

#include "game/plug/plugBase.h"
#include "gc/SystemMessage.h"

namespace game {

/// Registered as "plugAdSystem"; the station scene makes it (reading no argument) and it lives
/// as long as the scene. A video that ended ("AdEnd", flag false) with the tag "TimeSkip5" sets
/// the clock to 05:00; with "GachaFree3" it grants the free draw (system flag "GachaFree").
/// Other tags belong to the dialogs that offered them.
class plugAdSystemImp : public plugBase, public gc::SystemMessage {
 public:
  static constexpr const char* kTimeSkipTag = "TimeSkip5";
  static constexpr const char* kGachaFreeTag = "GachaFree3";
  static constexpr float kTimeSkipHour = 5.0f;

  explicit plugAdSystemImp(va_list args);

  void message(gc::sysAdStatus& msg);

 protected:
  ~plugAdSystemImp() override = default;
};

}  // namespace game
