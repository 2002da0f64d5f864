/// @file The scissor rectangle in force while a pass is drawn.
#include "engine/render/ScissorState.h"

#include <algorithm>

namespace engine {

// Keeps one shared scissor rectangle and a stack of the states it replaced. Each push narrows the
// rectangle and needs a matching pop, while setRect and disable change the current state without
// touching the stack.
ScissorState& ScissorState::instance() {
  static ScissorState state;
  return state;
}

void ScissorState::setRect(const Rect& rect) {
  m_enabled = true;
  m_rect = rect;
}

void ScissorState::push(const Rect& rect) {
  m_saved.push_back(Saved{m_enabled, m_rect});
  // With (0, 0, 100, 100) in force, pushing (50, 50, 100, 100) leaves (50, 50, 50, 50).
  m_rect = m_enabled ? intersectRects(m_rect, rect) : rect;
  m_enabled = true;
}

void ScissorState::pop() {
  if (m_saved.empty()) {
    m_enabled = false;
    return;
  }
  m_enabled = m_saved.back().enabled;
  m_rect = m_saved.back().rect;
  m_saved.pop_back();
}

void ScissorState::reset() {
  m_enabled = false;
  m_rect = Rect();
  m_saved.clear();
}

Rect intersectRects(const Rect& a, const Rect& b) {
  float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  // Rectangles that merely share an edge count as not overlapping.
  if (x1 <= x0 || y1 <= y0) return Rect(a.origin, Size());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
