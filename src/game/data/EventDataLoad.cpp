/// @file Reader of the event table.
#include "game/data/EventDataLoad.h"

#include <cstring>

namespace game {

// Appends one event for each "guest" or "station" element and skips all others; both kinds are
// filled from the same attributes.
void EventDataLoad::startElement(const char* name, const char** atts) {
  const bool guest = std::strcmp(name, "guest") == 0;
  if (!guest && std::strcmp(name, "station") != 0) return;
  const AttrMap attrs = getVal(atts);
  EVENT_GUEST event;
  event.kind = name;
  event.id = text(attrs, "id");
  event.eventID = text(attrs, "eventID");
  event.music = text(attrs, "music");
  event.ifNum = number(attrs, "ifNum");
  event.code = text(attrs, "code");
  // Without the two time attributes the range is 0 to 0, which contains no hour.
  event.timeRangeStart = number(attrs, "timeRangeStart");
  event.timeRangeEnd = number(attrs, "timeRangeEnd");
  event.program = text(attrs, "program");
  (guest ? m_guest : m_station).push_back(std::move(event));
}

}  // namespace game
