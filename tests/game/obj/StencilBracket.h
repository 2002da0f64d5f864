/// @file The station scene's two render commands around the stencil effects, as a node the
/// tests add to their scenes: stencil test and face culling on at global Z 1, the usual state
/// back at global Z 3.
#pragma once

#include "engine/render/GL.h"
#include "engine/render/Renderer.h"
#include "engine/render/StateCommand.h"
#include "engine/scene/Node.h"

namespace stationtest {

class StencilBracket : public engine::Node {
 public:
  static StencilBracket* create() {
    namespace gl = engine::gl;
    auto* node = engine::makeAutoreleased<StencilBracket>();
    node->m_start.clear().enable(gl::CULL_FACE).enable(gl::STENCIL_TEST).stencilMask(0xFF);
    node->m_end.clear()
        .depthMask(true)
        .cullFace(gl::BACK)
        .stencilFunc(gl::ALWAYS, 0, 0xFF)
        .stencilOp(gl::KEEP, gl::KEEP, gl::KEEP)
        .disable(gl::STENCIL_TEST);
    return node;
  }
  void draw(engine::Renderer* renderer, const engine::Mat4&, uint32_t) override {
    m_start.init(1.0f);
    renderer->addCommand(&m_start);
    m_end.init(3.0f);
    renderer->addCommand(&m_end);
  }

 private:
  engine::StateCommand m_start;
  engine::StateCommand m_end;

 public:
  StencilBracket() = default;
};

}  // namespace stationtest
