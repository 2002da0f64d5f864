/// @file The steel arches a grown station gets over its tracks: lit like the crossings, and
/// blinking between their two colours when the model has exactly two.
#pragma once

#include "game/obj/bgCrossoverImp.h"

namespace game {

/// Registered as "bgArches" (item convention). A blink runs c0 to c1 in kBlinkHalf seconds and
/// back in as many, forever.
class bgArchesImp : public bgCrossoverImp {
 public:
  static constexpr float kBlinkHalf = 2.0f;

  explicit bgArchesImp(const objItemArgs& args);

 protected:
  ~bgArchesImp() override = default;
};

}  // namespace game
