/// @file The vending machines: the plain one, whose lamp starts up at night; the second one,
/// whose colour pulses day and night; and the ruined one, whose lamp glows unsteadily.
#pragma once

#include "game/obj/objPutBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "objVendingMachine" (record convention).
class objVendingMachineImp : public objPutBase, public GameMessage {
 public:
  explicit objVendingMachineImp(const objRecordArgs& args);

  void onTouch() override {}

  /// The point light and sprites start up; the spot light is left alone.
  void message(msgNightCall& msg);
  /// The point light and sprites go off; the spot light is left alone.
  void message(msgMorningCall& msg);

  bool isColourFollowingClock() const { return m_colorFlag; }

 protected:
  ~objVendingMachineImp() override = default;

  /// While set, the switches also change the model colour.
  bool m_colorFlag = true;
};

/// Registered as "objVendingMachine2". With two model colours it tints between them for ever
/// and the clock no longer changes its colour.
class objVendingMachine2Imp : public objVendingMachineImp {
 public:
  explicit objVendingMachine2Imp(const objRecordArgs& args);

 protected:
  ~objVendingMachine2Imp() override = default;
};

/// Registered as "objVendingMachineRuins". Its point light and sprites glow in the point
/// light's colour; without a point light only the sprites glow, in the spot light's colour.
class objVendingMachineRuinsImp : public objVendingMachineImp {
 public:
  explicit objVendingMachineRuinsImp(const objRecordArgs& args);

 protected:
  ~objVendingMachineRuinsImp() override = default;
};

}  // namespace game
