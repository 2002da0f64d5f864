/// @file The fixed-function state a mesh draws with: depth, blending and face culling.
#pragma once

#include <cstdint>

#include "engine/render/BlendFunc.h"
#include "engine/render/GL.h"

namespace engine {

struct RenderState {
  bool depthTest = true;
  bool depthWrite = true;
  /// Accepting equal depths lets a later pass redraw the very faces an earlier one drew.
  uint32_t depthFunc = gl::LEQUAL;
  bool blend = false;
  BlendFunc blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  bool cullFace = true;
  uint32_t cullFaceSide = gl::BACK;

  void setDepthTest(bool on) { depthTest = on; }
  void setDepthWrite(bool on) { depthWrite = on; }
  void setBlend(bool on) { blend = on; }
  void setBlendFunc(const BlendFunc& func) { blendFunc = func; }
  void setCullFace(bool on) { cullFace = on; }
  void setCullFaceSide(uint32_t side) { cullFaceSide = side; }

  /// Depth and blending: what binding a pass applies. Face culling and the stencil are left as
  /// they are, because custom draws choose the face to cull (and the stencil) themselves before
  /// they bind a pass.
  void applyDepthAndBlend() const {
    if (depthTest) {
      gl::enable(gl::DEPTH_TEST);
    } else {
      gl::disable(gl::DEPTH_TEST);
    }
    gl::depthFunc(depthFunc);
    gl::depthMask(depthWrite);
    if (blend) {
      gl::enable(gl::BLEND);
      gl::blendFunc(blendFunc.src, blendFunc.dst);
    } else {
      gl::disable(gl::BLEND);
    }
  }
  /// Face culling, applied by the engine's own mesh draws.
  void applyCulling() const {
    if (cullFace) {
      gl::enable(gl::CULL_FACE);
      gl::cullFace(cullFaceSide);
    } else {
      gl::disable(gl::CULL_FACE);
    }
  }
};

}  // namespace engine
