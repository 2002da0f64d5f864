/// @file The plain: wisps of wind that drift across the field, each with a gust of wind.
#pragma once

#include "game/obj/bgGroundBase.h"

namespace game {

/// Registered as "bgGroundPlain" (item convention). One gust at a time, a few short wisps near
/// the station, drifts from z 50 to z -50 in 7 to 8 seconds, fading in and out, with a second's
/// pause and a new gust sound between.
class bgGroundPlainImp : public bgGroundBase {
 public:
  static constexpr const char* kGustSound = "sound/se/wind_01.mp3";
  static constexpr float kPause = 1.0f;

  explicit bgGroundPlainImp(const objItemArgs& args);

  /// The streak takes the world's light.
  void onExecute(float dt) override;

  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

 protected:
  ~bgGroundPlainImp() override = default;

 private:
  void scheduleWind(float delay);
  void addWind();
};

}  // namespace game
