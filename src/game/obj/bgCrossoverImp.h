/// @file The level crossing at each end of the station: a box shadow and a lamp that is on by
/// day and by night.
#pragma once

#include "game/obj/objBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "bgCrossover" (item convention). Nothing switches its lamp off again.
class bgCrossoverImp : public objBase, public GameMessage {
 public:
  explicit bgCrossoverImp(const objItemArgs& args);

 protected:
  ~bgCrossoverImp() override = default;

  /// Shadow, model colour 0 and the model's own point light switched on (when it has one).
  void lightUp();
};

}  // namespace game
