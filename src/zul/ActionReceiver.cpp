/// @file Stepping of the per-object action state machine.
#include "zul/ActionReceiver.h"

#include <utility>

namespace call {

void ActionReceiver::setPending(std::unique_ptr<Action> act, const Actions& handlers) {
  m_changePending = true;
  m_pending = std::move(act);
  m_pendingSet = handlers;
}

void ActionReceiver::execute(float dt) {
  if (m_changePending) {
    if (m_currentSet.end && m_current) m_currentSet.end(*this, *m_current);
    // END may have requested another change; whatever is pending now is what starts.
    m_current = std::move(m_pending);
    m_currentSet = m_pendingSet;
    m_changePending = false;
    if (m_currentSet.start && m_current) {
      m_current->dt = dt;
      m_currentSet.start(*this, *m_current);
    }
  }
  // A change requested by START waits for the next step, and so does this action's LOOP.
  if (m_currentSet.loop && m_current && !m_changePending) {
    ++m_current->count;
    m_current->dt = dt;
    m_current->elapsed += dt;
    m_currentSet.loop(*this, *m_current);
  }
}

void ActionReceiver::drawAction() {
  if (m_currentSet.draw && m_current) m_currentSet.draw(*this, *m_current);
}

}  // namespace call
