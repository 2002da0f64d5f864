/// @file The GL calls the engine and the game make, as an interface with a real and a recording
/// implementation.
///
/// Everything that touches GL state goes through the current device: the renderer backend, the
/// mesh passes, the 3D line node and the custom render commands of the game (through the thin
/// functions of engine/render/GL.h). The GLES2 backend installs a device that calls OpenGL ES 2;
/// until then, and in every test, the current device is a RecordingGLDevice that keeps a log
/// of the calls and the state they leave. An implementation must:
///  - pass the state calls (enable, masks, stencil, cull, blend, scissor) on unchanged: they
///    take the GL enum values of engine/render/GL.h;
///  - compile programs from GLSL sources, returning a nonzero id (never one of the reserved 2D
///    ids of engine/render/Program2D.h) or 0 with the compiler's log;
///  - set uniforms and vertex attributes by their names on the program in use, ignoring names
///    the program does not have;
///  - upload a texture's pixels on first use and whenever its version changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Texture2D;

/// GL calls a device passed on to the driver since it was made.
struct GLCallCounts {
  uint64_t draws = 0;
  /// Calls that set fixed-function state, the program or a binding.
  uint64_t stateCalls = 0;
  uint64_t uniforms = 0;
};

enum class UniformType : uint8_t { Float, Vec2, Vec3, Vec4, Mat4 };

/// Floats per element of a uniform type.
constexpr int uniformComponents(UniformType type) {
  switch (type) {
    case UniformType::Float:
      return 1;
    case UniformType::Vec2:
      return 2;
    case UniformType::Vec3:
      return 3;
    case UniformType::Vec4:
      return 4;
    case UniformType::Mat4:
      return 16;
  }
  return 1;
}

class GLDevice {
 public:
  virtual ~GLDevice() = default;

  /// The device all GL calls go to.
  static GLDevice& current();
  /// Not owned; null returns to the built-in recording device.
  static void setCurrent(GLDevice* device);

  // --- fixed-function state -------------------------------------------------------------------
  virtual void enable(uint32_t capability) = 0;
  virtual void disable(uint32_t capability) = 0;
  virtual void colorMask(bool red, bool green, bool blue, bool alpha) = 0;
  virtual void depthMask(bool write) = 0;
  virtual void depthFunc(uint32_t func) = 0;
  virtual void cullFace(uint32_t face) = 0;
  virtual void blendFunc(uint32_t source, uint32_t destination) = 0;
  virtual void stencilFunc(uint32_t func, int reference, uint32_t mask) = 0;
  virtual void stencilOp(uint32_t stencilFail, uint32_t depthFail, uint32_t pass) = 0;
  virtual void stencilMask(uint32_t mask) = 0;
  /// In frame-buffer pixels, origin at the bottom left.
  virtual void scissor(int x, int y, int width, int height) = 0;

  // --- programs -------------------------------------------------------------------------------
  /// 0 on failure, with the reason in log when given.
  virtual uint32_t createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                 std::string* log) = 0;
  virtual void deleteProgram(uint32_t program) = 0;
  virtual void useProgram(uint32_t program) = 0;
  /// count elements of the type; a count above 1 sets an array uniform.
  virtual void uniform(const std::string& name, UniformType type, const float* values,
                       int count) = 0;
  /// Binds the texture (null: none) to the unit and points the sampler uniform at it.
  virtual void uniformTexture(const std::string& name, int unit, const Texture2D* texture) = 0;

  // --- buffers and drawing --------------------------------------------------------------------
  virtual uint32_t createBuffer() = 0;
  virtual void deleteBuffer(uint32_t buffer) = 0;
  virtual void bindBuffer(uint32_t target, uint32_t buffer) = 0;
  virtual void bufferData(uint32_t target, size_t size, const void* data, uint32_t usage) = 0;
  /// Enables the program's attribute of that name and points it into the bound array buffer.
  virtual void vertexAttribute(const std::string& name, int size, uint32_t type, bool normalized,
                               int stride, size_t offset) = 0;
  /// Disables every attribute enabled by vertexAttribute.
  virtual void disableVertexAttributes() = 0;
  /// offset in bytes into the bound element buffer.
  virtual void drawElements(uint32_t mode, int count, uint32_t type, size_t offset) = 0;
  virtual void drawArrays(uint32_t mode, int first, int count) = 0;

  /// What reached the driver (a device that talks to none counts nothing).
  const GLCallCounts& getCallCounts() const { return m_counts; }

 protected:
  GLCallCounts m_counts;
};

}  // namespace engine
