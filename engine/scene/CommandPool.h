/// @file The render commands one node queues during a frame, one per draw.
///
/// A node seen by two cameras is drawn twice in one frame, and the renderer keeps pointers to
/// every queued command until the frame has been drawn, so a node cannot reuse a single command
/// member. The pool hands out a fresh command for each draw and starts over when the director
/// moves to the next frame.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/scene/Director.h"

namespace engine {

template <class Command>
class CommandPool {
 public:
  Command& next() {
    uint64_t frame = Director::instance().getTotalFrames();
    // Without frames (a test visiting by hand) the pool wraps instead of growing for ever.
    if (frame != m_frame || m_used >= kWrap) {
      m_frame = frame;
      m_used = 0;
    }
    if (m_used == m_commands.size()) m_commands.emplace_back();
    return m_commands[m_used++];
  }

 private:
  static constexpr size_t kWrap = 64;
  std::deque<Command> m_commands;
  size_t m_used = 0;
  uint64_t m_frame = UINT64_MAX;
};

}  // namespace engine
