/// @file The trophy record: a goal with its reward and its run-time state.
#pragma once

#include <string>

namespace game {

struct TROPHY_DATA {
  std::string id;  // also the key of the trophy's saved state
  std::string name;
  std::string desc;
  int getMoney = 0;
  int getCost = 0;
  std::string type;  // the kind of goal
  float workVal = 0.0f;
  /// 0 not yet achieved, 1 achieved, 2 reward taken. Always 0 when read; the player state sets it.
  int state = 0;
};

}  // namespace game
