/// @file Records of the event table: which talk event plays when.
#pragma once

#include <string>
#include <vector>

namespace game {

struct EVENT_GUEST {
  std::string kind;     // the element's name: "guest" or "station"
  std::string id;       // guest events: the event's id; station events: the trigger
  std::string eventID;  // the key under which the player state records that it played
  std::string music;
  int ifNum = 0;     // guest count, or the trigger counter's value
  std::string code;  // language codes it plays in; every language when empty
  int timeRangeStart = 0;
  int timeRangeEnd = 0;  // the event may start while start <= hour < end
  std::string program;   // class name of the story call it creates
};

/// Both event lists, each in file order.
struct EventLists {
  const std::vector<EVENT_GUEST>* guest = nullptr;
  const std::vector<EVENT_GUEST>* station = nullptr;
};

}  // namespace game
