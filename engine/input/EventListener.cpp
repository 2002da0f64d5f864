/// @file Touch listeners.
#include "engine/input/EventListener.h"

#include <algorithm>

namespace engine {

// Creates touch listeners already handed to the autorelease pool, so one that nobody registers or
// retains is deleted at the end of the frame.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return autoreleased(new EventListenerTouchOneByOne());
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
  return std::find(m_claimed.begin(), m_claimed.end(), touchId) != m_claimed.end();
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return autoreleased(new EventListenerTouchAllAtOnce());
}

}  // namespace engine
