/// @file The station scene as a start opens it: the save read again, the first station after a
/// start that broke off early, a new game when none was begun, and the opening while the
/// tutorial runs.
#pragma once

#include "game/scene/StationScene.h"

namespace game {

/// Registered as "game::StationSceneStart".
class StationSceneStart : public StationScene {
 public:
  /// The first tutorial position past its end.
  static constexpr int kTutorialEnd = 99;

  /// For development: when on, a start finds the tutorial over (its position set to its end),
  /// so that no opening runs and the game saved at the first start is kept by the next.
  static void setTutorialSkip(bool on);
  static bool isTutorialSkip();

  StationSceneStart();

 protected:
  ~StationSceneStart() override = default;
};

}  // namespace game
