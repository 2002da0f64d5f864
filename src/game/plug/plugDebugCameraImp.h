/// @file The depot camera: the player orbits the standing trains and zooms; early in the
/// morning a tap wakes a piece of background scenery.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "engine/base/Vec.h"
#include "engine/input/Touch.h"
#include "game/plug/plugBase.h"
#include "game/scene/GameMessage.h"
#include "gc/TouchsNode.h"

namespace game {

/// Registered as "plugDebugCamera" and made with the scene, which it does not use. Its node
/// takes the play mode's name, "plugPlayMode", so that panels that look the camera up by that
/// name find this one in the depot.
class plugDebugCameraImp : public plugBase, public GameMessage, public gc::TouchsNode {
 public:
  static constexpr const char* kNodeName = "plugPlayMode";
  /// Taps reach background scenery only before this clock minute (05:00).
  static constexpr float kTapMinuteLimit = 300.0f;
  /// Degrees of elevation and azimuth per screen unit of a drag.
  static constexpr float kOrbitPerUnit = 0.1f;
  static constexpr float kMinLookLen = 10.0f;
  static constexpr float kMaxLookLen = 40.0f;
  static constexpr float kPinchPerUnit = 0.1f;

  explicit plugDebugCameraImp(va_list args);

  void onTouchStart(const engine::Touch& touch, const engine::Vec2& location) override;
  void onTouchDoubleTap() override;
  void onTouchMove(const engine::Touch& touch, const engine::Vec2& location,
                   const engine::Vec2& back, const engine::Vec2& total) override;
  void onTouchPinch(float change) override;
  void onTouchEnd(const engine::Touch& touch, const engine::Vec2& location) override;

  std::uint8_t getDragMode() const { return m_dragMode; }

 protected:
  ~plugDebugCameraImp() override = default;

 private:
  /// 0 orbits; nothing in the depot switches it.
  std::uint8_t m_dragMode = 0;
  float m_stationWidth = 0.0f;
  float m_startLength = 0.0f;
  float m_tapMinuteLimit = kTapMinuteLimit;
};

}  // namespace game
