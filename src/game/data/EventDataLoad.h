/// @file Reader of the event table.
#pragma once

#include <vector>

#include "game/data/EventGuest.h"
#include "game/data/SystemDataLoad.h"

namespace game {

/// "guest" and "station" elements each append one event to the list of their kind, in file
/// order; nothing is merged. Nothing of the system table is read from this file.
class EventDataLoad : public SystemDataLoad {
 public:
  void startElement(const char* name, const char** atts) override;

  std::vector<EVENT_GUEST> m_guest;
  std::vector<EVENT_GUEST> m_station;
};

}  // namespace game
