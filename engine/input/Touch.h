/// @file One finger on the screen: its id and where it is, was, and started.
///
/// Locations are in design units. getLocation() has y up, as the scene's nodes use it;
/// getLocationInView() has y down, as projection and unprojection through a camera want it.
/// Ids are small: the lowest free slot when the finger went down, so the first finger is 0.
#pragma once

#include "engine/base/Vec.h"

namespace engine {

class Touch {
 public:
  int getId() const { return m_id; }
  const Vec2& getLocation() const { return m_location; }
  const Vec2& getPreviousLocation() const { return m_previous; }
  const Vec2& getStartLocation() const { return m_start; }
  Vec2 getDelta() const { return m_location - m_previous; }
  const Vec2& getLocationInView() const { return m_locationInView; }
  const Vec2& getPreviousLocationInView() const { return m_previousInView; }

  /// The first call after a finger goes down sets the start and previous locations too.
  void setTouchInfo(int id, const Vec2& location, const Vec2& locationInView);
  /// Forgets the finger, so the next setTouchInfo starts afresh.
  void reset() { m_started = false; }

 private:
  int m_id = 0;
  bool m_started = false;
  Vec2 m_location;
  Vec2 m_previous;
  Vec2 m_start;
  Vec2 m_locationInView;
  Vec2 m_previousInView;
};

}  // namespace engine
