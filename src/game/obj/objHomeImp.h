/// @file The station's platform piece: one 5-unit section of platform with its shadow.
#pragma once

#include "game/obj/objHomeBase.h"

namespace game {

/// Registered as "objHome" (item convention). The world build lays one per platform at
/// (i x 5 + 2.5, -0.91, -2.5).
class objHomeImp : public objHomeBase {
 public:
  explicit objHomeImp(const objItemArgs& args);

 protected:
  ~objHomeImp() override = default;
};

}  // namespace game
