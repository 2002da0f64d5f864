/// @file The depot floor: it pulses slowly to a green tint and back.
#pragma once

#include "game/obj/bgGroundBase.h"

namespace game {

/// Registered as "bgGroundVehiclebase" (item convention). One pulse lasts 18 seconds: 4 up to
/// green, 4 back to black, 10 at rest.
class bgGroundVehiclebaseImp : public bgGroundBase {
 public:
  explicit bgGroundVehiclebaseImp(const objItemArgs& args);

 protected:
  ~bgGroundVehiclebaseImp() override = default;
};

}  // namespace game
