/// @file The play mode: the player's touches while the station runs move the camera, and early
/// in the morning a tap wakes a piece of background scenery.
#pragma once

#include <cstdarg>

#include "engine/base/Vec.h"
#include "engine/input/Touch.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "gc/TouchsNode.h"

namespace game {

/// Registered as "plugPlayMode" and made with the scene, which it does not use. Its node is
/// named "plugPlayMode" so that the main panel can take it out of the scene by name when the
/// edit mode starts. Made, it announces itself with msgStationMode, which closes any edit mode.
///
/// A drag slides the look point along the station (the ground stays under the finger) or
/// orbits the camera, as the player state's camera drag flag says; a pinch zooms.
class plugPlayModeImp : public plugBase, public GameMessage, public gc::TouchsNode {
 public:
  static constexpr const char* kNodeName = "plugPlayMode";
  /// Taps reach background scenery only before this clock minute (05:00).
  static constexpr float kTapMinuteLimit = 300.0f;
  /// Degrees of elevation and azimuth per screen unit of a drag.
  static constexpr float kOrbitPerUnit = 0.1f;
  /// The look length a pinch may reach, and how much a unit of finger spread shortens it.
  static constexpr float kMinLookLen = 10.0f;
  static constexpr float kMaxLookLen = 40.0f;
  static constexpr float kPinchPerUnit = 0.1f;

  explicit plugPlayModeImp(va_list args);

  /// The look length of a pinch: the length when the touch began, shortened by the spread of
  /// the fingers since the pinch began, kept within the zoom range.
  static float pinchLength(float startLength, float change);

  void message(msgCamChange& msg);

  void onTouchStart(const engine::Touch& touch, const engine::Vec2& location) override;
  void onTouchMove(const engine::Touch& touch, const engine::Vec2& location,
                   const engine::Vec2& back, const engine::Vec2& total) override;
  void onTouchPinch(float change) override;

 protected:
  ~plugPlayModeImp() override = default;

 private:
  float m_stationWidth = 0.0f;
  float m_startLength = 0.0f;
};

}  // namespace game
