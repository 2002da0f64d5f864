/// @file The road piece: a placed model with no lamp, no shadow and no path points.
#pragma once

#include "game/obj/objBase.h"

namespace game {

/// Registered as "objRoad" (item convention).
class objRoadImp : public objBase {
 public:
  explicit objRoadImp(const objItemArgs& args);

 protected:
  ~objRoadImp() override = default;
};

}  // namespace game
