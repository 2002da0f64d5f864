/// @file The box shadow: a flat dark box under a placed object that fades in through the
/// morning, is darkest at noon, fades out in the afternoon and is hidden at night.
#pragma once

#include "game/obj/effBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "effShadowBox"; reads the scale of its creation arguments.
class effShadowBoxImp : public effBase, public GameMessage {
 public:
  /// Darkest opacity, at noon.
  static constexpr float kNoonOpacity = 200.0f;

  explicit effShadowBoxImp(const effArgs& args);

  /// Follows the clock between 06:00 and 18:00; outside it the opacity stays as it was.
  void onExecute(float dt) override;

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

 protected:
  ~effShadowBoxImp() override = default;
};

}  // namespace game
