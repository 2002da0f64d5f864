/// @file The depot's platform piece, with two lamps of its own that never go out.
#pragma once

#include "game/obj/objHomeBase.h"

namespace game {

/// Registered as "objHomeVehiclebase" (item convention).
class objHomeVehiclebaseImp : public objHomeBase {
 public:
  explicit objHomeVehiclebaseImp(const objItemArgs& args);

 protected:
  ~objHomeVehiclebaseImp() override = default;
};

}  // namespace game
