/// @file The state and rules that scenes and touch nodes share when they turn raw touches into
/// taps, double taps, moves and pinches.
#pragma once

#include <vector>

#include "engine/base/Vec.h"

namespace gc {

/// Keeps the gesture state of one recogniser. It only decides; the owner calls its hooks and
/// schedules the tap window's end, so both recognisers follow the same begin and pinch rules.
class GestureTracker {
 public:
  /// Begins closer than this (in scene units) count as a double tap.
  static constexpr float DOUBLE_TAP_DISTANCE = 20.0f;

  struct Begin {
    bool start = false;       // call the start hook (a one-finger begin)
    bool doubleTap = false;   // call the double-tap hook first
    bool openWindow = false;  // schedule the end of the tap window
  };

  /// A begin of `count` touches, the first with that id, location and previous location.
  Begin begin(size_t count, int id, const engine::Vec2& location, const engine::Vec2& previous);
  /// Marks a pinch in progress and returns the change of the finger distance since the pinch's
  /// first move (so that first move reports exactly 0).
  float pinch(float distance);
  /// The tap window has ended.
  void closeTapWindow() { m_tapCount = 0; }

  bool isPinch() const { return m_isPinch; }
  void clearPinch() { m_isPinch = false; }
  const engine::Vec2& startPoint() const { return m_startPoint; }

 private:
  engine::Vec2 m_startPoint;
  bool m_isPinch = false;
  float m_pinchBaseLength = 0.0f;  // 0 until the current pinch's first move
  int m_tapCount = 0;
  engine::Vec2 m_lastTapPoint;
};

}  // namespace gc
