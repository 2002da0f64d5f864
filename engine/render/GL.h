/// @file GL enums and the GL calls as engine and game code write them: gl::enable(gl::CULL_FACE).
///
/// Each call goes to the current GLDevice, so the same code draws through OpenGL ES 2 in the
/// program and into a recording in tests. The values are those of OpenGL ES 2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/GLDevice.h"

namespace engine {
namespace gl {

// Capabilities.
constexpr uint32_t CULL_FACE = 0x0B44;
constexpr uint32_t DEPTH_TEST = 0x0B71;
constexpr uint32_t STENCIL_TEST = 0x0B90;
constexpr uint32_t BLEND = 0x0BE2;
constexpr uint32_t SCISSOR_TEST = 0x0C11;

// Faces.
constexpr uint32_t FRONT = 0x0404;
constexpr uint32_t BACK = 0x0405;
constexpr uint32_t FRONT_AND_BACK = 0x0408;

// Depth and stencil functions.
constexpr uint32_t NEVER = 0x0200;
constexpr uint32_t LESS = 0x0201;
constexpr uint32_t EQUAL = 0x0202;
constexpr uint32_t LEQUAL = 0x0203;
constexpr uint32_t GREATER = 0x0204;
constexpr uint32_t NOTEQUAL = 0x0205;
constexpr uint32_t GEQUAL = 0x0206;
constexpr uint32_t ALWAYS = 0x0207;

// Stencil operations (ZERO doubles as the blend factor).
constexpr uint32_t ZERO = 0;
constexpr uint32_t KEEP = 0x1E00;
constexpr uint32_t REPLACE = 0x1E01;
constexpr uint32_t INCR = 0x1E02;
constexpr uint32_t DECR = 0x1E03;
constexpr uint32_t INVERT = 0x150A;
constexpr uint32_t INCR_WRAP = 0x8507;
constexpr uint32_t DECR_WRAP = 0x8508;

// Blend factors.
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_COLOR = 0x0306;

// Primitives.
constexpr uint32_t POINTS = 0x0000;
constexpr uint32_t LINES = 0x0001;
constexpr uint32_t LINE_LOOP = 0x0002;
constexpr uint32_t LINE_STRIP = 0x0003;
constexpr uint32_t TRIANGLES = 0x0004;
constexpr uint32_t TRIANGLE_STRIP = 0x0005;
constexpr uint32_t TRIANGLE_FAN = 0x0006;

// Data types.
constexpr uint32_t UNSIGNED_BYTE = 0x1401;
constexpr uint32_t UNSIGNED_SHORT = 0x1403;
constexpr uint32_t UNSIGNED_INT = 0x1405;
constexpr uint32_t FLOAT = 0x1406;

// Buffers.
constexpr uint32_t ARRAY_BUFFER = 0x8892;
constexpr uint32_t ELEMENT_ARRAY_BUFFER = 0x8893;
constexpr uint32_t STREAM_DRAW = 0x88E0;
constexpr uint32_t STATIC_DRAW = 0x88E4;
constexpr uint32_t DYNAMIC_DRAW = 0x88E8;

inline GLDevice& device() { return GLDevice::current(); }

inline void enable(uint32_t cap) { device().enable(cap); }
inline void disable(uint32_t cap) { device().disable(cap); }
inline void colorMask(bool r, bool g, bool b, bool a) { device().colorMask(r, g, b, a); }
inline void depthMask(bool write) { device().depthMask(write); }
inline void depthFunc(uint32_t func) { device().depthFunc(func); }
inline void cullFace(uint32_t face) { device().cullFace(face); }
inline void blendFunc(uint32_t src, uint32_t dst) { device().blendFunc(src, dst); }
inline void stencilFunc(uint32_t func, int ref, uint32_t mask) {
  device().stencilFunc(func, ref, mask);
}
inline void stencilOp(uint32_t sfail, uint32_t dpfail, uint32_t dppass) {
  device().stencilOp(sfail, dpfail, dppass);
}
inline void stencilMask(uint32_t mask) { device().stencilMask(mask); }
inline void scissor(int x, int y, int w, int h) { device().scissor(x, y, w, h); }
inline void bindBuffer(uint32_t target, uint32_t buffer) { device().bindBuffer(target, buffer); }
inline void bufferData(uint32_t target, size_t size, const void* data, uint32_t usage) {
  device().bufferData(target, size, data, usage);
}
inline void vertexAttribute(const std::string& name, int size, uint32_t type, bool normalized,
                            int stride, size_t offset) {
  device().vertexAttribute(name, size, type, normalized, stride, offset);
}
inline void drawElements(uint32_t mode, int count, uint32_t type, size_t offset) {
  device().drawElements(mode, count, type, offset);
}
inline void drawArrays(uint32_t mode, int first, int count) {
  device().drawArrays(mode, first, count);
}

/// The state every 2D draw starts from, whatever custom commands left behind (the station
/// scene's stencil bracket leaves face culling on): no culling, no stencil test, the depth test
/// only for pictures placed in 3D space.
inline void prepareFor2D(bool depthTest) {
  disable(CULL_FACE);
  disable(STENCIL_TEST);
  if (depthTest) {
    enable(DEPTH_TEST);
  } else {
    disable(DEPTH_TEST);
  }
}

}  // namespace gl
}  // namespace engine
