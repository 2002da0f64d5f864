/// @file The tree: a placed model with no lamp, no shadow and no path points.
#pragma once

#include "game/obj/objBase.h"

namespace game {

/// Registered as "objTree" (item convention).
class objTreeImp : public objBase {
 public:
  explicit objTreeImp(const objItemArgs& args);

 protected:
  ~objTreeImp() override = default;
};

}  // namespace game
