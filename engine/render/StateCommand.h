/// @file A render command that changes GL state at its place in the pass: stencil brackets,
/// face culling and the masks around effect draws.
///
///   m_stencilStart.init(1.0f);
///   m_stencilStart.clear().enable(gl::CULL_FACE).enable(gl::STENCIL_TEST).stencilMask(0xFF);
///   renderer->addCommand(&m_stencilStart);
///
/// The changes run in the order they were added. The state is left as they leave it for the
/// commands that follow; the 2D draws reset culling and the stencil test for themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/CustomCommand.h"

namespace engine {

class StateCommand : public CustomCommand {
 public:
  StateCommand();

  /// Forgets the changes added so far.
  StateCommand& clear();
  StateCommand& enable(uint32_t capability);
  StateCommand& disable(uint32_t capability);
  StateCommand& cullFace(uint32_t face);
  StateCommand& depthMask(bool write);
  StateCommand& depthFunc(uint32_t func);
  StateCommand& colorMask(bool red, bool green, bool blue, bool alpha);
  StateCommand& stencilMask(uint32_t mask);
  StateCommand& stencilFunc(uint32_t func, int reference, uint32_t mask);
  StateCommand& stencilOp(uint32_t stencilFail, uint32_t depthFail, uint32_t pass);

  size_t getChangeCount() const { return m_changes.size(); }
  /// Runs the changes through the current GL device.
  void apply() const;

 private:
  enum class Op : uint8_t {
    Enable,
    Disable,
    CullFace,
    DepthMask,
    DepthFunc,
    ColorMask,
    StencilMask,
    StencilFunc,
    StencilOp
  };
  struct Change {
    Op op;
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    uint32_t d = 0;
  };

  StateCommand& add(Op op, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);

  std::vector<Change> m_changes;
};

}  // namespace engine
