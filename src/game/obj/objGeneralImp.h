/// @file The general item, a facility that lights up at night, and its variant whose colour
/// pulses between its two tints day and night.
#pragma once

#include "game/obj/objPutBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "objGeneral" (record convention).
class objGeneralImp : public objPutBase, public GameMessage {
 public:
  explicit objGeneralImp(const objRecordArgs& args);

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

  bool isColourFollowingClock() const { return m_colorFlag; }

 protected:
  ~objGeneralImp() override = default;

  /// While set, the switches also change the model colour.
  bool m_colorFlag = true;
};

/// Registered as "objGeneralEx". With two model colours it tints between them for ever and
/// the clock no longer changes its colour; its lights and sprites still follow the clock.
class objGeneralExImp : public objGeneralImp {
 public:
  explicit objGeneralExImp(const objRecordArgs& args);

 protected:
  ~objGeneralExImp() override = default;
};

}  // namespace game
