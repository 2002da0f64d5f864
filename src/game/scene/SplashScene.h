/// @file The logo scene: the maker's name on white. It is registered, but nothing goes to it.
#pragma once

#include "gc/SceneBase.h"

namespace game {

/// Registered as "game::SplashScene".
class SplashScene : public gc::SceneBase {
 public:
  static constexpr const char* kLogoText = "VIDEVUVU";
  static constexpr const char* kLogoFont = "fonts/ANTSYPAN.TTF";
  static constexpr float kLogoSize = 90.0f;

  SplashScene();

  void onEnterTransitionDidFinish() override;
  /// The logo's time is up; nothing follows it.
  void executeOne(float dt);
};

}  // namespace game
