/// @file The renderer backend that draws through OpenGL ES 2.
///
/// Sprites, labels and widgets are batched: consecutive triangle commands with the same
/// texture, program, blend function and depth use are gathered, mapped to world space on the
/// CPU, and drawn in one call (a draw costs far more than the mapping on a software
/// rasteriser). A command with a program state of its own is drawn alone, through that state
/// (its textures from unit 1 on, the command's texture as u_texture on unit 0). Custom commands
/// (meshes, lines, state changes, clipping) end the batch and run with the pass's target bound and
/// the clipping rectangle applied.
///
/// Targets: the screen is framebuffer 0 of the context; a layer is an off-screen target of the
/// screen's size, cleared to the frame's clear colour at its first pass of the frame; a frame
/// buffer gets a GL frame buffer around its colour texture (and a depth-stencil buffer when it
/// has that target). Layers share one depth-stencil buffer. Off-screen targets keep their rows
/// bottom up, as GL does.
///
/// The context must stay current on the main thread while the backend is used; the backend
/// makes it current again before it frees its GL objects.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Mat4.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/gles2/GLContext.h"
#include "engine/render/gles2/Gles2Device.h"
#include "engine/render/gles2/StatsOverlay.h"

namespace engine {

class Gles2RenderBackend : public RenderBackend {
 public:
  /// Makes the context current and installs its GL device as the current one (until it goes).
  explicit Gles2RenderBackend(std::shared_ptr<GLContext> context);
  ~Gles2RenderBackend() override;
  Gles2RenderBackend(const Gles2RenderBackend&) = delete;
  Gles2RenderBackend& operator=(const Gles2RenderBackend&) = delete;

  const char* name() const override { return "gles2"; }
  /// The vertex stage of the sprite program (a_position, a_color, a_texCoord, u_MVPMatrix in;
  /// v_color, v_texCoord out): a sprite program of one's own pairs it with its fragment stage.
  static const char* spriteVertexShader();

  void beginFrame(const Color4F& clearColor) override;
  void beginPass(const RenderPassInfo& pass) override;
  void drawTriangles(const TrianglesCommand& command) override;
  void executeCustom(const CustomCommand& command) override;
  void composeTransition(const TransitionCommand& command) override;
  void endPass(const RenderPassInfo& pass) override;
  /// Draws the frame statistics over the screen when the director shows them.
  void endFrame() override;
  bool readScreen(std::vector<unsigned char>& rgba, int& width, int& height) override;

  Gles2Device& getDevice() { return *m_device; }
  const std::shared_ptr<GLContext>& getContext() const { return m_context; }

 private:
  struct Target {
    uint32_t framebuffer = 0;
    uint32_t color = 0;         // the texture of a layer (owned); 0 for other targets
    uint32_t depthStencil = 0;  // renderbuffers (owned)
    uint32_t stencil = 0;
    int width = 0;
    int height = 0;
    RefPtr<RenderTargetDepthStencil> depthTarget;  // what a frame buffer's buffer was made for
  };
  struct BatchKey {
    uint32_t texture = 0;
    uint32_t program = 0;
    BlendFunc blend;
    bool depthTest = false;
    const ProgramState* state = nullptr;
    bool operator==(const BatchKey& o) const {
      return texture == o.texture && program == o.program && blend == o.blend &&
             depthTest == o.depthTest && state == o.state;
    }
  };

  void flush();
  /// Whether drawing the triangles would change no pixel: every vertex fully transparent under
  /// a blend that then keeps the screen as it is.
  static bool leavesScreenAsItIs(const BatchKey& key, const TrianglesCommand::Triangles& t);
  void drawBatch(const BatchKey& key, const Mat4& viewProjection, const SpriteVertex* vertices,
                 size_t vertexCount, const uint16_t* indices, size_t indexCount);
  /// A program of the backend's own that only some scenes draw with: built at its first draw,
  /// since each linked program holds close to a megabyte inside a software driver.
  struct LazyProgram {
    const char* vertex = nullptr;
    const char* fragment = nullptr;
    const char* what = "";
    uint32_t id = 0;
    bool tried = false;
  };
  /// The program's id, built (or its failure logged) on the first call; 0 when it does not build.
  uint32_t programOf(LazyProgram& program);
  uint32_t programFor(uint32_t programId);
  void applyScissor();
  void bindTarget(const Target& target);
  void resetState();
  void clear(bool color, const Color4F& colorValue, bool depthAndStencil);
  Target& layerTarget(int layer);
  Target& frameBufferTarget(const FrameBuffer& frameBuffer);
  /// Makes the buffers and attaches them to the bound frame buffer.
  void makeDepthStencil(Target& target, int width, int height);
  void attachDepthStencil(const Target& target);
  void freeTarget(Target& target);
  void drawStats();

  std::shared_ptr<GLContext> m_context;
  std::unique_ptr<Gles2Device> m_device;
  bool m_packedDepthStencil = false;
  uint32_t m_spriteProgram = 0;
  LazyProgram m_grayProgram;
  LazyProgram m_composeProgram;
  uint32_t m_vertexBuffer = 0;
  uint32_t m_indexBuffer = 0;

  Color4F m_clearColor;
  RenderPassInfo m_pass;
  Target m_screen;
  struct Bound {
    uint32_t framebuffer = 0;
    int width = 0;
    int height = 0;
  } m_target;                                           // what draws go to now
  std::vector<Target> m_layers;                         // layer n at n - 1
  std::vector<bool> m_layerCleared;                     // this frame
  // One depth-stencil serves every layer: a layer's passes are drawn one after another, and
  // the first pass of a layer after another layer's clears it.
  Target m_layerDepth;
  int m_layerDepthOwner = 0;
  std::unordered_map<uint32_t, Target> m_frameTargets;  // by colour texture id
  Target m_scratch;  // for a frame buffer without a colour target

  BatchKey m_batchKey;
  std::vector<SpriteVertex> m_vertices;
  std::vector<uint16_t> m_indices;

  StatsOverlay m_stats;
};

}  // namespace engine
