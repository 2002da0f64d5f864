/// @file Owner-alive tokens.
#include "zul/OneHandle.h"

namespace zul {

OneHandle::OneHandle(const OneHandle& other) { shareFrom(other); }

OneHandle& OneHandle::operator=(const OneHandle& other) {
  // Releasing first would clear the very fields shareFrom reads next, leaving a self-assigned
  // handle empty.
  if (this == &other) return *this;
  release();
  shareFrom(other);
  return *this;
}

OneHandle::~OneHandle() { release(); }

void OneHandle::remove() { release(); }

// m_owner is not taken over, so releasing a copy never marks the owner as gone.
void OneHandle::shareFrom(const OneHandle& other) {
  m_target = other.m_target;
  m_count = other.m_count;
  m_alive = other.m_alive;
  if (m_count) ++*m_count;
}

void OneHandle::release() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_count) {
    // An owner with two copies has count 3: its release sets the flag to 1 and leaves 2, and the
    // last copy frees both.
    int before = (*m_count)--;
    if (m_owner) *m_alive = 1;
    if (before == 1) {
      delete m_count;
      delete m_alive;
    }
  }
  m_target = nullptr;
  m_count = nullptr;
  m_alive = nullptr;
}

OneHandlePre::OneHandlePre() {
  m_count = new int(1);
  m_alive = new unsigned char(0);
  m_target = this;
  m_owner = true;
}

}  // namespace zul
