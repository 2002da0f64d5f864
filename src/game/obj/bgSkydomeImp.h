/// @file The sky dome around the station: its picture follows the weather and the terrain, it
/// turns slowly, and it takes the colour of the sun every frame.
#pragma once

#include "game/obj/objBase.h"
#include "game/scene/GameMessage.h"

namespace game {

/// Registered as "bgSkydome" (item convention). The picture changes only at construction and
/// at day changes (the player state draws the day's weather before the dome hears the day
/// change); the turn runs in real time, half a turn every kHalfTurnSeconds.
class bgSkydomeImp : public objBase, public GameMessage {
 public:
  static constexpr float kHalfTurnSeconds = 300.0f;
  static constexpr const char* kRainSky = "model/img/sky_cloud.png";
  static constexpr const char* kSeaSky = "model/img/sky_sea2.png";
  static constexpr const char* kPlainSky = "model/bin/sky003.png";
  /// The terrain value of a seaside station.
  static constexpr int kSeaTerrain = 2;

  explicit bgSkydomeImp(const objItemArgs& args);

  /// The picture of the current weather and station: rain first, then the sea, else the plain
  /// sky.
  static const char* pictureFor(bool rain, int terrain);
  /// Sets the picture of the current weather and station as the model's texture.
  void WeatherTexture();

  /// The dome takes the colour of the scene's main directional light.
  void onExecute(float dt) override;

  void message(msgChangeDayCall& msg);
  void message(msgMorningCall& msg);
  void message(msgNightCall& msg);

 protected:
  ~bgSkydomeImp() override = default;
};

}  // namespace game
