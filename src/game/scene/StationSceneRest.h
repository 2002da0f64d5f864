/// @file The rest scene of a language change: it lets go of what was made in the old language,
/// then restarts the station in the new one.
#pragma once

#include "gc/SceneBase.h"

namespace game {

/// Registered as "game::StationSceneRest"; goes on to "game::StationSceneStart" 0.1 seconds
/// after its entry transition has finished.
class StationSceneRest : public gc::SceneBase {
 public:
  static constexpr float kRestSeconds = 0.1f;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void closeOne(float dt);
};

}  // namespace game
