/// @file The buy object of the item tables ("objBuy").
#pragma once

#include "game/obj/objBuyBase.h"

namespace game {

/// Registered as "objBuy" (item convention); it takes touches. Its overlap test uses the whole
/// world boxes: touching a facility is a hit, touching another buy object along x is not.
class objBuyImp : public objBuyBase {
 public:
  explicit objBuyImp(const objItemArgs& args);

  void drawAABB(engine::DrawNode3D* draw) override;
  void putCheck() override;

 protected:
  ~objBuyImp() override = default;
};

}  // namespace game
