/// @file The state and rules that scenes and touch nodes share when they recognise gestures.
#include "gc/GestureTracker.h"

namespace gc {

GestureTracker::Begin GestureTracker::begin(size_t count, int id, const engine::Vec2& location,
                                            const engine::Vec2& previous) {
  m_isPinch = false;
  m_pinchBaseLength = 0.0f;
  Begin result;
  if (count == 0) return result;
  if (count >= 2) {
    // Two fingers at once are never a tap; the window closes now.
    m_tapCount = 0;
    return result;
  }
  // The engine's previous location at a begin, not the location itself: the total of the
  // following moves is measured from there.
  m_startPoint = previous;
  int before = m_tapCount++;
  if (before < 1 || id != 0) {
    result.openWindow = true;
  } else if (m_lastTapPoint.distance(location) < DOUBLE_TAP_DISTANCE) {
    // Inside the window of the first tap, which still closes at its own time.
    result.doubleTap = true;
  }
  m_lastTapPoint = location;
  result.start = true;
  return result;
}

float GestureTracker::pinch(float distance) {
  m_isPinch = true;
  if (m_pinchBaseLength == 0.0f) m_pinchBaseLength = distance;
  return distance - m_pinchBaseLength;
}

}  // namespace gc
