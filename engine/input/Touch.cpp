/// @file One finger on the screen.
#include "engine/input/Touch.h"

namespace engine {

// Records a finger's new position, moving the old one into the previous fields; on a finger's
// first call, start and previous equal the new location, so the delta is zero.
void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& locationInView) {
  m_id = id;
  if (!m_started) {
    m_started = true;
    m_start = m_previous = location;
    m_previousInView = locationInView;
  } else {
    m_previous = m_location;
    m_previousInView = m_locationInView;
  }
  m_location = location;
  m_locationInView = locationInView;
}

}  // namespace engine
