/// @file The talk plug-in: what a caller makes to have a talk scene played, and whose liveness
/// handle tells it when the talk is over.
#pragma once

#include <cstdarg>

#include "game/plug/plugBase.h"

namespace game {

/// Registered as "plugTalkEvent" and made by name with the scene's name (a const char*). The
/// caller adds it nowhere: it lives as a child of the talk panel it makes, and dies with it at
/// the end of the talk. With no panel (nowhere to show it) it is gone at the end of the frame.
class plugTalkEventImp : public plugBase {
 public:
  explicit plugTalkEventImp(va_list args);

 protected:
  ~plugTalkEventImp() override = default;
};

}  // namespace game
