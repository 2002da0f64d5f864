/// @file The plain: wind streaks that sweep across the field, each with a gust of wind.
#pragma once

#include "game/obj/bgGroundBase.h"

namespace game {

/// Registered as "bgGroundPlain" (item convention). One streak at a time runs along x = -50
/// from z 50 to z -50 in 7 to 8 seconds, with a second's pause and a new gust between.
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
