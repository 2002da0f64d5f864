/// @file The scissor rectangle in force while a pass is drawn, in design units.
///
/// Custom commands change it as the backend runs them: a clipping layout pushes its rectangle
/// before its subtree and pops it after, and game code saves, sets and restores it around its
/// own drawing. A backend applies it to every draw that follows (none while disabled) and
/// disables it at the start of each pass. Main thread only.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class ScissorState {
 public:
  static ScissorState& instance();

  bool isEnabled() const { return m_enabled; }
  /// Meaningful while enabled.
  const Rect& getRect() const { return m_rect; }
  void setRect(const Rect& rect);
  void disable() { m_enabled = false; }

  /// Cuts the rectangle in force down to its overlap with rect (or starts with rect), keeping
  /// the previous state for pop().
  void push(const Rect& rect);
  void pop();
  /// Disabled, nothing saved.
  void reset();

 private:
  struct Saved {
    bool enabled;
    Rect rect;
  };
  bool m_enabled = false;
  Rect m_rect;
  std::vector<Saved> m_saved;
};

/// The overlap of two rectangles; empty (zero size, at a's origin) when they do not overlap.
Rect intersectRects(const Rect& a, const Rect& b);

}  // namespace engine
