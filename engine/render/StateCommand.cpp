/// @file A render command that changes GL state.
#include "engine/render/StateCommand.h"

#include "engine/render/GL.h"

namespace engine {

// Records GL state changes as a list and replays them when the command runs in its pass. The
// chained setters only append to m_changes, and apply, reached through func, sends them to the
// device. The list is read at that time, so edits made after queuing but before drawing still
// count.
StateCommand::StateCommand() {
  // Captures this, which holds because the base class forbids copying and the object therefore
  // keeps its address.
  func = [this] { apply(); };
}

StateCommand& StateCommand::add(Op op, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m_changes.push_back({op, a, b, c, d});
  return *this;
}

// Empties the list without undoing GL state already applied. A command refilled for every frame
// needs it first, or three changes would become six on the second frame.
StateCommand& StateCommand::clear() {
  m_changes.clear();
  return *this;
}

StateCommand& StateCommand::enable(uint32_t cap) { return add(Op::Enable, cap); }
StateCommand& StateCommand::disable(uint32_t cap) { return add(Op::Disable, cap); }
StateCommand& StateCommand::cullFace(uint32_t face) { return add(Op::CullFace, face); }
StateCommand& StateCommand::depthMask(bool write) { return add(Op::DepthMask, write); }
StateCommand& StateCommand::depthFunc(uint32_t f) { return add(Op::DepthFunc, f); }
StateCommand& StateCommand::colorMask(bool r, bool g, bool b, bool a) {
  return add(Op::ColorMask, r, g, b, a);
}
StateCommand& StateCommand::stencilMask(uint32_t mask) { return add(Op::StencilMask, mask); }
StateCommand& StateCommand::stencilFunc(uint32_t f, int ref, uint32_t mask) {
  // The reference travels as unsigned and apply casts it back, so -1 is stored as 0xFFFFFFFF and
  // arrives as -1.
  return add(Op::StencilFunc, f, static_cast<uint32_t>(ref), mask);
}
StateCommand& StateCommand::stencilOp(uint32_t sfail, uint32_t dpfail, uint32_t dppass) {
  return add(Op::StencilOp, sfail, dpfail, dppass);
}

void StateCommand::apply() const {
  for (const Change& c : m_changes) {
    switch (c.op) {
      case Op::Enable:
        gl::enable(c.a);
        break;
      case Op::Disable:
        gl::disable(c.a);
        break;
      case Op::CullFace:
        gl::cullFace(c.a);
        break;
      case Op::DepthMask:
        // Flags were stored as 1 or 0 and become bool again here.
        gl::depthMask(c.a != 0);
        break;
      case Op::DepthFunc:
        gl::depthFunc(c.a);
        break;
      case Op::ColorMask:
        gl::colorMask(c.a != 0, c.b != 0, c.c != 0, c.d != 0);
        break;
      case Op::StencilMask:
        gl::stencilMask(c.a);
        break;
      case Op::StencilFunc:
        gl::stencilFunc(c.a, static_cast<int>(c.b), c.c);
        break;
      case Op::StencilOp:
        gl::stencilOp(c.a, c.b, c.c);
        break;
    }
  }
}

}  // namespace engine
