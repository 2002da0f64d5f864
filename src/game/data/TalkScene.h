/// @file Records of the talk scenes: named sequences of spoken lines.
#pragma once

#include <string>
#include <vector>

namespace game {

struct TALK_MSG {
  std::string speaker;   // a talk character's id, as written
  std::string position;  // exactly "L" puts the speaker on the left, anything else on the right
  int fontsize = 0;
  std::string text;  // in the reading language
};

struct TALK_SCE {
  std::string name;
  std::vector<TALK_MSG> lines;
};

}  // namespace game
