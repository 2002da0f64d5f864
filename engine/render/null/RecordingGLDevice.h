/// @file The GL device of headless runs and tests: draws nothing, remembers everything.
///
/// It keeps the state the calls leave (as GL would), the order of the state and draw calls as
/// readable lines ("enable(CULL_FACE)", "stencilFunc(ALWAYS, 1, 0xff)",
/// "drawElements(TRIANGLES, 36, UNSIGNED_SHORT, 0)"), the last value of every uniform per
/// program, and each draw with the state it was made in. Uniform, buffer and attribute calls are
/// not written to the call lines, so that the lines show the sequence a reader cares about.
/// A long headless run keeps only the most recent lines and draws (at least the last 32768).
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLDevice.h"

namespace engine {

class RecordingGLDevice : public GLDevice {
 public:
  struct State {
    std::set<uint32_t> enabled;
    bool colorMask[4] = {true, true, true, true};
    bool depthMask = true;
    uint32_t depthFunc = gl::LESS;
    uint32_t cullFace = gl::BACK;
    uint32_t blendSource = gl::ONE;
    uint32_t blendDestination = gl::ZERO;
    uint32_t stencilFunc = gl::ALWAYS;
    int stencilReference = 0;
    uint32_t stencilValueMask = 0xFFFFFFFFu;
    uint32_t stencilOps[3] = {gl::KEEP, gl::KEEP, gl::KEEP};
    uint32_t stencilWriteMask = 0xFFFFFFFFu;
    int scissorBox[4] = {0, 0, 0, 0};
    uint32_t program = 0;
    uint32_t arrayBuffer = 0;
    uint32_t elementBuffer = 0;

    bool isEnabled(uint32_t capability) const { return enabled.count(capability) != 0; }
  };

  struct Attribute {
    std::string name;
    int size = 0;
    uint32_t type = 0;
    bool normalized = false;
    int stride = 0;
    size_t offset = 0;
    uint32_t buffer = 0;
  };

  struct Draw {
    uint32_t mode = 0;
    int count = 0;
    uint32_t indexType = 0;  // 0 for drawArrays
    size_t offset = 0;       // byte offset, or the first vertex of drawArrays
    State state;
    std::vector<Attribute> attributes;
    /// The program's model matrix (u_MMatrix) at the draw; empty when it had none. Custom
    /// draws that bind one pass again and again are told apart by it.
    std::vector<float> modelMatrix;
  };

  /// The device tests see when nothing else was installed.
  static RecordingGLDevice& fallback();

  /// Forgets calls, draws, uniforms and buffers and returns to GL's initial state; program and
  /// buffer ids keep counting, so ids handed out before stay unique.
  void reset();

  const State& state() const { return m_state; }
  const std::vector<std::string>& calls() const { return m_calls; }
  void clearCalls() { m_calls.clear(); }
  const std::vector<Draw>& draws() const { return m_draws; }

  /// The values last given to a uniform of a program; null when it was never set.
  const std::vector<float>* uniformValues(uint32_t program, const std::string& name) const;
  /// The texture last bound to a sampler uniform of a program; null when none.
  const Texture2D* uniformTexture(uint32_t program, const std::string& name) const;
  /// Bytes last uploaded into a buffer.
  const std::vector<unsigned char>* bufferContents(uint32_t buffer) const;
  bool isBufferAlive(uint32_t buffer) const { return m_buffers.count(buffer) != 0; }
  bool isProgramAlive(uint32_t program) const { return m_programs.count(program) != 0; }
  size_t liveProgramCount() const { return m_programs.size(); }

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

  /// Accepts any pair of sources that both define a main function.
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

 private:
  void note(std::string line);
  void keepDraw(Draw draw);

  State m_state;
  std::vector<std::string> m_calls;
  std::vector<Draw> m_draws;
  std::vector<Attribute> m_attributes;
  std::map<std::pair<uint32_t, std::string>, std::vector<float>> m_uniforms;
  std::map<std::pair<uint32_t, std::string>, const Texture2D*> m_textures;
  std::map<uint32_t, std::vector<unsigned char>> m_buffers;
  std::set<uint32_t> m_programs;
  uint32_t m_nextProgram = 1;
  uint32_t m_nextBuffer = 1;
};

}  // namespace engine
