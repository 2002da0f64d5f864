/// @file The bench: a facility and nothing more; it ignores the clock and casts no box shadow.
#pragma once

#include "game/obj/objPutBase.h"

namespace game {

/// Registered as "objBench" (record convention). Where a passenger sits follows from the seat
/// its use hands out.
class objBenchImp : public objPutBase {
 public:
  explicit objBenchImp(const objRecordArgs& args);

 protected:
  ~objBenchImp() override = default;
};

}  // namespace game
