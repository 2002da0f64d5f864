/// @file The pass-through scenes on the way to a rebuilt station and to the depot: each shows
/// nothing and changes on once its own entry transition has finished, so that the next scene is
/// built only after the one before it has gone.
#pragma once

#include "gc/SceneBase.h"

namespace game {

/// Registered as "game::StationChangeScene"; goes on to "game::StationScene".
class StationChangeScene : public gc::SceneBase {
 public:
  void onEnterTransitionDidFinish() override;
};

/// Registered as "game::VehicleBaseChangeScene"; goes on to the depot, "VehicleBaseScene".
class VehicleBaseChangeScene : public gc::SceneBase {
 public:
  void onEnterTransitionDidFinish() override;
};

}  // namespace game
