/// @file The GL device of a real OpenGL ES 2 context.
///
/// The device keeps a shadow of the GL state it set (capabilities, masks, functions, the
/// program, texture and buffer bindings, and every uniform value of every program): a call that
/// would change nothing is not passed on, so every GL call of the engine must go through it.
/// Programs get fixed locations for the engine's attribute names before they are linked, and
/// their uniform and attribute locations are read once, at link. Textures are uploaded from their
/// pixels on first use and again whenever their version changes; a texture without pixels (a render
/// target's colour) gets storage of its size, cleared to transparent. The device frees a texture's
/// GL copy when the texture goes. The context must be current whenever the device is called.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GLDevice.h"

namespace engine {

class Texture2D;

class Gles2Device : public GLDevice {
 public:
  /// Where every program finds the engine's vertex inputs.
  static constexpr uint32_t kPositionLocation = 0;
  static constexpr uint32_t kColorLocation = 1;
  static constexpr uint32_t kTexCoordLocation = 2;
  static constexpr uint32_t kNormalLocation = 3;

  Gles2Device();
  ~Gles2Device() override;
  Gles2Device(const Gles2Device&) = delete;
  Gles2Device& operator=(const Gles2Device&) = delete;

  void enable(uint32_t capability) override;
  void disable(uint32_t capability) override;
  void colorMask(bool red, bool green, bool blue, bool alpha) override;
  void depthMask(bool write) override;
  void depthFunc(uint32_t func) override;
  void cullFace(uint32_t face) override;
  void blendFunc(uint32_t source, uint32_t destination) override;
  void stencilFunc(uint32_t func, int reference, uint32_t mask) override;
  void stencilOp(uint32_t stencilFail, uint32_t depthFail, uint32_t pass) override;
  void stencilMask(uint32_t mask) override;
  void scissor(int x, int y, int width, int height) override;

  uint32_t createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                         std::string* log) override;
  void deleteProgram(uint32_t program) override;
  void useProgram(uint32_t program) override;
  void uniform(const std::string& name, UniformType type, const float* values, int count) override;
  void uniformTexture(const std::string& name, int unit, const Texture2D* texture) override;

  uint32_t createBuffer() override;
  void deleteBuffer(uint32_t buffer) override;
  void bindBuffer(uint32_t target, uint32_t buffer) override;
  void bufferData(uint32_t target, size_t size, const void* data, uint32_t usage) override;
  void vertexAttribute(const std::string& name, int size, uint32_t type, bool normalized,
                       int stride, size_t offset) override;
  void disableVertexAttributes() override;
  void drawElements(uint32_t mode, int count, uint32_t type, size_t offset) override;
  void drawArrays(uint32_t mode, int first, int count) override;

  // --- for the backend ------------------------------------------------------------------------
  /// The GL name of the texture, made or refreshed first as needed.
  uint32_t textureName(const Texture2D& texture);
  /// The GL name of the texture with that engine id; the 1 x 1 white texture for 0 or an id
  /// that names no live texture.
  uint32_t textureNameForId(uint32_t id);
  uint32_t whiteTexture() const { return m_white; }
  /// Binds a GL texture name to unit 0.
  void bindTexture(uint32_t name);
  /// Deletes a GL texture the backend made itself (a layer's colour).
  void deleteTextureName(uint32_t name);
  /// Points the input at a fixed location into the bound array buffer, enabled until
  /// disableVertexAttributes.
  void vertexAttributeAt(uint32_t location, int size, uint32_t type, bool normalized, int stride,
                         size_t offset);
  uint32_t currentProgram() const { return m_program; }
  /// Forgets the state it believes is in place, after code that may have changed it without
  /// the device (the next call of each kind is passed on whatever it sets).
  void invalidateState();
  /// Called with the engine id of every texture whose GL copy was just freed.
  void setTextureGoneListener(std::function<void(uint32_t id)> listener) {
    m_textureGone = std::move(listener);
  }

 private:
  struct TextureEntry {
    uint32_t name = 0;
    uint32_t version = 0;
    int width = 0;
    int height = 0;
    int minFilter = -1;
    int magFilter = -1;
    int wrapS = -1;
    int wrapT = -1;
  };
  struct ProgramEntry {
    std::unordered_map<std::string, int> uniforms;
    std::unordered_map<std::string, int> attributes;
    /// The values last sent, by location (a sampler's unit as one float).
    std::unordered_map<int, std::vector<float>> values;
  };
  static constexpr int kUnits = 8;
  static constexpr int kCapabilities = 5;

  void textureDestroyed(uint32_t id);
  int uniformLocation(const std::string& name);
  int attributeLocation(const std::string& name);
  /// Whether the values differ from those last sent to the location of the current program
  /// (and remembers them).
  bool uniformChanged(int location, const float* values, size_t floats);
  void setCapability(uint32_t capability, bool on);
  /// Binds on the active unit through the shadow.
  void bindTextureName(uint32_t name);
  void activeTexture(int unit);
  void stateCall() { ++m_counts.stateCalls; }

  std::unordered_map<uint32_t, TextureEntry> m_textures;
  std::unordered_map<uint32_t, ProgramEntry> m_programs;
  uint32_t m_program = 0;
  uint32_t m_white = 0;
  uint32_t m_enabledAttributes = 0;  // bit per location
  // The shadow; -1 (or a false valid flag) for "not known".
  int8_t m_capabilities[kCapabilities] = {-1, -1, -1, -1, -1};
  int m_colorMask = -1;  // a bit per channel
  int m_depthMask = -1;
  int64_t m_depthFunc = -1;
  int64_t m_cullFace = -1;
  int64_t m_blendSource = -1;
  int64_t m_blendDestination = -1;
  bool m_stencilFuncKnown = false;
  uint32_t m_stencilFunc[3] = {};
  bool m_stencilOpKnown = false;
  uint32_t m_stencilOp[3] = {};
  int64_t m_stencilMask = -1;
  bool m_scissorKnown = false;
  int m_scissor[4] = {};
  bool m_programKnown = false;
  int m_activeUnit = -1;
  int64_t m_boundTextures[kUnits] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int64_t m_arrayBuffer = -1;
  int64_t m_elementBuffer = -1;
  std::function<void(uint32_t)> m_textureGone;
};

}  // namespace engine
